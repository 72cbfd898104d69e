#include "core/Textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252, bytes 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 code points of the same number, so that any byte
// sequence survives a read and an unchanged rewrite.
constexpr std::array<char16_t, 32> hoch1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr std::array<char16_t, 256> baue_Tabelle()
{
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<char16_t>(i);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = hoch1252[i];
    return t;
}
constexpr std::array<char16_t, 256> tabelle1252 = baue_Tabelle();

// The byte of a character in Windows-1252, or -1 when it has none.
inline int byte1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    switch (c) {
    case 0x0081: return 0x81;
    case 0x008D: return 0x8D;
    case 0x008F: return 0x8F;
    case 0x0090: return 0x90;
    case 0x009D: return 0x9D;
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return -1;
    }
}

enum class Utf8Befund { Ungueltig, NurAscii, Gueltig };

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut off at the end.
Utf8Befund utf8_pruefen(const char *daten, qsizetype laenge)
{
    const auto *p = reinterpret_cast<const unsigned char *>(daten);
    const unsigned char *const ende = p + laenge;
    bool mehrbyte = false;
    while (p < ende) {
        // Most text is ASCII: skip it eight bytes at a time.
        while (ende - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= ende)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        mehrbyte = true;
        if (c < 0xC2)
            return Utf8Befund::Ungueltig;
        if (c < 0xE0) {
            if (ende - p < 2 || (p[1] & 0xC0) != 0x80)
                return Utf8Befund::Ungueltig;
            p += 2;
            continue;
        }
        if (c < 0xF0) {
            if (ende - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
                return Utf8Befund::Ungueltig;
            if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))
                return Utf8Befund::Ungueltig;
            p += 3;
            continue;
        }
        if (c < 0xF5) {
            if (ende - p < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80
                || (p[3] & 0xC0) != 0x80)
                return Utf8Befund::Ungueltig;
            if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))
                return Utf8Befund::Ungueltig;
            p += 4;
            continue;
        }
        return Utf8Befund::Ungueltig;
    }
    return mehrbyte ? Utf8Befund::Gueltig : Utf8Befund::NurAscii;
}

Utf8Befund utf8_pruefen(const QByteArray &b) { return utf8_pruefen(b.constData(), b.size()); }

const QByteArray bom("\xEF\xBB\xBF", 3);

// Windows-1252 bytes of a text that fits; false when a character does not.
bool cp1252_bytes(QStringView text, QByteArray &aus)
{
    aus.resize(text.size());
    char *d = aus.data();
    const char16_t *s = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const int b = byte1252(s[i]);
        if (b < 0)
            return false;
        d[i] = static_cast<char>(b);
    }
    return true;
}

// QString::fromUtf8 would drop a U+FEFF at the start; after the mark it is text.
QString utf8_dekodieren(const char *daten, qsizetype laenge)
{
    QStringDecoder dekoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return dekoder(QByteArrayView(daten, laenge));
}

QString anzeigepfad(const QString &pfad) { return QDir::toNativeSeparators(pfad); }

QString Schreibfehler(const QString &text, const QString &pfad, int fehlernummer,
                      const QFileDevice &datei)
{
    return text.arg(anzeigepfad(pfad), Schreibfehler_Ursache(fehlernummer, datei.errorString()));
}

// QSaveFile names its temporary file after the target plus a suffix of
// seven characters; a name near the limit of 255 bytes leaves no room for it.
constexpr qsizetype Platz_fuer_Zusatz = 255 - 16;

// The same as QSaveFile, through a temporary file whose name is short
// whatever the target's is: written and synced beside the target, given the
// target's permissions, then renamed onto it. A symbolic link stays, its
// target is replaced.
bool ueber_kurzen_Namen_schreiben(const QString &pfad, const QByteArray &bytes, QString *fehler)
{
    QString ziel = QFileInfo(pfad).absoluteFilePath();
    if (const QFileInfo info(ziel); info.isSymLink() && !info.symLinkTarget().isEmpty())
        ziel = info.symLinkTarget();
    const QByteArray zielroh = QFile::encodeName(ziel);
    const mode_t rechte = Rechte_fuer_Ersatz(ziel);
    QTemporaryFile temp(QFileInfo(ziel).absolutePath() + QStringLiteral("/.qm-XXXXXX"));
    temp.setAutoRemove(true);
    errno = 0;
    if (!temp.open()) {
        const int nummer = errno;
        if (fehler)
            *fehler = Schreibfehler(QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2"),
                                    pfad, nummer, temp);
        return false;
    }
    errno = 0;
    bool ok = temp.write(bytes) == bytes.size();
    ok = ok && temp.flush() && ::fsync(temp.handle()) == 0 && ::fchmod(temp.handle(), rechte) == 0;
    ok = ok && ::rename(QFile::encodeName(temp.fileName()).constData(), zielroh.constData()) == 0;
    if (!ok) {
        const int nummer = errno;
        if (fehler)
            *fehler = Schreibfehler(QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gespeichert werden: %2"),
                                    pfad, nummer, temp);
        return false;
    }
    temp.setAutoRemove(false);  // it is the target now
    return true;
}

