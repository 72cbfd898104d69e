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

// A window of one browser process as X11 shows it. Times are milliseconds
// since the epoch, on the clock the files' modification times use.
struct Prozessfenster
{
    QString seitentitel;  // its title less the browser's ending
    QRect rahmen;         // its place and size on the screen
    qint64 titel_seit = 0;  // since when it shows this title
    qint64 erschienen = 0;  // it was not there before this; 0: not known
    qint64 vorn_seit = -1;  // since when it is the active window; -1: it is not
    bool verschoben = false;  // moved or resized while watched, or not watched
};

// A browser shows a change on the screen a moment before its session data
// has it: a file written this soon after a change may not hold it yet.
constexpr qint64 Sitzung_Nachlauf_ms = 1500;

// One session file of the profiles a browser process holds, and when it
// was last written.
struct Sitzungsdatei
{
    Sitzungsinhalt seiten;
    qint64 geschrieben = 0;
    qint64 nachlauf = Sitzung_Nachlauf_ms;
};

struct Seitenbefund
{
    std::optional<Sitzungsseite> seite;
    // No page now, but the files are older than something the windows
    // show: the browser's next write may tell.
    bool warten = false;
};

// The page window `eigenes` of `fenster` (all windows of one browser
// process) shows, by the session files of that process, `vollzaehlig_seit`
// being since when none of the process's windows has gone.
//
// Each window is paired with at most one of the files' windows and each
// of those with at most one window; a window may have none (a private or
// incognito window is never written, nor one opened since), and where no
// window of the process has gone since a file was written, each window of
// that file has one. A file knows a window's page only when written after the window's
// title appeared: before that, the window may be paired with any of the
// file's windows, and that gives it no page; a file written before the
// window came has none of it. Otherwise the title decides:
// a titled page goes with the windows showing that title (or, cut by the
// browser, its start); a page the file keeps without its title (Chromium's
// current pages) with any window. A page the file puts at the very place
// and size of one window goes with that window alone, where no window of
// the process was moved (Chromium writes a move late); and where a file is
// newer than the activation of the window in front, that window has the
// file's active window or none of that file's.
//
// The window gets a page only where every pairing these rules allow gives
// it that same address: the answer does not depend on the order of the
// windows or the pages, and a guess is never made.
Seitenbefund Seite_des_Fensters(const QList<Prozessfenster> &fenster, qsizetype eigenes,
                                const QList<Sitzungsdatei> &dateien, qint64 vollzaehlig_seit);
