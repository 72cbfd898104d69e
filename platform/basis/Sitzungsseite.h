#pragma once
#include <QList>
#include <QRect>
#include <QString>

// A page in a tab's history.
struct Verlaufsseite
{
    QString url;
    QString titel;
};

// What a browser's session file says a window shows: the current page of
// its selected tab. A window whose selected tab has no page is left out.
struct Sitzungsseite
{
    QString url;
    QString titel;  // may be empty: the browser then shows the address
    // The window's place and size on the screen where the file keeps them
    // (Chromium, for a window neither maximised nor minimised); else null.
    QRect rahmen = {};
    // The selected tab's pages after the current one. Firefox may leave the
    // tab's index on the new tab page a typed address replaced, until the
    // tab's next change: the page the window shows is then among these.
    QList<Verlaufsseite> danach = {};
    // The window the file records as the one active last.
    bool aktiv = false;
};

// The windows of one session file, in the file's order.
using Sitzungsinhalt = QList<Sitzungsseite>;
