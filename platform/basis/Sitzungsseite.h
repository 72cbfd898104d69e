#pragma once
#include <QList>
#include <QString>

// What a browser's session file says a window shows: the current page of
// its selected tab. A window whose selected tab has no page is left out.
struct Sitzungsseite
{
    QString url;
    QString titel;  // may be empty: the browser then shows the address
    // The window its browser last brought to the front (Chromium keeps it;
    // at most one per session file).
    bool aktiv = false;
};

// The windows of one session file, in the file's order.
using Sitzungsinhalt = QList<Sitzungsseite>;
