#pragma once
#include "core/Druckliste.h"

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QString>

#include <optional>

// The print settings of the settings store, section "Settings\Drucker".
// Values out of range or unreadable fall back to their defaults.

// The printer's font and colour are program-wide: read at start-up, changed
// by the print dialog, used by every print and preview.
struct Druckerschrift
{
    QFont schrift;
    QColor farbe{Qt::black};
};
Druckerschrift &Druckerschrift_aktuell();

// "FontBold", "FontItalic", "FontName", "FontSize", "FontUnderline",
// "FontStrikethru", "ForeColor" onto Druckerschrift_aktuell(); a key that is
// missing, unreadable or out of range gives its default: not bold, italic,
// underlined or struck through, the application's font family, size 8,
// black.
void Druckerschrift_lesen();
// The seven keys in that order.
void Druckerschrift_schreiben();

// "Druckbereich": 0 current folder, 1 marked links, 2 all folders.
int Druckbereich_lesen();
void Druckbereich_schreiben(int bereich);
// "Druckdaten": four digits "1"/"0" (default "1100").
Druckfelder Druckdaten_lesen();
void Druckdaten_schreiben(const Druckfelder &felder);
// The fields of such four digits ("1100"); null for anything else.
std::optional<Druckfelder> Druckfelder_aus_Text(const QString &wert);

// The printer chosen by the last print; it stays chosen while the program
// runs ("" = the system's default printer).
QString &Aktueller_Drucker();

// The page (paper, orientation, margins) set up in the print dialog; it
// stays set up while the program runs. Empty: each printer brings its own.
std::optional<QPageLayout> &Eingerichtete_Seite();
