#pragma once
#include <QString>
#include <QStringList>

// Operations on the folders of a collection that the main tree, the folder
// dialog, the picker, search, import and printing share. A folder key is the
// folder's absolute path ending in "/"; the data folder (the root's key)
// ends in "/" too.

// ---- folder key <-> display path ------------------------------------------

// "Bookmarks" followed by the key's path below the data folder, parts joined
// by "\" and ending in "\" ("Bookmarks\Reisen\Italien\"; the root gives
// "Bookmarks\"). "" when the key does not lie in the data folder.
QString Anzeigepfad(const QString &Datenordner, const QString &Schluessel);
// The reverse, part by part: "" when the text does not begin with the part
// "Bookmarks", or a part is empty (other than a trailing "\"), "." or "..",
// or holds "/" or NUL.
// A folder name may hold "\" on Linux (never one the program made: names it
// makes are cleaned). Such a name shows as it is, but its display path reads
// back as the nested folders it spells: whoever needs the folder again keeps
// its key, not its display path.
QString Schluessel_aus_Anzeigepfad(const QString &Datenordner, const QString &Anzeigepfad);

// The path without its trailing "/" (what renaming and the trash take); "/"
// stays "/".
QString Pfad_ohne_Backslash(const QString &Pfad);

// ---- names ----------------------------------------------------------------

// The name of an entry of Ordner (hidden ones too) that equals Name without
// regard to case, other than the entry `ausser` (exact name); "" when there
// is none. A collection must stay usable where names ignore case, and icon
// keys ignore case.
QString Name_vergeben(const QString &Ordner, const QString &Name, const QString &ausser = {});
// Renames a folder within its parent or moves it in one file-system step,
// never onto an existing entry (not even an empty folder); a change of case
// only goes through a temporary name where the file system takes both
// spellings for one name. Keys with their trailing "/" are taken. False
// leaves it where it was.
bool Ordner_umbenennen(const QString &Alt, const QString &Neu);

// ---- moving a folder ------------------------------------------------------

struct Ordnerverschiebung
{
    enum Ergebnis {
        Verschoben,        // moved; neuerSchluessel holds its new key (the data
                           // folder as given, then the resolved path below it)
        NichtsZuTun,       // the target is its own parent: no move
        Abgelehnt,         // refused before anything was touched; meldung says why
        Fehlgeschlagen     // the disk refused the rename; nothing changed
    };
    Ergebnis ergebnis = Abgelehnt;
    QString neuerSchluessel;
    QString meldung;  // German text for the user ("" for Verschoben, NichtsZuTun)
};

// Moves the folder Quelle (key) with everything in it into the folder Ziel
// (key of the new parent), keeping its name. Paths are compared as the file
// system resolves them. Refused: the root, a source or target outside the
// data folder or missing, a target that is the source or lies inside it, a
// source that is a symbolic link, and a name that the target already holds
// without regard to case ("Der Pfad existiert bereits!").
Ordnerverschiebung Ordner_verschieben(const QString &Datenordner, const QString &Quelle,
                                      const QString &Ziel);
