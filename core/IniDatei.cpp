/*
 * Reads and writes single INI keys by working on the whole file text in memory. Zeilen_von cuts
 * the text into line records; suchen uses them to find the first matching section header, its key
 * line and its last non-blank line; setzen edits the text at those positions. mehrere_schreiben
 * applies every key to one copy of the text and only then writes the file once. Readers go through
 * Wert_aus_Text, and the font and colour helpers are built on the same read and write paths.
 */
#include "core/IniDatei.h"

#include "core/Programmeinstellungen.h"
#include "core/Textcodec.h"

#include <QFileInfo>
#include <QList>

#include <cmath>

namespace {

// One physical line: where it starts, how long its text is (without CR LF or
// LF) and where the next line starts.
struct Zeile
{
    qsizetype anfang = 0;
    qsizetype laenge = 0;
    qsizetype naechste = 0;
};

// Example: "a\r\nb" gives {0,1,3} and {3,1,4}. A text ending in "\n" gives no empty last line, an
// empty text gives no lines, and a CR that is not followed by LF does not end a line.
QList<Zeile> Zeilen_von(const QString &text)
{
    QList<Zeile> zeilen;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), pos);
        Zeile z;
        z.anfang = pos;
        if (lf < 0) {
            z.laenge = n - pos;
            z.naechste = n;
        } else {
            z.laenge = lf - pos;
            z.naechste = lf + 1;
        }
        // Only one CR before the line end is dropped from the length. The line start and the start
        // of the next line are not changed.
        if (z.laenge > 0 && text.at(z.anfang + z.laenge - 1) == QLatin1Char('\r'))
            --z.laenge;
        zeilen.append(z);
        pos = z.naechste;
    }
    return zeilen;
}

// The name of a section header line, or a null view when it is none.
QStringView Sektionsname(QStringView zeile)
{
    // Example: "  [ Links ] rest" gives "Links". When the "]" is missing, the rest of the line is
    // the name.
    zeile = zeile.trimmed();
    if (!zeile.startsWith(QLatin1Char('[')))
        return {};
    zeile = zeile.mid(1);
    const qsizetype ende = zeile.indexOf(QLatin1Char(']'));
    if (ende >= 0)
        zeile = zeile.left(ende);
    zeile = zeile.trimmed();
    // A header with no name, such as "[]", must still count as a header so that it ends a found
    // section. A null result is therefore replaced by an empty, non-null view.
    return zeile.isNull() ? QStringView(u"") : zeile;
}

bool ist_Kommentar(QStringView zeile)
{
    return zeile.trimmed().startsWith(QLatin1Char(';'));
}

// Where a key stands in the text.
struct Fundstelle
{
    qsizetype sektion = -1;      // line index of the section header
    qsizetype schluessel = -1;   // line index of the key
    qsizetype letzte = -1;       // last non-blank line of the section
};

// Comment lines are never taken as keys, and neither are lines without "=". Once a key is found,
// the scan goes on so that letzte reaches the section's last non-blank line, comments included.
Fundstelle suchen(const QString &text, const QList<Zeile> &zeilen, QStringView sektion,
                  QStringView schluessel)
{
    Fundstelle f;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QStringView z = QStringView(text).mid(zeilen[i].anfang, zeilen[i].laenge);
        const QStringView name = Sektionsname(z);
        if (!name.isNull()) {
            // Any later header ends the scan, even one with the same name. A repeated section is
            // therefore never read or written.
            if (f.sektion >= 0)
                break;  // the first section of that name is the one
            if (name.compare(sektion, Qt::CaseInsensitive) == 0) {
                f.sektion = i;
                f.letzte = i;
            }
            continue;
        }
        if (f.sektion < 0)
            continue;
        if (!z.trimmed().isEmpty())
            f.letzte = i;
        if (f.schluessel >= 0 || ist_Kommentar(z))
            continue;
        // The key is whatever stands before the first "=". For "a=b=c" the key is "a" and the
        // value is "b=c".
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        if (gleich < 0)
            continue;
        if (z.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0)
            f.schluessel = i;
    }
    return f;
}

