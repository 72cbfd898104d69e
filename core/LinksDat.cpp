#include "core/LinksDat.h"

#include "core/Dateioperationen.h"
#include "core/Textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LinksDat {

namespace {

inline bool ist_Zeilenende(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

inline bool ist_Leerraum(char16_t c)
{
    return c == u' ' || c == u'\t';
}

inline bool muss_ersetzt_werden(char16_t c)
{
    // Control characters (C0, DEL, C1) and the quote that would end the field.
    return c < 0x20 || c == u'"' || (c >= 0x7F && c <= 0x9F);
}

// Constructs a QString only when there is something to hold: most records
// have a few empty fields, and an empty QString costs no allocation.
inline QString Text_aus(const char16_t *anfang, const char16_t *ende)
{
    if (anfang >= ende)
        return QString();
    return QString(reinterpret_cast<const QChar *>(anfang), ende - anfang);
}

// A signed 16-bit number standing alone in the field (blanks around it
// allowed); anything else reads as 0, as does a number out of range.
qint16 Zahl_aus(const char16_t *p, const char16_t *ende)
{
    while (p < ende && ist_Leerraum(*p))
        ++p;
    while (ende > p && ist_Leerraum(ende[-1]))
        --ende;
    if (p == ende)
        return 0;
    bool negativ = false;
    if (*p == u'-' || *p == u'+') {
        negativ = *p == u'-';
        ++p;
    }
    if (p == ende)
        return 0;
    int wert = 0;
    for (; p < ende; ++p) {
        if (*p < u'0' || *p > u'9')
            return 0;
        wert = wert * 10 + (*p - u'0');
        if (wert > 32768)
            return 0;
    }
    if (negativ)
        wert = -wert;
    if (wert > 32767 || wert < -32768)
        return 0;
    return static_cast<qint16>(wert);
}

// The browser label, the date and the icon key mostly repeat from one record
// to the next: an equal text shares the previous record's string instead of
// allocating its own.
inline QString Text_wie(const QString &vorher, const char16_t *anfang, const char16_t *ende)
{
    if (!vorher.isEmpty()
        && QStringView(vorher) == QStringView(anfang, ende - anfang))
        return vorher;
    return Text_aus(anfang, ende);
}

// Parses one record starting at p; stops at the first CR or LF (or at ende)
// and returns that position. leer is set when the line holds nothing but
// blanks. vorher, when given, is the record read before.
const char16_t *Datensatz_lesen(const char16_t *p, const char16_t *ende, Linkeintrag &e,
                                bool &leer, const Linkeintrag *vorher = nullptr)
{
    static const Linkeintrag keiner;
    if (!vorher)
        vorher = &keiner;
    const char16_t *q = p;
    while (q < ende && ist_Leerraum(*q))
        ++q;
    if (q == ende || ist_Zeilenende(*q)) {
        leer = true;
        return q;
    }
    leer = false;
    e = Linkeintrag();

    for (int feld = 0; feld < 8; ++feld) {
        while (p < ende && ist_Leerraum(*p))
            ++p;
        const char16_t *anfang;
        const char16_t *schluss;
        if (p < ende && *p == u'"') {
            // A quoted field ends at the next double quote; nothing is escaped.
            anfang = ++p;
            while (p < ende && *p != u'"' && !ist_Zeilenende(*p))
                ++p;
            schluss = p;
            // Whatever stands between the closing quote and the comma is dropped.
            while (p < ende && *p != u',' && !ist_Zeilenende(*p))
                ++p;
        } else {
            anfang = p;
            while (p < ende && *p != u',' && !ist_Zeilenende(*p))
                ++p;
            schluss = p;
            while (schluss > anfang && ist_Leerraum(schluss[-1]))
                --schluss;
        }

        switch (feld) {
        case 0: e.Url = Text_aus(anfang, schluss); break;
        case 1: e.Titel = Text_aus(anfang, schluss); break;
        case 2: e.Webbrowser = Text_wie(vorher->Webbrowser, anfang, schluss); break;
        case 3: e.Info = Text_aus(anfang, schluss); break;
        case 4: e.Datum = Text_wie(vorher->Datum, anfang, schluss); break;
        case 5: e.Zeit = Text_aus(anfang, schluss); break;
        case 6: e.Symbol = Zahl_aus(anfang, schluss); break;
        case 7: e.Symbolname = Text_wie(vorher->Symbolname, anfang, schluss); break;
        }

        if (p < ende && *p == u',') {
            ++p;
            continue;
        }
        break;  // the line ended: the remaining fields stay empty
    }

    // Surplus fields are ignored.
    while (p < ende && !ist_Zeilenende(*p))
        ++p;
    return p;
}

// The records to expect: the LF line ends plus one (files with CR alone
// grow the list as they go). A plain loop without an early exit, which the
// compiler turns into vector code.
qsizetype Zeilen_zaehlen(const char16_t *p, const char16_t *ende)
{
    qsizetype n = 1;
    for (; p < ende; ++p)
        n += *p == u'\n';
    return n;
}

void Zeile_anfuegen(QString &ziel, const Linkeintrag &e)
{
    const auto feld = [&ziel](const QString &text) {
        ziel += QLatin1Char('"');
        ziel += Feld_bereinigt(text);
        ziel += QLatin1Char('"');
    };
    feld(e.Url);
    ziel += QLatin1Char(',');
    feld(e.Titel);
    ziel += QLatin1Char(',');
    feld(e.Webbrowser);
    ziel += QLatin1Char(',');
    feld(e.Info);
    ziel += QLatin1Char(',');
    feld(e.Datum);
    ziel += QLatin1Char(',');
    feld(e.Zeit);
    ziel += QLatin1Char(',');
    ziel += QString::number(e.Symbol);
    ziel += QLatin1Char(',');
    feld(e.Symbolname);
}

QString Zeilen(const Linkliste_t &liste)
{
    qsizetype groesse = 0;
    for (const Linkeintrag &e : liste)
        groesse += e.Url.size() + e.Titel.size() + e.Webbrowser.size() + e.Info.size()
                   + e.Datum.size() + e.Zeit.size() + e.Symbolname.size() + 32;
    QString text;
    text.reserve(groesse);
    for (const Linkeintrag &e : liste) {
        Zeile_anfuegen(text, e);
        text += QLatin1String("\r\n");
    }
    return text;
}

QString Anzeigepfad(const QString &datei)
{
    return QDir::toNativeSeparators(datei);
}

// True when the file exists, is not empty and its last byte is no line end:
// an append must then begin a line of its own, or it would glue its first
// record onto the last one of the file.
bool endet_ohne_Zeilenende(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 groesse = f.size();
    if (groesse <= 0 || !f.seek(groesse - 1))
        return false;
    char c = 0;
    if (!f.getChar(&c))
        return false;
    return c != '\n' && c != '\r';
}

}  // namespace

QString Feld_bereinigt(const QString &feld)
{
    const char16_t *anfang = reinterpret_cast<const char16_t *>(feld.constData());
    const char16_t *ende = anfang + feld.size();
    const char16_t *p = anfang;
    while (p < ende && !muss_ersetzt_werden(*p))
        ++p;
    if (p == ende)
        return feld;  // the common case: shared, no copy

    QString ergebnis = feld;
    QChar *z = ergebnis.data();
    for (qsizetype i = p - anfang; i < ergebnis.size(); ++i) {
        const char16_t c = z[i].unicode();
        if (c == u'"')
            z[i] = QLatin1Char('\'');
        else if (muss_ersetzt_werden(c))
            z[i] = QLatin1Char(' ');
    }
    return ergebnis;
}

QString Zeile(const Linkeintrag &e)
{
    QString text;
    text.reserve(e.Url.size() + e.Titel.size() + e.Webbrowser.size() + e.Info.size()
                 + e.Datum.size() + e.Zeit.size() + e.Symbolname.size() + 30);
    Zeile_anfuegen(text, e);
    return text;
}

bool Zeile_lesen(QStringView zeile, Linkeintrag &e)
{
    const char16_t *anfang = zeile.utf16();
    bool leer = true;
    Linkeintrag neu;
    Datensatz_lesen(anfang, anfang + zeile.size(), neu, leer);
    if (leer)
        return false;
    e = std::move(neu);
    return true;
}

Linkliste_t Text_lesen(QStringView text)
{
    Linkliste_t liste;
    const char16_t *p = text.utf16();
    const char16_t *ende = p + text.size();
    if (p < ende && *p == 0xFEFF)
        ++p;
    liste.reserve(Zeilen_zaehlen(p, ende));

    Linkeintrag e;
    while (p < ende) {
        bool leer = true;
        p = Datensatz_lesen(p, ende, e, leer, liste.isEmpty() ? nullptr : &liste.constLast());
        if (!leer)
            liste.append(std::move(e));
        // One line end: CR LF, LF or a lone CR.
        if (p < ende && *p == u'\r')
            ++p;
        if (p < ende && *p == u'\n')
            ++p;
    }
    return liste;
}

QString Datei_zu_Ordner(const QString &ordnerKey)
{
    return Datei_im_Ordner(Pfad_mit_Backslash(ordnerKey), QString::fromLatin1(Dateiname));
}

bool lesen(const QString &datei, Linkliste_t &ziel, QString *fehler)
{
    ziel.clear();
    const QFileInfo info(datei);
    if (!info.exists())
        return true;
    if (info.isDir()) {
        if (fehler)
            *fehler = QStringLiteral("\"%1\" ist ein Ordner und keine Linkdatei.")
                          .arg(Anzeigepfad(datei));
        return false;
    }
    QString inhalt;
    QString grund;
    if (!Textdatei_lesen(datei, inhalt, nullptr, &grund)) {
        if (fehler)
            *fehler = grund.isEmpty()
                          ? QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                                .arg(Anzeigepfad(datei))
                          : grund;
        return false;
    }
    ziel = Text_lesen(inhalt);
    return true;
}

bool schreiben(const QString &datei, const Linkliste_t &liste, QString *fehler)
{
    if (liste.isEmpty()) {
        // A folder without links has no file at all.
        if (!QFileInfo::exists(datei) && !QFileInfo(datei).isSymLink())
            return true;
        if (Datei_loeschen(datei))
            return true;
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"%1\" konnte nicht in den Papierkorb "
                                     "verschoben werden.")
                          .arg(Anzeigepfad(datei));
        return false;
    }
    QString grund;
    if (Textdatei_schreiben(datei, Zeilen(liste), &grund))
        return true;
    if (fehler)
        *fehler = grund.isEmpty() ? QStringLiteral("Die Datei \"%1\" konnte nicht "
                                                   "geschrieben werden.")
                                        .arg(Anzeigepfad(datei))
                                  : grund;
    return false;
}

bool anhaengen(const QString &datei, const Linkliste_t &neue, QString *fehler)
{
    if (neue.isEmpty())
        return true;
    QString text = Zeilen(neue);
    if (endet_ohne_Zeilenende(datei))
        text.prepend(QLatin1String("\r\n"));
    QString grund;
    if (Textdatei_anhaengen(datei, text, &grund))
        return true;
    if (fehler)
        *fehler = grund.isEmpty() ? QStringLiteral("Die Datei \"%1\" konnte nicht "
                                                   "erweitert werden.")
                                        .arg(Anzeigepfad(datei))
                                  : grund;
    return false;
}

}  // namespace LinksDat
