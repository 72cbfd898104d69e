#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

// Single keys of INI files, with the semantics the collection files were made
// with: section and key names match without regard to case, the first match
// wins, key and value are trimmed, one pair of surrounding quotes is removed;
// a write changes one line in place (or appends the key or section) and keeps
// every other line and comment as it was. Files go through the shared codec.

QString INI_lesen(const QString &Datei, const QString &Sektion, const QString &Schluessel,
                  const QString &Vorgabe = QString());
// CR and LF in the value become blanks. A missing file is created (its folder
// is not). The file keeps its encoding unless the value does not fit it.
// False when the file could not be read or written (the old file is then
// unchanged), and for an empty section or key, a key holding "=" or
// beginning with ";" or "[", or a section holding "]".
bool INI_schreiben(const QString &Datei, const QString &Sektion, const QString &Schluessel,
                   const QString &Wert);
QString Nullzeichen_entfernen(const QString &Text);

// One key for a write of several at once.
struct INI_Eintrag
{
    QString Sektion;
    QString Schluessel;
    QString Wert;
};
// Writes keys of any sections in one rewrite of the file, in the given order
// and each as INI_schreiben would: all of them or, when one cannot be
// written or the file cannot be read or written, none (the old file is then
// unchanged and *Fehler holds a German reason).
bool INI_schreiben_mehrere(const QString &Datei, const QList<INI_Eintrag> &Eintraege,
                           QString *Fehler = nullptr);

// Booleans as the files hold them: "True"/"Wahr"/"-1"/"1" are true.
bool INI_Bool(const QString &Wert, bool vorgabe);
// Numbers with a decimal comma or point.
double INI_Zahl(const QString &Wert, double vorgabe, bool *ok = nullptr);

// Colours as the files and the settings store hold them: the number
// R + 256 G + 65536 B.
QString Farbzahl(const QColor &Farbe);
// A whole number from 0 to 0xFFFFFF; negative numbers (system colours of the
// other platform) and fractions are no colour.
std::optional<QColor> Farbe_aus_Zahl(double Zahl);
// The largest font size font dialogs offer; a larger one is a damaged value.
inline constexpr double Groesste_Schriftgroesse = 1638;

// A font as six keys: "Fett", "Kursiv", "Schriftart", "Schriftgroesse",
// "Unterstrichen", "Schriftfarbe" (colour as the number R + 256 G + 65536 B),
// in one rewrite of the file. Booleans are written "True"/"False", the size
// with a decimal comma ("8,25").
bool Schrift_speichern(const QString &Datei, const QString &Sektion, const QFont &Schrift,
                       const QColor &Farbe);
// The keys Schrift_speichern writes, to write them together with others.
// No colour key for an invalid colour. Strikethrough has no key.
QList<INI_Eintrag> Schrift_Eintraege(const QString &Sektion, const QFont &Schrift,
                                     const QColor &Farbe);
// Reads the six keys, each with the given font's (and colour's) value as the
// default. Farbe null: the colour is not read (the tree keeps its colour).
void Schrift_laden(const QString &Datei, const QString &Sektion, QFont &Schrift, QColor *Farbe);

// Writes section "InternetShortcut", key "URL".
bool Url_Datei_schreiben(const QString &Datei, const QString &Url);