QString Wert_der_Zeile(QStringView zeile)
{
    QStringView wert = zeile.mid(zeile.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (wert.size() >= 2 && wert.front() == wert.back()
        && (wert.front() == QLatin1Char('"') || wert.front() == QLatin1Char('\'')))
        wert = wert.mid(1, wert.size() - 2);
    return wert.toString();
}

// The value of a key in a file's text; false when it is not there.
bool Wert_aus_Text(const QString &text, const QList<Zeile> &zeilen, const QString &sektion,
                   const QString &schluessel, QString &wert)
{
    const Fundstelle f = suchen(text, zeilen, QStringView(sektion).trimmed(),
                                QStringView(schluessel).trimmed());
    if (f.schluessel < 0)
        return false;
    const Zeile &z = zeilen[f.schluessel];
    wert = Wert_der_Zeile(QStringView(text).mid(z.anfang, z.laenge));
    return true;
}

// Removing NUL and turning CR and LF into blanks keeps a name or value from starting a new line.
// Otherwise it could add a header or key of its own.
QString einzeilig(QString s)
{
    s.remove(QChar(0));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// New lines end as the file's lines do (a file edited on another system
// may use LF alone): as its first line ends, CR LF for a file of one line.
QString Zeilenende_von(const QString &text)
{
    // Example: "a\nb\r\n" gives "\n". A text without any LF, the empty text included, gives CR LF.
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    if (lf > 0 && text.at(lf - 1) != QLatin1Char('\r'))
        return QStringLiteral("\n");
    if (lf == 0)
        return QStringLiteral("\n");
    return QStringLiteral("\r\n");
}

// Sets one key in the text; false when section or key cannot be written.
bool setzen(QString &text, const QString &sektion_roh, const QString &schluessel_roh,
            const QString &wert_roh)
{
    const QString sektion = einzeilig(sektion_roh).trimmed();
    const QString schluessel = einzeilig(schluessel_roh).trimmed();
    const QString wert = einzeilig(wert_roh);
    // These names would be read back as something else: a header, a comment, or a different key.
    // They are refused, so nothing is written that a later read would not find.
    if (sektion.isEmpty() || schluessel.isEmpty() || sektion.contains(QLatin1Char(']'))
        || schluessel.contains(QLatin1Char('=')) || schluessel.startsWith(QLatin1Char(';'))
        || schluessel.startsWith(QLatin1Char('[')))
        return false;

    const QList<Zeile> zeilen = Zeilen_von(text);
    const Fundstelle f = suchen(text, zeilen, sektion, schluessel);
    const QString ende = Zeilenende_von(text);

    if (f.schluessel >= 0) {
        const Zeile &z = zeilen[f.schluessel];
        const QStringView alt = QStringView(text).mid(z.anfang, z.laenge);
        // The key keeps its old spelling and case, and the blanks around "=" are dropped. Example:
        // " url = alt" becomes "url=neu". The value is written without quotes.
        const QString neu =
            alt.left(alt.indexOf(QLatin1Char('='))).trimmed().toString() + QLatin1Char('=') + wert;
        text.replace(z.anfang, z.laenge, neu);
        return true;
    }
    // The new key goes after the section's last non-blank line. It therefore comes before any
    // blank lines and before the next header.
    if (f.sektion >= 0) {
        const Zeile &z = zeilen[f.letzte];
        QString einfuegen = schluessel + QLatin1Char('=') + wert + ende;
        // When that line is the file's last line and has no line end, one is added first. If the
        // line ends in a lone CR, only "\n" is added, which completes it to CR LF.
        if (text.at(z.naechste - 1) != QLatin1Char('\n'))  // last line without its end
            einfuegen.prepend(text.at(z.naechste - 1) == QLatin1Char('\r') ? QStringLiteral("\n") : ende);
        text.insert(z.naechste, einfuegen);
        return true;
    }
    // A new section is appended at the end. A text ending in a lone CR gets only the LF it lacks.
    if (text.endsWith(QLatin1Char('\r')))
        text += QLatin1Char('\n');
    else if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += ende;
    text += QLatin1Char('[') + sektion + QLatin1Char(']') + ende + schluessel + QLatin1Char('=')
          + wert + ende;
    return true;
}

// An empty list returns true without touching the file. A file that exists keeps the encoding
// Textdatei_lesen reports for it.
bool mehrere_schreiben(const QString &datei, const QList<INI_Eintrag> &eintraege, QString *fehler)
{
    if (eintraege.isEmpty())
        return true;
    QString text;
    Textcodec::Kodierung kodierung = Textcodec::Kodierung::Cp1252;
    const QFileInfo info(datei);
    // A dangling symbolic link counts as present. It goes through the read and its outcome, and is
    // not treated as a new file.
    const bool vorhanden = info.exists() || info.isSymLink();
    // A file that exists but cannot be read is never replaced by a new one.
    if (vorhanden && !Textdatei_lesen(datei, text, &kodierung, fehler))
        return false;
    const QString vorher = text;
    // Every key goes into the text first: one that cannot be written stops
    // the whole write before anything reaches the disk.
    for (const INI_Eintrag &e : eintraege) {
        if (!setzen(text, e.Sektion, e.Schluessel, e.Wert)) {
            if (fehler)
                *fehler = QStringLiteral("Der Schlüssel \u201E%1\u201C der Sektion \u201E%2\u201C "
                                         "kann nicht geschrieben werden.")
                              .arg(e.Schluessel, e.Sektion);
            return false;
        }
    }
    // When nothing changed, no write happens, so the file stays exactly as it was.
    if (vorhanden && text == vorher)
        return true;
    // Only a new file picks its encoding from the text. An existing file keeps its own encoding.
    if (!vorhanden)
        kodierung = Textcodec::passende_Kodierung(text);
    return Textdatei_schreiben(datei, text, kodierung, fehler);
}


}  // namespace

QString Nullzeichen_entfernen(const QString &Text)
{
    QString s = Text;
    s.remove(QChar(0));
    return s;
}

// An unreadable file or a missing key yields Vorgabe. Whichever value results has its NUL
// characters removed and is trimmed.
QString INI_lesen(const QString &Datei, const QString &Sektion, const QString &Schluessel,
                  const QString &Vorgabe)
{
    QString text;
    QString wert;
    if (!Textdatei_lesen(Datei, text) || !Wert_aus_Text(text, Zeilen_von(text), Sektion, Schluessel, wert))
        wert = Vorgabe;
    return Nullzeichen_entfernen(wert).trimmed();
}

bool INI_schreiben(const QString &Datei, const QString &Sektion, const QString &Schluessel,
                   const QString &Wert)
{
    // The reason for a failure is dropped here; only the result is returned.
    return mehrere_schreiben(Datei, {{Sektion, Schluessel, Wert}}, nullptr);
}

bool INI_schreiben_mehrere(const QString &Datei, const QList<INI_Eintrag> &Eintraege, QString *Fehler)
{
    return mehrere_schreiben(Datei, Eintraege, Fehler);
}

bool INI_Bool(const QString &Wert, bool vorgabe)
{
    return Einstellung::alsBool(Wert).value_or(vorgabe);
}

double INI_Zahl(const QString &Wert, double vorgabe, bool *ok)
{
    const std::optional<double> z = Einstellung::alsZahl(Wert);
    if (ok)
        *ok = z.has_value();
    return z.value_or(vorgabe);
}

// The entries come in the order Fett, Kursiv, Schriftart, Schriftgroesse, Unterstrichen,
// Schriftfarbe. setzen appends missing keys in this order.
QList<INI_Eintrag> Schrift_Eintraege(const QString &Sektion, const QFont &Schrift, const QColor &Farbe)
{
    QList<INI_Eintrag> eintraege{
        {Sektion, QStringLiteral("Fett"), Einstellung::Bool(Schrift.bold())},
        {Sektion, QStringLiteral("Kursiv"), Einstellung::Bool(Schrift.italic())},
        {Sektion, QStringLiteral("Schriftart"), Schrift.family()},
    };
    // A font sized in pixels has no point size to store.
    if (Schrift.pointSizeF() > 0)
        eintraege.append({Sektion, QStringLiteral("Schriftgroesse"), Einstellung::Zahl(Schrift.pointSizeF())});
    eintraege.append({Sektion, QStringLiteral("Unterstrichen"), Einstellung::Bool(Schrift.underline())});
    if (Farbe.isValid())
        eintraege.append({Sektion, QStringLiteral("Schriftfarbe"), Farbzahl(Farbe)});
    return eintraege;
}

QString Farbzahl(const QColor &Farbe)
{
    const QColor rgb = Farbe.toRgb();
    // Example: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    return QString::number(rgb.red() + 256 * rgb.green() + 65536 * rgb.blue());
}

std::optional<QColor> Farbe_aus_Zahl(double Zahl)
{
    // NaN fails the range comparison and is refused. Example: 33023 gives red 255, green 128, blue
    // 0.
    if (!(Zahl >= 0 && Zahl <= 0xFFFFFF) || Zahl != std::floor(Zahl))
        return std::nullopt;
    const int n = static_cast<int>(Zahl);
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

bool Schrift_speichern(const QString &Datei, const QString &Sektion, const QFont &Schrift,
                       const QColor &Farbe)
{
    return mehrere_schreiben(Datei, Schrift_Eintraege(Sektion, Schrift, Farbe), nullptr);
}

// The file is read and split once, and every key is looked up in the same lines. A missing file or
// key leaves the font as it was.
void Schrift_laden(const QString &Datei, const QString &Sektion, QFont &Schrift, QColor *Farbe)
{
    QString text;
    if (!Textdatei_lesen(Datei, text))
        return;
    const QList<Zeile> zeilen = Zeilen_von(text);
    auto lesen = [&](const char *schluessel, QString &wert) {
        if (!Wert_aus_Text(text, zeilen, Sektion, QString::fromLatin1(schluessel), wert))
            return false;
        wert = Nullzeichen_entfernen(wert).trimmed();
        return true;
    };
    QString wert;
    if (lesen("Fett", wert))
        Schrift.setBold(INI_Bool(wert, Schrift.bold()));
    if (lesen("Kursiv", wert))
        Schrift.setItalic(INI_Bool(wert, Schrift.italic()));
    // An empty family would replace the font's own family with nothing, so it is skipped.
    if (lesen("Schriftart", wert) && !wert.isEmpty())
        Schrift.setFamily(wert);
    if (lesen("Schriftgroesse", wert)) {
        bool ok = false;
        const double groesse = INI_Zahl(wert, 0, &ok);
        // Only sizes above 0 and up to 1638 are taken; anything else keeps the current size.
        if (ok && groesse > 0 && groesse <= Groesste_Schriftgroesse)
            Schrift.setPointSizeF(groesse);
    }
    if (lesen("Unterstrichen", wert))
        Schrift.setUnderline(INI_Bool(wert, Schrift.underline()));
    // This covers a valid number that is not a colour, such as a negative or fractional value:
    // Farbe_aus_Zahl refuses it and *Farbe keeps its value.
    if (Farbe && lesen("Schriftfarbe", wert)) {
        bool ok = false;
        const double zahl = INI_Zahl(wert, 0, &ok);
        // What is no colour keeps ours.
        if (ok)
            *Farbe = Farbe_aus_Zahl(zahl).value_or(*Farbe);
    }
}

// This writes through INI_schreiben, so an existing shortcut keeps its other lines and its
// encoding.
bool Url_Datei_schreiben(const QString &Datei, const QString &Url)
{
    return INI_schreiben(Datei, QStringLiteral("InternetShortcut"), QStringLiteral("URL"), Url);
}
