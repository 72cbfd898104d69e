#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The favourites folder: Internet-shortcut files (".url", section
// "InternetShortcut", key "URL") in a tree of folders.

struct Favorit
{
    QString titel;       // the file name less ".url"
    QString url;
    // Target folder as display path: "Bookmarks\" followed by the cleaned
    // sub-folder names below the favourites folder, each with "\" (a name
    // the collection keeps for itself gets a "_" in front), so no part can
    // lead out of the data folder on import.
    QString zielordner;
};

// Every shortcut below the folder, sub-folders included, in a stable order
// (each folder's files, then its sub-folders, by name). Symbolic links,
// FIFOs and devices are skipped; `abbrechen` is asked between folders.
// A file larger than 1 MiB is no shortcut: its row has an empty URL.
QList<Favorit> Favoriten_einlesen(const QString &ordner,
                                  const std::function<bool()> &abbrechen = {});

struct Exportbericht
{
    QString abgelehnt;        // German reason when nothing was written at all
    int geschrieben = 0;
    int fehlgeschlagen = 0;   // links; an unreadable "Links.dat" counts as one
    QStringList fehler;       // German, one per link or folder that failed
};

// Writes the whole collection (the data folder's tree) as shortcut files
// into Zielordner, mirroring its folders. Names are cleaned and cut to 251
// bytes; a second link of the same name becomes "Titel (2).url" and so on;
// nothing is written outside Zielordner or through a symbolic link (an
// entry of the name that is no plain file is passed over like a taken name;
// a folder that is none fails with its links); a shortcut left by an
// earlier export has its URL key updated. Refused with `abgelehnt`: an
// unset, relative or missing Zielordner, the root, the home folder, and a
// target that is, holds or lies inside the open collection (Sammlungspfad).
// `fortschritt` gets (links done, links in all).
Exportbericht Favoriten_exportieren(const QString &Datenordner, const QString &Zielordner,
                                    const QString &Sammlungspfad,
                                    const std::function<bool()> &abbrechen = {},
                                    const std::function<void(int, int)> &fortschritt = {});
