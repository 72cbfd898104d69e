/*
 * Writes collection files, folders and "Links.dat" files for tests, with exact bytes. Zeile builds
 * one line of a "Links.dat" and turns it into bytes through cp1252. anlegen creates the collection
 * file together with its data folder and icon folder. daten and ordner derive folder paths from
 * the collection file's path. links and links_lesen write and read a folder's "Links.dat".
 */
#include "Sammlungsbau.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Sammlungsbau {

// Characters below U+0100 become their own byte value, and U+20AC (the euro sign) becomes its
// Windows-1252 byte. Every other character becomes '?', one byte per character.
static QByteArray cp1252(const QString &s)
{
    QByteArray b;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u < 0x100)
            b.append(char(u));
        else if (u == 0x20AC)
            b.append('\x80');
        else
            b.append('?');
    }
    return b;
}

QByteArray Zeile(const QString &url, const QString &titel, const QString &browser,
                 const QString &info, const QString &datum, const QString &zeit, int symbol,
                 const QString &symbolname)
{
    const QString z = QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",\"%6\",%7,\"%8\"\r\n")
                          .arg(url, titel, browser, info, datum, zeit)
                          .arg(symbol)
                          .arg(symbolname);
    return cp1252(z);
}

QString anlegen(const QString &ordner, const QString &name)
{
    // The folder must exist before the file can be opened. If the open fails, nothing is written
    // and the path is still returned.
    QDir().mkpath(ordner);
    const QString qkd = ordner + QLatin1Char('/') + name + QStringLiteral(".qkd");
    QFile f(qkd);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("[Ordner Einstellungen]\r\nHot Tracking=1\r\n");
    // The data folder takes the collection file's name without ".qkd", and "Symbole" sits beside
    // it.
    QDir().mkpath(ordner + QLatin1Char('/') + name);
    QDir().mkpath(ordner + QStringLiteral("/Symbole"));
    return qkd;
}

QString daten(const QString &qkd)
{
    // Drops the four characters of ".qkd": "/t/Links.qkd" becomes "/t/Links/".
    return qkd.left(qkd.size() - 4) + QLatin1Char('/');
}

QString ordner(const QString &qkd, const QString &relativ)
{
    const QString p = daten(qkd) + relativ;
    QDir().mkpath(p);
    // A relative path already ending in "/" gets no second one. An empty relative path gives the
    // data folder itself.
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

void links(const QString &ordnerPfad, const QByteArray &inhalt)
{
    QDir().mkpath(ordnerPfad);
    QFile f(QDir(ordnerPfad).filePath(QStringLiteral("Links.dat")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhalt);
}

QByteArray links_lesen(const QString &ordnerPfad)
{
    QFile f(QDir(ordnerPfad).filePath(QStringLiteral("Links.dat")));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<fehlt>");
    return f.readAll();
}

}  // namespace Sammlungsbau
