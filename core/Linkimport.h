#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Filing links from outside (favourites, a bookmark file, browser windows)
// into the collection.

struct Importzeile
{
    QString titel;
    QString url;
    QString zielordner;  // display path "Bookmarks\...\"
};

struct Importbericht
{
    int importiert = 0;
    int ohne_url = 0;            // rows skipped for an empty address
    // German, one per target folder that got nothing (could not be made,
    // refused or not written), naming the folder's display path and the
    // number of rows left out.
    QStringList ordner_fehler;
};

// Appends each row as a record (browser "Vorgabe", the call's date and
// time, default icon; a double quote becomes "%22" in the URL and a blank in
// the title) to its
// target folder's "Links.dat", creating missing folders. Nothing checks for
// duplicates. The display path is turned into a folder part by part: an
// existing folder is found by its name (without regard to case), a new one
// gets the cleaned name; ".", "..", empty parts, reserved names, a path not
// beginning with "Bookmarks", symbolic links on the way and files in place
// of folders refuse the folder, and the final folder is checked to lie
// inside the data folder as the file system resolves it. Rows are grouped
// by folder and each folder's file is written once per call, all of its
// rows or none. Rows without URL are skipped and counted. `fortschritt`
// gets the percentage of rows done whenever it changes.
Importbericht Links_importieren(const QString &Datenordner, const QList<Importzeile> &zeilen,
                                const std::function<void(int)> &fortschritt = {});
