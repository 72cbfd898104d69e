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
    QStringList ordner_fehler;   // German, one per target folder that could not be made or written
};

// Appends each row as a record (browser "Vorgabe", today's date and time,
// default icon) to its target folder's "Links.dat", creating missing
// folders. The display path is turned into a folder part by part: each part
// cleaned, unsafe ones refused, the final path checked to lie inside the
// data folder. Each folder's file is appended once per call. `fortschritt`
// gets the percentage done.
Importbericht Links_importieren(const QString &Datenordner, const QList<Importzeile> &zeilen,
                                const std::function<void(int)> &fortschritt = {});
