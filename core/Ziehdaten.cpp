#include "core/Ziehdaten.h"

#include <QMimeData>
#include <QUrl>
#include <QStringDecoder>

namespace {

const QString moz_url = QStringLiteral("text/x-moz-url");
const QString uri_liste = QStringLiteral("text/uri-list");
const QString netscape_url = QStringLiteral("_NETSCAPE_URL");
const QString klartext = QStringLiteral("text/plain");

// Nothing of a drop may bring line breaks or other control characters into
// a record of the collection.
QString ohne_Steuerzeichen(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != 0x7F)
            s += c;
    }
    return s.trimmed();
}

// text/x-moz-url is UTF-16, little endian unless a byte-order mark says
// otherwise. Some programs offer it in UTF-8: text that holds no zero byte
// cannot be UTF-16 of an address.
QString moz_Text(const QByteArray &daten)
{
    if (daten.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(daten.mid(2));
    if (daten.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(daten.mid(2));
    if (!daten.contains('\0'))
        return QString::fromUtf8(daten);
    return QStringDecoder(QStringConverter::Utf16LE).decode(daten);
}

// "address\ntitle" (further pairs for further links are ignored).
Gezogener_Link Adresse_und_Titel(const QString &text)
{
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    Gezogener_Link link;
    link.url = ohne_Steuerzeichen(zeilen.value(0));
    if (!link.url.isEmpty())
        link.titel = ohne_Steuerzeichen(zeilen.value(1));
    return link;
}

// The first line that holds anything but blanks (and, for a URI list, is
// no comment).
QString erste_Zeile(const QString &text, bool kommentare_ueberspringen)
{
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    for (const QString &roh : zeilen) {
        const QString z = ohne_Steuerzeichen(roh);
        if (z.isEmpty() || (kommentare_ueberspringen && z.startsWith(QLatin1Char('#'))))
            continue;
        return z;
    }
    return {};
}

} // namespace

QStringList Link_Mimetypen()
{
    return {moz_url, uri_liste, netscape_url, klartext};
}

Gezogener_Link Link_aus_Ziehdaten(const QMimeData *daten)
{
    if (!daten)
        return {};
    // The richest flavour first: only x-moz-url and _NETSCAPE_URL carry a
    // title. A flavour without an address gives way to the next one.
    if (daten->hasFormat(moz_url)) {
        const Gezogener_Link link = Adresse_und_Titel(moz_Text(daten->data(moz_url)));
        if (!link.url.isEmpty())
            return link;
    }
    if (daten->hasFormat(netscape_url)) {
        const Gezogener_Link link = Adresse_und_Titel(QString::fromUtf8(daten->data(netscape_url)));
        if (!link.url.isEmpty())
            return link;
    }
    if (daten->hasFormat(uri_liste)) {
        // QMimeData::urls() would keep comment lines as addresses.
        Gezogener_Link link;
        link.url = erste_Zeile(QString::fromUtf8(daten->data(uri_liste)), true);
        if (!link.url.isEmpty())
            return link;
    }
    if (daten->hasFormat(klartext)) {
        Gezogener_Link link;
        link.url = erste_Zeile(daten->text(), false);
        return link;
    }
    return {};
}

bool ist_Linkdrop(const QMimeData *daten)
{
    const QString url = Link_aus_Ziehdaten(daten).url;
    if (url.isEmpty() || url.contains(QLatin1Char(' ')))
        return false;
    // A web address, not a paragraph of text or a file from the file
    // manager: a web scheme with a host, or a bare "www." address.
    const QUrl adresse(url);
    const QString schema = adresse.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https")
        || schema == QLatin1String("ftp"))
        return !adresse.host().isEmpty();
    return adresse.scheme().isEmpty() && url.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
           && url.size() > 4;
}
