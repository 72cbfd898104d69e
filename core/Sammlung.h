#pragma once
#include "core/Bildliste.h"
#include <QString>
#include <array>

// State of the open collection that every part reads: the collection file,
// the image list, the icon folder and the default icon table.
struct Sammlungszustand
{
    QString Pfad;              // the open collection file; "" = none open
    Bildliste ILSymbole;       // images of all folders and links
    QString Symbolordner;      // the icon folder, ending in "/"
    // Default icons: 0 closed folder, 1 open folder, 2 link.
    std::array<qint16, 3> Standard_Icons{{2, 1, 3}};
    std::array<QString, 3> Standard_Icon_Namen;
};

Sammlungszustand &Sammlung();

// Section and key names of the collection file.
namespace Sammlungsdatei {
inline constexpr const char *Ordner = "Ordner Einstellungen";
inline constexpr const char *Link = "Link Einstellungen";
}

// Where each default icon (0 closed folder, 1 open folder, 2 link) stands in
// the collection file, and the built-in picture it falls back to, which is
// also the index read when the key is missing.
struct Standardsymbolplatz
{
    const char *sektion;
    const char *indexSchluessel;
    const char *nameSchluessel;
    qint16 ersatzIndex;
    const char *ersatzName;
};
const std::array<Standardsymbolplatz, 3> &Standardsymbolplaetze();

// Data folder of a collection file: the path less its extension, ending in
// "/" (the key of the root folder).
QString Datenordner(const QString &Pfad);
// The icon folder beside a collection file, ending in "/": an existing
// "Symbole" found without regard to case, else "Symbole/".
QString Symbolordner_zu(const QString &Pfad);

// Loads the built-in images and sets the icon folder of Sammlung().Pfad.
// leeren: clear the image list first.
void Symbole_laden(bool leeren);

// Resolves a stored icon to the current image index, loading the icon file
// from the icon folder on first use (regular files inside the icon folder
// only, looked up part by part without regard to case).
// Index -1: the defaults. Returns false only when the icon folder is readable
// and the file is really missing (or the key would leave the icon folder):
// Index and Name then hold the defaults and the caller corrects its file.
// When the icon folder is missing or unreadable the default image is shown
// (Index = StdIndex), Name keeps its key, and the result is true: nothing is
// rewritten.
bool Icon_laden(qint16 &Index, QString &Name, qint16 StdIndex, const QString &StdName);

// An icon file (ICO, PNG, BMP, ... whatever the name says: the content
// decides) as a 16 by 16 picture with a 32 by 32 one for high resolution
// screens, from the frames that suit each size best; null when the file
// holds no readable image.
QIcon Symbolbild_laden(const QString &datei);

// Path of an icon key below the icon folder ("SUB\STERN.ICO"), found without
// regard to case; "" when the key leaves the folder or the file is missing.
QString Symboldatei_finden(const QString &Symbolordner, const QString &Schluessel);
// Key of an absolute file path inside the icon folder; "" when outside.
QString Symbolschluessel_zu(const QString &Symbolordner, const QString &Datei);

// Step 3 of reloading a collection: reads the three default icons from the
// collection file, resolves them and writes back what fell back.
void Standardsymbole_laden();

// Creates a new, empty collection: the data folder, the icon folder when
// missing, and the collection file with "Hot Tracking" = 1. False with a
// German reason on failure.
bool Sammlung_anlegen(const QString &Pfad, QString *fehler = nullptr);