bool bytes_schreiben(const QString &pfad, const QByteArray &bytes, QString *fehler)
{
    if (QFile::encodeName(QFileInfo(pfad).fileName()).size() > Platz_fuer_Zusatz)
        return ueber_kurzen_Namen_schreiben(pfad, bytes, fehler);
    QSaveFile f(pfad);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int nummer = errno;
        if (fehler)
            *fehler = Schreibfehler(QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2"),
                                    pfad, nummer, f);
        return false;
    }
    // commit() in Qt 6.4 overlooks a failing flush of its buffer (a full
    // disk would leave a cut-off file in place of the old one): flush first.
    // The error number is taken at once: Qt keeps none (a failed flush
    // reads "Unknown error"), and cleaning up afterwards may change it.
    errno = 0;
    bool ok = f.write(bytes) == bytes.size();
    ok = ok && f.flush();
    ok = ok && f.commit();
    if (!ok) {
        const int nummer = errno;
        if (fehler)
            *fehler = Schreibfehler(QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gespeichert werden: %2"),
                                    pfad, nummer, f);
        f.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace

mode_t Rechte_fuer_Ersatz(const QString &pfad)
{
    if (struct stat st {}; ::stat(QFile::encodeName(pfad).constData(), &st) == 0)
        return st.st_mode & 0777;
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

namespace Textcodec {

QString cp1252_dekodieren(const char *daten, qsizetype laenge)
{
    QString s(laenge, Qt::Uninitialized);
    auto *d = reinterpret_cast<char16_t *>(s.data());
    const auto *q = reinterpret_cast<const unsigned char *>(daten);
    for (qsizetype i = 0; i < laenge; ++i)
        d[i] = tabelle1252[q[i]];
    return s;
}

QString dekodieren(const QByteArray &daten, Kodierung *erkannt)
{
    if (daten.startsWith(bom)) {
        if (erkannt)
            *erkannt = Kodierung::Utf8MitBom;
        return utf8_dekodieren(daten.constData() + 3, daten.size() - 3);
    }
    switch (utf8_pruefen(daten)) {
    case Utf8Befund::NurAscii:
        if (erkannt)
            *erkannt = Kodierung::Cp1252;
        return QString::fromLatin1(daten);
    case Utf8Befund::Gueltig:
        if (erkannt)
            *erkannt = Kodierung::Utf8;
        return utf8_dekodieren(daten.constData(), daten.size());
    case Utf8Befund::Ungueltig:
        break;
    }
    if (erkannt)
        *erkannt = Kodierung::Cp1252;
    return cp1252_dekodieren(daten.constData(), daten.size());
}

bool cp1252_darstellbar(QStringView text)
{
    const char16_t *s = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (byte1252(s[i]) < 0)
            return false;
    return true;
}

Kodierung passende_Kodierung(QStringView text)
{
    QByteArray b;
    if (!cp1252_bytes(text, b))
        return Kodierung::Utf8MitBom;
    // Bytes that happen to form UTF-8 would be read back as UTF-8.
    return utf8_pruefen(b) == Utf8Befund::Gueltig ? Kodierung::Utf8MitBom : Kodierung::Cp1252;
}

QByteArray kodieren(QStringView text, Kodierung kodierung)
{
    switch (kodierung) {
    case Kodierung::Cp1252: {
        QByteArray b(text.size(), Qt::Uninitialized);
        char *d = b.data();
        const char16_t *s = text.utf16();
        for (qsizetype i = 0, n = text.size(); i < n; ++i) {
            const int c = byte1252(s[i]);
            d[i] = c < 0 ? '?' : static_cast<char>(c);
        }
        return b;
    }
    case Kodierung::Utf8:
        return text.toUtf8();
    case Kodierung::Utf8MitBom:
        return bom + text.toUtf8();
    }
    return {};
}

}  // namespace Textcodec

QString Schreibfehler_Ursache(int fehlernummer, const QString &ersatz)
{
    switch (fehlernummer) {
    case 0:
        // Qt's own text when it has one; "Unknown error" says nothing.
        if (!ersatz.isEmpty() && ersatz != QLatin1String("Unknown error")
            && ersatz != QCoreApplication::translate("QIODevice", "Unknown error"))
            return ersatz;
        return QStringLiteral("Unbekannter Fehler beim Schreiben.");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Der Datentr\u00E4ger ist voll.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung.");
    case EROFS:
        return QStringLiteral("Der Datentr\u00E4ger ist schreibgesch\u00FCtzt.");
    default:
        return qt_error_string(fehlernummer);
    }
}

bool Textdatei_lesen(const QString &pfad, QString &inhalt, Textcodec::Kodierung *kodierung,
                     QString *fehler)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: %2")
                          .arg(anzeigepfad(pfad), f.errorString());
        return false;
    }
    const QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: %2")
                          .arg(anzeigepfad(pfad), f.errorString());
        return false;
    }
    inhalt = Textcodec::dekodieren(daten, kodierung);
    return true;
}

