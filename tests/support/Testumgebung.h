#pragma once
#include <QString>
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

private:
    QTemporaryDir m_dir;
};
