#pragma once
#include <QList>
#include <QString>
#include <functional>

// Reading a bookmark file in the HTML format browsers export.

struct Lesezeichen
{
    QString titel;       // decoded, inner tags kept as they stand; the URL
                         // when the file gives no title
    QString url;         // decoded, never cut
    // Target folder as display path: "Bookmarks\" followed by the cleaned
    // headings the link stands under, each with "\" ("Bookmarks\A\B\").
    // "Bookmarks\" stands for the folder the import goes below; no part is
    // empty, ".", "..", a name of the collection's own files, or holds a
    // separator or control character.
    QString zielordner;
};

// Every link of the file in file order. False, with no links and a German
// reason, when the file cannot be read (also a pipe or device).
// `fortschritt` hears how far the reading has come, in percent, each time
// the figure grows.
bool Lesezeichendatei_lesen(const QString &datei, QList<Lesezeichen> &links,
                            QString *fehler = nullptr,
                            const std::function<void(int)> &fortschritt = {});
// The same from text already decoded (tests, the benchmark).
QList<Lesezeichen> Lesezeichen_aus_Text(const QString &text);
