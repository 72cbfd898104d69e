#pragma once
#include <QPoint>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Helpers that act on any folder tree (main window, folder picker, results).
// Each node carries its folder key (full path ending in "/") in this role.
inline constexpr int SchluesselRolle = 0x0100;  // Qt::UserRole

// Hit-test parts, as reported in Flags.
namespace Trefferteil {
inline constexpr int Nirgends = 1;
inline constexpr int Symbol = 2;
inline constexpr int Text = 4;
inline constexpr int Einzug = 8;
inline constexpr int Knopf = 16;     // the expand/collapse button
inline constexpr int Rechts = 32;    // right of the text
inline constexpr int Zustandsbild = 64;
inline constexpr int Ausserhalb = 256;  // outside the client area
}

// The node on the row under a point (viewport pixels). A point in the indent,
// on the button or right of the text finds the node of that row when
// Schritt is not 0. Flags receives the hit-test part.
QTreeWidgetItem *tvKnoten_unter_Maus(QTreeWidget *baum, const QPoint &punkt, int &Flags,
                                     int Schritt = 1);
// Scrolls one line when the point is within Rand pixels of an edge.
void tvScrollen_beim_Ziehen(QTreeWidget *baum, const QPoint &punkt, int Rand = 3);
// The node with that key, or null.
QTreeWidgetItem *tvKnoten_zu_Schluessel(QTreeWidget *baum, const QString &Schluessel);
// Expands the root and every ancestor of the folder (the folder itself where
// it has sub-folders: a leaf is never expanded), then selects the node
// with that key (a key not in the tree changes nothing beyond expanding).
// Expanding lets the tree's owner load the next level first.
void tvKnoten_auswaehlen(const QString &Schluessel, QTreeWidget *baum);
// Expands every node that has children, disabling the tree meanwhile.
void tvAlle_erweitern(QTreeWidget *baum);
// A folder whose last sub-folder goes (deleted, moved elsewhere) is
// collapsed: Qt keeps it expanded, and a screen reader would report a folder
// without sub-folders as expanded.
void tvLeere_Ordner_zuklappen(QTreeWidget *baum);
