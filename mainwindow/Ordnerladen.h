#pragma once
#include "core/Ordnerbaum.h"
#include <QIcon>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Builds folder trees (main window, folder picker) one level ahead of what
// is shown: a node's grandchildren are read when the node is expanded.
namespace Knotenrolle {
inline constexpr int Schluessel = 0x0100;     // folder key, ends in "/"
inline constexpr int Nachgeladen = 0x0103;    // bool: its children have their children
inline constexpr int Icon = 0x0104;           // closed image index
inline constexpr int Icon_select = 0x0105;    // open image index
}

// The icon of a folder node: the closed image normally, the open image while
// selected.
QIcon Ordnersymbol(qint16 zu, qint16 offen);
QTreeWidgetItem *Ordnerknoten_erstellen(const Ordnereintrag &e);
void Ordnerknoten_symbole_setzen(QTreeWidgetItem *knoten, qint16 zu, qint16 offen);

// Rebuilds the whole tree: the root with its icons, its children and their
// children; the root is expanded.
void Ordner_laden(QTreeWidget *baum, const QString &Wurzelpfad, const QString &Wurzelname);
// Adds the sub-folders of one folder as children of its node.
void Unterordner_laden(QTreeWidget *baum, QTreeWidgetItem *eltern);
// On expanding: loads the children of each child that has not had them yet.
void Unterordner_nachladen(QTreeWidget *baum, QTreeWidgetItem *knoten);
