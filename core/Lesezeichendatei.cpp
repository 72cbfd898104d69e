#include "core/Lesezeichendatei.h"

#include "core/Dateioperationen.h"
#include "core/Textcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// Folder levels a bookmark file may open below the base folder.
constexpr qsizetype Tiefe_hoechstens = 64;


const QString Basis = QStringLiteral("Bookmarks\\");

// ------------------------------------------------------------ entities

const QHash<QString, char16_t> &Entitaetsnamen()
{
    static const QHash<QString, char16_t> namen = [] {
        QHash<QString, char16_t> h;
        const auto n = [&h](const char *name, char16_t z) { h.insert(QString::fromLatin1(name), z); };
        n("amp", u'&'), n("lt", u'<'), n("gt", u'>'), n("quot", u'"'), n("apos", u'\'');
        // The upper-case spellings HTML knows for a few of them.
        n("AMP", u'&'), n("LT", u'<'), n("GT", u'>'), n("QUOT", u'"'), n("COPY", 0xA9), n("REG", 0xAE);
        // Latin-1, in code order from U+00A0.
        static const char *const latin1[] = {
            "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy",
            "ordf", "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3",
            "acute", "micro", "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14",
            "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring",
            "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc",
            "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times",
            "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave",
            "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave", "eacute",
            "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve",
            "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc",
            "uuml", "yacute", "thorn", "yuml"};
        for (int i = 0; i < 96; ++i)
            n(latin1[i], static_cast<char16_t>(0xA0 + i));
        // What titles hold most often beyond Latin-1.
        n("euro", 0x20AC), n("ndash", 0x2013), n("mdash", 0x2014), n("lsquo", 0x2018);
        n("rsquo", 0x2019), n("sbquo", 0x201A), n("ldquo", 0x201C), n("rdquo", 0x201D);
        n("bdquo", 0x201E), n("hellip", 0x2026), n("trade", 0x2122), n("bull", 0x2022);
        n("lsaquo", 0x2039), n("rsaquo", 0x203A), n("OElig", 0x0152), n("oelig", 0x0153);
        n("Scaron", 0x0160), n("scaron", 0x0161), n("Yuml", 0x0178), n("dagger", 0x2020);
        n("Dagger", 0x2021), n("permil", 0x2030);
        return h;
    }();
    return namen;
}

