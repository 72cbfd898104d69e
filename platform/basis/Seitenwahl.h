#pragma once
#include "platform/basis/Sitzungsseite.h"

#include <QString>

#include <optional>

// Which of the pages the session files list is the one a window shows, by
// the page title the window shows (its title less the browser's ending).
// A page without a title is shown by its address (with or without the
// scheme). Nothing when no page fits, or when pages with different
// addresses fit equally: a guess could be another window's page.
std::optional<Sitzungsseite> Seite_zum_Titel(const QString &seitentitel, const QList<Sitzungsseite> &seiten);
