#pragma once
#include "core/Linkeintrag.h"
#include <QString>
#include <array>
#include <optional>

// Conversions of the settings store's text values, and the few settings
// whose text has a structure of its own.
namespace Einstellung {

inline constexpr const char *Sektion = "Settings";
inline constexpr const char *Drucker = "Settings\\Drucker";

std::optional<bool> alsBool(const QString &wert);      // "True"/"False", digits
std::optional<double> alsZahl(const QString &wert);    // decimal comma or point
std::optional<int> alsGanzzahl(const QString &wert);
QString Zahl(double wert);                             // German decimal comma
QString Bool(bool wert);                               // "True"/"False"

// Browser list: labels and paths, each followed by "|". Entries are paired
// by index: a label without a matching path is dropped, as is a last label
// without its "|".
QList<Browsereintrag> Browserliste_lesen(const QString &bezeichnungen, const QString &pfade);
void Browserliste_schreiben(const QList<Browsereintrag> &liste, QString &bezeichnungen,
                            QString &pfade);

// "CheckBoxWert": seven digits, 1-5 status-bar panels, 6 toolbar, 7 status
// bar. Absent (or not seven digits) is std::nullopt; "0000000" is a real value.
struct Sichtbarkeit
{
    std::array<bool, 5> Panel{{true, true, true, true, true}};
    bool Symbolleiste = true;
    bool Statusleiste = true;
};
std::optional<Sichtbarkeit> CheckBoxWert_lesen(const QString &wert);
QString CheckBoxWert_schreiben(const Sichtbarkeit &s);

}  // namespace Einstellung
