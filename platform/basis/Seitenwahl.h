#pragma once
#include "platform/basis/Sitzungsseite.h"

#include <QRect>
#include <QString>

#include <optional>

// Which of the pages the session files list is the one a window shows, by
// the page title the window shows (its title less the browser's ending).
// A page without a title is shown by its address (with or without the
// scheme). Where no current page fits, a page after the current one in a
// selected tab may (see Sitzungsseite::danach). Nothing when no page fits,
// or when pages with different addresses fit equally: a guess could be
// another window's page.
std::optional<Sitzungsseite> Seite_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten);

// A window of one browser process as X11 shows it.
struct Prozessfenster
{
    QString seitentitel;  // its title less the browser's ending
    QRect rahmen;         // its place and size on the screen
};

// Chromium writes a page's title into its session only when the tab moves
// on to another page, so the page a window shows now is there by its
// address alone; Firefox's window over a page without a title shows its
// name alone, and its session gives the address as title. `fenster` are
// all windows of one browser process, the
// asked one at `eigenes`, `seiten` the pages of that process's session.
// The window gets a page whose title the file does not know only where
// nothing else can be meant: the one window and the one page that the
// titles leave, or the page of the window the file puts at the place and
// size of this one. Nothing when the file knows a different number of
// such windows than X11 shows.
std::optional<Sitzungsseite> Seite_ohne_Titel(const QList<Prozessfenster> &fenster, qsizetype eigenes,
                                              const QList<Sitzungsseite> &seiten);