bool Textdatei_schreiben(const QString &pfad, QStringView inhalt, QString *fehler)
{
    return Textdatei_schreiben(pfad, inhalt, Textcodec::passende_Kodierung(inhalt), fehler);
}

bool Textdatei_schreiben(const QString &pfad, QStringView inhalt, Textcodec::Kodierung kodierung,
                         QString *fehler)
{
    using Textcodec::Kodierung;
    if (kodierung == Kodierung::Cp1252) {
        // Only while its bytes cannot be taken for UTF-8 does the file read
        // back as Windows-1252.
        QByteArray bytes;
        if (cp1252_bytes(inhalt, bytes) && utf8_pruefen(bytes) != Utf8Befund::Gueltig)
            return bytes_schreiben(pfad, bytes, fehler);
        kodierung = Kodierung::Utf8MitBom;
    }
    // Without the mark a leading U+FEFF would be taken for one on reading.
    if (kodierung == Kodierung::Utf8 && inhalt.startsWith(QChar(0xFEFF)))
        kodierung = Kodierung::Utf8MitBom;
    return bytes_schreiben(pfad, Textcodec::kodieren(inhalt, kodierung), fehler);
}

bool Textdatei_anhaengen(const QString &pfad, QStringView text, QString *fehler)
{
    using Textcodec::Kodierung;
    const QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink())
        return Textdatei_schreiben(pfad, text, fehler);

    QByteArray alt;
    {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: %2")
                              .arg(anzeigepfad(pfad), f.errorString());
            return false;
        }
        alt = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: %2")
                              .arg(anzeigepfad(pfad), f.errorString());
            return false;
        }
    }

    QByteArray neu;
    bool umschreiben = false;
    const Utf8Befund befund = alt.startsWith(bom) ? Utf8Befund::Gueltig : utf8_pruefen(alt);
    if (befund == Utf8Befund::Gueltig) {
        neu = text.toUtf8();
    } else if (!cp1252_bytes(text, neu)) {
        umschreiben = true;
    } else if (!neu.isEmpty()) {
        // The file is read as Windows-1252 only while its bytes are not UTF-8;
        // an append that would make them so switches the file to UTF-8.
        const Utf8Befund danach =
            befund == Utf8Befund::NurAscii ? utf8_pruefen(neu) : utf8_pruefen(alt + neu);
        umschreiben = danach == Utf8Befund::Gueltig;
    }

    if (umschreiben) {
        QString ganz = Textcodec::dekodieren(alt);
        ganz.append(text);
        return bytes_schreiben(pfad, Textcodec::kodieren(ganz, Kodierung::Utf8MitBom), fehler);
    }
    if (neu.isEmpty())
        return true;

    QFile f(pfad);
    // Unbuffered, so that a failed write leaves nothing behind that a later
    // flush could still add after the file has been cut back.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        const int nummer = errno;
        if (fehler)
            *fehler = Schreibfehler(QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2"),
                                    pfad, nummer, f);
        return false;
    }
    errno = 0;
    const bool ok = f.write(neu) == neu.size();
    if (!ok) {
        const int nummer = errno;
        if (fehler)
            *fehler = Schreibfehler(QStringLiteral("Die Datei \u201E%1\u201C konnte nicht erg\u00E4nzt werden: %2"),
                                    pfad, nummer, f);
        // Take back a partial append so the file is as it was.
        f.resize(alt.size());
        return false;
    }
    return true;
}
