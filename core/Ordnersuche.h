#pragma once
#include <QList>
#include <QString>

// Finding folders of a collection by a part of their path.

struct Ordnertreffer
{
    QString schluessel;  // folder key (absolute path ending in "/")
    QString anzeige;     // display path: "Bookmarks\" or "Bookmarks\Reisen\Italien\"
};

// Every folder of the collection (the data folder included, in the order
// of the main tree) whose path below the data folder matches the pattern,
// without regard to case: "*" alone matches every folder; a "*" in a
// longer pattern stands for any run of characters; any other text matches
// where it occurs in the path below the data folder (never in the data
// folder's own path). The path is matched as it is shown, parts joined by
// "\" and ending in "\" ("Reisen\Italien\"; the data folder is ""); a "/"
// in the pattern stands for "\". An empty pattern finds nothing.
QList<Ordnertreffer> Ordner_suchen(const QString &Datenordner, const QString &Muster);
