#pragma once
#include "platform/basis/Sitzungsseite.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The Chromium family's session file: a log of commands, each replayed on
// the state the ones before it left. Only the commands that say which page
// each window shows are read; every length is checked against the record
// and the file, and anything malformed makes the whole file no answer.
namespace Chromiumsitzung {

// The profile's newest "Sessions/Session_<time>" file; older versions kept
// "Current Session" in the profile folder. Empty when there is neither.
QString Datei(const QString &profilordner);

// The windows the file describes, each with its selected tab's current
// entry. Nothing for a file that is not a readable session log (another
// kind, an encrypted one, torn, or malformed).
std::optional<Sitzungsinhalt> lesen(const QByteArray &datei);

} // namespace Chromiumsitzung
