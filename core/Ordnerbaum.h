#pragma once
#include <QList>
#include <QString>

// One folder of the tree with its two icons resolved.
struct Ordnereintrag
{
    QString Name;
    QString Pfad;              // folder key: full path ending in "/"
    qint16 Icon = 0;           // closed
    QString Icon_Name;
    qint16 Icon_select = 0;    // open
    QString Icon_select_Name;
};

// Reads the root's "Data.ini" (writing back an icon that fell back) and
// returns the root entry with the given name.
Ordnereintrag Wurzel_lesen(const QString &Wurzelpfad, const QString &Wurzelname);
// The sub-folders of one folder, sorted by name without regard to case, each
// with its icons from its "Data.ini": an icon that fell back is written back,
// a "Data.ini" that names only the defaults is deleted. Symbolic links are
// not followed.
QList<Ordnereintrag> Unterordner_lesen(const QString &Elternpfad);
void Ordnerliste_sortieren(QList<Ordnereintrag> &liste);
