#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Every test process works in a temporary home: HOME and the XDG folders
// point into it, and QStandardPaths runs in test mode, so nothing a test does
// reaches the real home folder. Create one before anything touches paths
// (for example as the first member of the test class).
class Testumgebung
{
public:
    Testumgebung();
    ~Testumgebung();
    QString pfad() const { return m_dir.path(); }
    // A fresh folder below the temporary home.
    QString neuer_Ordner(const QString &name) const;
    // Writes bytes to a file (folders created); returns its path.
    static QString datei_schreiben(const QString &pfad, const QByteArray &inhalt);
    static QByteArray datei_lesen(const QString &pfad);
    // Every entry below a folder, relative, in name order: "/" after
    // folders, "@" and the target after symbolic links, "=" and the bytes
    // (hex) after files. What "left as it was" is compared by.
    static QStringList Bestand(const QString &ordner, const QString &praefix = QString());

private:
    QTemporaryDir m_dir;
};
