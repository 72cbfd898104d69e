#pragma once
#include "core/Linkeintrag.h"
#include <QStringView>

// The folder link file "Links.dat": one record per line, eight fields
// separated by commas, the seven text fields in double quotes with nothing
// escaped, the image index bare. Every physical line is parsed on its own, so
// a short or malformed line never shifts the records after it.
namespace LinksDat {

constexpr const char *Dateiname = "Links.dat";

// What may stand in a field: a double quote becomes "'", CR, LF, NUL and other
// control characters become blanks.
QString Feld_bereinigt(const QString &feld);
// One line, without its line end.
QString Zeile(const Linkeintrag &e);
// Parses one physical line (without its line end). False for a blank line.
// Missing fields are empty, a non-numeric index is 0.
bool Zeile_lesen(QStringView zeile, Linkeintrag &e);
// Parses a whole file's text.
Linkliste_t Text_lesen(QStringView text);

// The file of a folder key (found without regard to case when it exists).
QString Datei_zu_Ordner(const QString &ordnerKey);

// Reads a file; a missing file is an empty folder (true). False with a
// German reason when the file exists but cannot be read.
bool lesen(const QString &datei, Linkliste_t &ziel, QString *fehler = nullptr);
// Rewrites the whole file through a save file; an empty list moves the file
// to the trash instead. False with a German reason on failure; the old file
// is then unchanged.
bool schreiben(const QString &datei, const Linkliste_t &liste, QString *fehler = nullptr);
// Appends records as lines (the file is created when missing). False on
// failure.
bool anhaengen(const QString &datei, const Linkliste_t &neue, QString *fehler = nullptr);

}  // namespace LinksDat