inline bool ist_ziffer(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool ist_hexziffer(char16_t c)
{
    return ist_ziffer(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
inline bool ist_buchstabe(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool ist_leer(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

void anhaengen(QString &r, char32_t z)
{
    if (z > 0xFFFF) {
        r += QChar(QChar::highSurrogate(z));
        r += QChar(QChar::lowSurrogate(z));
    } else {
        r += QChar(static_cast<char16_t>(z));
    }
}

// The character a reference at s[amp] ("&...") stands for; `ende` is set
// after it. False when it is none we know: the "&" then stays as text.
bool Entitaet_lesen(QStringView s, qsizetype amp, qsizetype &ende, char32_t &zeichen)
{
    const qsizetype n = s.size();
    qsizetype i = amp + 1;
    if (i < n && s[i] == u'#') {
        ++i;
        const bool hex = i < n && (s[i] == u'x' || s[i] == u'X');
        if (hex)
            ++i;
        const qsizetype anfang = i;
        char32_t wert = 0;
        while (i < n && (hex ? ist_hexziffer(s[i].unicode()) : ist_ziffer(s[i].unicode()))) {
            const char16_t c = s[i].unicode();
            const char32_t ziffer = ist_ziffer(c) ? c - u'0' : (c | 0x20) - u'a' + 10;
            // Saturates: an endless number stays out of range without overflow.
            if (wert <= 0x10FFFF)
                wert = wert * (hex ? 16 : 10) + ziffer;
            ++i;
        }
        if (i == anfang)
            return false;
        if (i < n && s[i] == u';')
            ++i;
        ende = i;
        if (wert == 0 || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
            zeichen = 0xFFFD;
        } else if (wert >= 0x80 && wert <= 0x9F) {
            // What browsers do: these numbers mean the Windows-1252 bytes.
            const char b = static_cast<char>(wert);
            zeichen = Textcodec::cp1252_dekodieren(&b, 1).at(0).unicode();
        } else {
            zeichen = wert;
        }
        return true;
    }
    // Named: only with its ";", so that "?a=1&copy=2" in an address stays.
    const qsizetype anfang = i;
    while (i < n && i - anfang <= 8 && (ist_buchstabe(s[i].unicode()) || ist_ziffer(s[i].unicode())))
        ++i;
    if (i == anfang || i >= n || s[i] != u';')
        return false;
    const auto &namen = Entitaetsnamen();
    const auto it = namen.constFind(s.mid(anfang, i - anfang).toString());
    if (it == namen.constEnd())
        return false;
    zeichen = *it;
    ende = i + 1;
    return true;
}

QString Entitaeten_ersetzen(QStringView s)
{
    qsizetype amp = s.indexOf(u'&');
    if (amp < 0)
        return s.toString();
    QString r;
    r.reserve(s.size());
    qsizetype i = 0;
    while (amp >= 0) {
        r += s.mid(i, amp - i);
        qsizetype ende = 0;
        char32_t z = 0;
        if (Entitaet_lesen(s, amp, ende, z)) {
            anhaengen(r, z);
            i = ende;
        } else {
            r += u'&';
            i = amp + 1;
        }
        amp = s.indexOf(u'&', i);
    }
    r += s.mid(i);
    return r;
}

// Shown text as a browser shows it: control characters as blanks, runs of
// blanks as one, none at either end. A no-break space stays.
QString Text_glaetten(const QString &t)
{
    QString r;
    r.reserve(t.size());
    bool blank = false;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == 0x7F) {
            blank = !r.isEmpty();
            continue;
        }
        if (blank)
            r += u' ';
        blank = false;
        r += c;
    }
    return r;
}

QString Url_glaetten(const QString &t)
{
    // As URL parsers do: tabs and line ends inside vanish, blanks and
    // control characters at either end go.
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            r += c;
    qsizetype a = 0, e = r.size();
    while (a < e && r.at(a).unicode() <= 0x20)
        ++a;
    while (e > a && r.at(e - 1).unicode() <= 0x20)
        --e;
    return r.mid(a, e - a);
}

// A heading as a folder name: cleaned, and never a part that would leave
// its parent or clash with a file of the collection.
QString Ordnername(QStringView roh)
{
    QString name = Text_glaetten(Entitaeten_ersetzen(roh));
    Dateiname_bereinigen(name);
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("_");
    if (Dateiname_reserviert(name))
        name.prepend(u'_');
    return name;
}

// ------------------------------------------------------------ tokens

// One forward pass over the raw text. Every search starts where the last
// one ended; a search that found nothing is remembered, so that a quote or
// comment that never closes costs one scan, not one per tag.
class Leser
{
public:
    explicit Leser(QStringView text) : t(text) {}

    QList<Lesezeichen> lesen();
    std::function<void(int)> fortschritt;

private:
    struct Tag
    {
        QStringView name;
        bool schliessend = false;
        QStringView href;
        bool hatHref = false;
    };

    QStringView t;
    qsizetype pos = 0;
    bool ohne[3] = {false, false, false};  // no more '"', '\'', '>' from here on

    qsizetype suchen(char16_t c, qsizetype ab)
    {
        const int k = c == u'"' ? 0 : c == u'\'' ? 1 : c == u'>' ? 2 : -1;
        if (k >= 0 && ohne[k])
            return -1;
        const qsizetype p = t.indexOf(QChar(c), ab);
        if (p < 0 && k >= 0)
            ohne[k] = true;
        return p;
    }

    // Reads a tag whose "<" is at pos; pos ends after its ">". False for a
    // "<" that opens no tag (it is text then, and pos moves one on).
    bool Tag_lesen(Tag &tag);
    // The text from pos up to the next "<" (or the end); pos ends there.
    QStringView Text_bis_Tag()
    {
        qsizetype e = t.indexOf(u'<', pos);
        if (e < 0)
            e = t.size();
        const QStringView r = t.mid(pos, e - pos);
        pos = e;
        return r;
    }
    // A link's text as it stands, inner tags and all, from pos up to its
    // "</A>" (pos ends after it). Without one it ends where the next entry
    // or list begins (pos ends there, so that entry is read).
    QStringView Linktext();
    // Steps over "</name>" when it comes next.
    void Ende_ueberspringen(QLatin1String name)
    {
        const qsizetype merk = pos;
        Tag tag;
        if (pos < t.size() && Tag_lesen(tag) && tag.schliessend
            && tag.name.compare(name, Qt::CaseInsensitive) == 0)
            return;
        pos = merk;
    }
};

bool Leser::Tag_lesen(Tag &tag)
{
    const qsizetype n = t.size();
    qsizetype i = pos + 1;
    if (i < n && t[i] == u'!') {
        // A comment runs to "-->", a declaration to ">".
        if (t.mid(i, 3) == QStringView(u"!--")) {
            const qsizetype e = t.indexOf(u"-->", i + 3);
            pos = e < 0 ? n : e + 3;
        } else {
            const qsizetype e = suchen(u'>', i);
            pos = e < 0 ? n : e + 1;
        }
        return true;
    }
    if (i < n && t[i] == u'?') {
        const qsizetype e = suchen(u'>', i);
        pos = e < 0 ? n : e + 1;
        return true;
    }
    tag.schliessend = i < n && t[i] == u'/';
    if (tag.schliessend)
        ++i;
    if (i >= n || !ist_buchstabe(t[i].unicode())) {
        pos += 1;
        return false;
    }
    const qsizetype anfang = i;
    while (i < n && (ist_buchstabe(t[i].unicode()) || ist_ziffer(t[i].unicode())))
        ++i;
    tag.name = t.mid(anfang, i - anfang);

    // Attributes in any order and case, quoted either way or not at all.
    while (i < n) {
        const char16_t c = t[i].unicode();
        if (c == u'>') {
            ++i;
            break;
        }
        if (ist_leer(c) || c == u'/') {
            ++i;
            continue;
        }
        const qsizetype nameAnfang = i;
        while (i < n && !ist_leer(t[i].unicode()) && t[i] != u'=' && t[i] != u'>')
            ++i;
        const QStringView aname = t.mid(nameAnfang, i - nameAnfang);
        qsizetype j = i;
        while (j < n && ist_leer(t[j].unicode()))
            ++j;
        if (j >= n || t[j] != u'=')
            continue;  // an attribute without value (FOLDED)
        ++j;
        while (j < n && ist_leer(t[j].unicode()))
            ++j;
        QStringView wert;
        if (j < n && (t[j] == u'"' || t[j] == u'\'')) {
            const qsizetype zu = suchen(t[j].unicode(), j + 1);
            if (zu >= 0) {
                wert = t.mid(j + 1, zu - j - 1);
                i = zu + 1;
            } else {
                // A quote that never closes: the value ends with the tag.
                qsizetype e = suchen(u'>', j + 1);
                if (e < 0)
                    e = n;
                wert = t.mid(j + 1, e - j - 1);
                i = e;
            }
        } else {
            const qsizetype w = j;
            while (j < n && !ist_leer(t[j].unicode()) && t[j] != u'>')
                ++j;
            wert = t.mid(w, j - w);
            i = j;
        }
        if (!tag.hatHref && aname.compare(QLatin1String("HREF"), Qt::CaseInsensitive) == 0) {
            tag.href = wert;
            tag.hatHref = true;
        }
    }
    pos = i;
    return true;
}

QStringView Leser::Linktext()
{
    const qsizetype anfang = pos;
    const qsizetype n = t.size();
    while (pos < n) {
        const qsizetype lt = t.indexOf(u'<', pos);
        if (lt < 0)
            break;
        pos = lt;
        Tag tag;
        if (!Tag_lesen(tag) || tag.name.isEmpty())
            continue;  // a lone "<" or a comment belongs to the text
        const auto ist = [&tag](const char *name) {
            return tag.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (tag.schliessend && ist("A"))
            return t.mid(anfang, lt - anfang);
        if (ist("DT") || ist("DD") || ist("DL") || ist("H3") || (!tag.schliessend && ist("A"))) {
            pos = lt;
            return t.mid(anfang, lt - anfang);
        }
    }
    pos = n;
    return t.mid(anfang);
}

QList<Lesezeichen> Leser::lesen()
{
    QList<Lesezeichen> links;
    // The open lists (<DL>): each the display path of the folder its links
    // go to. A list not opened by a heading (the file's outer one) stays in
    // the folder around it.
    QStringList ebenen;
    QString ueberschrift;  // a heading whose list has not opened yet
    bool ueberschriftOffen = false;
    const auto ordner = [&ebenen]() -> const QString & {
        return ebenen.isEmpty() ? Basis : ebenen.constLast();
    };

    const qsizetype n = t.size();
    int gemeldet = -1;
    while (pos < n) {
        const qsizetype lt = t.indexOf(u'<', pos);
        if (lt < 0)
            break;
        pos = lt;
        if (fortschritt) {
            const int prozent = static_cast<int>(pos * 100 / n);
            if (prozent > gemeldet) {
                gemeldet = prozent;
                fortschritt(prozent);
            }
        }
        Tag tag;
        if (!Tag_lesen(tag) || tag.name.isEmpty())
            continue;
        const auto ist = [&tag](const char *name) {
            return tag.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (ist("DL")) {
            if (tag.schliessend) {
                // Surplus ends never leave the base folder.
                if (!ebenen.isEmpty())
                    ebenen.removeLast();
            } else {
                // Deeper than any folder tree a disk holds, a heading opens no
                // further folder: its links stay in the deepest one (a file
                // of endless nesting must not cost memory with every level).
                QString neu = ueberschriftOffen && ebenen.size() < Tiefe_hoechstens
                                  ? ordner() + ueberschrift + u'\\'
                                  : ordner();
                ebenen << std::move(neu);
                ueberschriftOffen = false;
            }
        } else if (tag.schliessend) {
            continue;
        } else if (ist("H3")) {
            ueberschrift = Ordnername(Text_bis_Tag());
            ueberschriftOffen = true;
            Ende_ueberspringen(QLatin1String("H3"));
        } else if (ist("A") && tag.hatHref) {
            ueberschriftOffen = false;
            Lesezeichen l;
            l.url = Url_glaetten(Entitaeten_ersetzen(tag.href));
            l.titel = Text_glaetten(Entitaeten_ersetzen(Linktext()));
            if (l.titel.isEmpty())
                l.titel = l.url;
            l.zielordner = ordner();
            links << std::move(l);
        }
    }
    return links;
}

}  // namespace

QList<Lesezeichen> Lesezeichen_aus_Text(const QString &text)
{
    return Leser(text).lesen();
}

bool Lesezeichendatei_lesen(const QString &datei, QList<Lesezeichen> &links, QString *fehler,
                            const std::function<void(int)> &fortschritt)
{
    links.clear();
    const QFileInfo info(datei);
    // A pipe or device would block the read or never end.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: Sie ist keine "
                                     "gewöhnliche Datei.")
                          .arg(QDir::toNativeSeparators(datei));
        return false;
    }
    QString text;
    if (!Textdatei_lesen(datei, text, nullptr, fehler))
        return false;
    Leser leser(text);
    leser.fortschritt = fortschritt;
    links = leser.lesen();
    return true;
}
