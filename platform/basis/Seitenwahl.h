#pragma once
#include "platform/basis/Sitzungsseite.h"

#include <QString>
#include <QStringList>

#include <optional>

// Which of the pages the session files list is the one a window shows, by
// the page title the window shows (its title less the browser's ending).
// A page without a title is shown by its address (with or without the
// scheme). Nothing when no page fits, or when pages with different
// addresses fit equally: a guess could be another window's page.
std::optional<Sitzungsseite> Seite_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten);

// Chromium writes a page's title into its session only when the tab moves
// on to another page, so the page a window shows now is there by its
// address alone. `seitentitel` are the page titles of all windows of one
// browser process, bottom to top of the stacking order, `eigenes` the
// asked window among them, `seiten` the pages of that process's session.
// The window gets a page whose title the file does not know only where
// nothing else can be meant: the top window and the session's active
// window, or the one window and the one page that nothing else pairs.
std::optional<Sitzungsseite> Seite_ohne_Titel(const QStringList &seitentitel, qsizetype eigenes,
                                              const QList<Sitzungsseite> &seiten);
