#pragma once
#include <QByteArray>
#include <QString>

// Builds collections on disk for tests: a collection file, its data folder
// and icon folder, folders and "Links.dat" files with exact bytes.
namespace Sammlungsbau {

// One "Links.dat" line with CR LF, bytes in Windows-1252 where possible.
QByteArray Zeile(const QString &url, const QString &titel, const QString &browser = QStringLiteral("Vorgabe"),
                 const QString &info = QString(), const QString &datum = QStringLiteral("01.02.2003"),
                 const QString &zeit = QStringLiteral("04:05:06"), int symbol = 0,
                 const QString &symbolname = QString());

// Creates "<ordner>/<name>.qkd" with "Hot Tracking" = 1, the data folder and
// "Symbole"; returns the collection file's path.
QString anlegen(const QString &ordner, const QString &name = QStringLiteral("Links"));
// The data folder of a collection file, ending in "/".
QString daten(const QString &qkd);
// Creates a folder below the data folder (relative path with "/").
QString ordner(const QString &qkd, const QString &relativ);
// Writes a folder's "Links.dat".
void links(const QString &ordnerPfad, const QByteArray &inhalt);
QByteArray links_lesen(const QString &ordnerPfad);

}  // namespace Sammlungsbau
