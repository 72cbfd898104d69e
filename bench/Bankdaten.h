#pragma once
// What the benchmarks share: a temporary home for everything they write, and
// link records that look like a real collection's.
#include "core/Linkeintrag.h"

#include <QString>

#include <cstddef>

namespace Bankdaten {

// The folder every benchmark writes into; HOME and the XDG folders point
// into it from the first call on.
QString Pfad();

// German words with umlauts and "ß", for titles and folder names.
extern const char *const Woerter[];
extern const std::size_t Wortanzahl;

// `anzahl` records of about 150 bytes each, the same ones every run. With
// `ausserhalbCp1252`, one title holds a character outside Windows-1252, so
// the file is written in UTF-8.
Linkliste_t Testdaten(int anzahl, bool ausserhalbCp1252);

// A folder tree below `wurzel` (ending in "/"): groups of one folder and 99
// sub-folders, named with German words and a number (drawn with `saat`),
// until there are `ordnerzahl` folders; `links` is shared out evenly over
// them, each folder's part in its "Links.dat". False when something could
// not be written.
bool Ordnerbaum_anlegen(const QString &wurzel, const Linkliste_t &links, int ordnerzahl, unsigned saat);

}  // namespace Bankdaten
