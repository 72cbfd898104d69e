#pragma once
#include "platform/basis/Sitzungsseite.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The Mozilla family's session file while the browser runs: a profile's
// "sessionstore-backups/recovery.jsonlz4". The file is "mozLz40\0", the
// size of the JSON as a 32-bit little-endian number, then one LZ4 block.
namespace Mozillasitzung {

QString Datei(const QString &profilordner);

// The JSON inside the file; nothing when the file is not of that kind, is
// torn, or does not unpack to exactly the size it declares.
std::optional<QByteArray> entpacken(const QByteArray &datei);

// windows[] -> the selected tab (1-based "selected") -> its current entry
// (1-based "index" into "entries"). Nothing when the text is no session.
std::optional<Sitzungsinhalt> deuten(const QByteArray &json);

// Both steps on a file as read from disk.
std::optional<Sitzungsinhalt> lesen(const QByteArray &datei);

} // namespace Mozillasitzung
