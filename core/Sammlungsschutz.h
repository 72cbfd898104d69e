#pragma once
#include <QString>
#include <QStringList>

// Guards that keep the open collection safe from commands that delete or
// overwrite folders: a new collection, "save under", emptying a special folder.

// True when Pfad is, holds or lies inside one of the three parts of the
// collection Sammlungspfad (its file, its data folder, its icon folder);
// paths are compared as the file system resolves them, so a target that
// does not exist yet is judged by its nearest existing ancestor.
// False when Sammlungspfad is "".
bool beruehrt_Sammlung(const QString &Pfad, const QString &Sammlungspfad);

struct Ordnerleerung
{
    bool abgelehnt = false;       // nothing was touched; meldung says why
    QString meldung;              // German text for the user
    QStringList nicht_geloescht;  // entries the trash refused
};

// Moves every entry of the folder (hidden ones too) to the trash and leaves
// the folder itself. Symbolic links are thrown away as links, never
// followed. Refused: an unset, relative or missing folder, the root, the
// home folder or one that holds it, and a folder that touches the open
// collection (beruehrt_Sammlung; Sammlungspfad "" = none open).
Ordnerleerung Ordnerinhalt_leeren(const QString &Ordner, const QString &Sammlungspfad);
