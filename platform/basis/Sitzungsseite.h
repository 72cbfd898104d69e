#pragma once
#include <QList>
#include <QRect>
#include <QString>

// What a browser's session file says a window shows: the current page of
// its selected tab. A window whose selected tab has no page is left out.
struct Sitzungsseite
{
    QString url;
    QString titel;  // may be empty: the browser then shows the address
    // The window's place and size on the screen where the file keeps them
    // (Chromium, for a window neither maximised nor minimised); else null.
    QRect rahmen = {};
};

// The windows of one session file, in the file's order.
using Sitzungsinhalt = QList<Sitzungsseite>;
