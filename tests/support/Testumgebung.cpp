/*
 * Sets up a throwaway home for a test process and reads and writes files within it. The
 * constructor points HOME and the XDG variables into the QTemporaryDir and switches QStandardPaths
 * to test mode, so the order matters: an object must exist before paths are looked up.
 * QTemporaryDir removes the folder when the object goes. The static helpers write and read files
 * and list a folder tree for comparison.
 */
#include "Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

Testumgebung::Testumgebung()
{
    const QString home = m_dir.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    // The runtime folder is restricted to the owner because QStandardPaths expects it to be
    // private.
    qputenv("XDG_RUNTIME_DIR", (m_dir.path() + QStringLiteral("/run")).toLocal8Bit());
    QDir().mkpath(m_dir.path() + QStringLiteral("/run"));
    QFile::setPermissions(m_dir.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QStandardPaths::setTestModeEnabled(true);
}

Testumgebung::~Testumgebung() = default;

QString Testumgebung::neuer_Ordner(const QString &name) const
{
    const QString p = m_dir.path() + QLatin1Char('/') + name;
    // An existing folder keeps its contents. The path is returned either way.
    QDir().mkpath(p);
    return p;
}

QString Testumgebung::datei_schreiben(const QString &pfad, const QByteArray &inhalt)
{
    // Parent folders are created first. If the open fails, nothing is written and the path is
    // still returned.
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhalt);
    return pfad;
}

QByteArray Testumgebung::datei_lesen(const QString &pfad)
{
    QFile f(pfad);
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList Testumgebung::Bestand(const QString &ordner, const QString &praefix)
{
    QStringList l;
    // Hidden is included so dot-files count. Sorting by name makes two listings compare in a fixed
    // order.
    const QFileInfoList e = QDir(ordner).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &i : e) {
        const QString name = praefix + i.fileName();
        // Symbolic links are checked before folders, so a link to a folder is listed with its
        // target and not entered. A folder "a" holding file "b" with bytes "hi" gives "a/" and
        // "a/b=6869".
        if (i.isSymLink())
            l << name + QLatin1Char('@') + i.symLinkTarget();
        else if (i.isDir())
            l << name + QLatin1Char('/') << Bestand(i.filePath(), name + QLatin1Char('/'));
        else
            l << name + QLatin1Char('=') + QString::fromLatin1(datei_lesen(i.filePath()).toHex());
    }
    return l;
}
