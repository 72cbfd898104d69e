#include "platform/basis/Papierkorb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString bereinigter_Pfad(const QString &pfad)
{
    // "ordner/" and "ordner" are the same folder; Qt names the trash entry
    // after the last part, which must not be empty.
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

bool existiert(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

// Qt looks for the home trash in the generic data folder and, when it cannot
// make "Trash" there, moves the file into "./files" of the current folder
// while reporting success. Make sure the home trash can exist before asking.
bool heimpapierkorb_bereit()
{
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (daten.isEmpty() || !QDir().mkpath(daten))
        return false;
    const QFileInfo trash(daten + QStringLiteral("/Trash"));
    if (trash.exists() || trash.isSymLink())
        return trash.isDir();
    if (!QDir(daten).mkdir(QStringLiteral("Trash")))
        return false;
    // the freedesktop trash rules want it private to the user
    QFile::setPermissions(trash.filePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString freier_Name(const QDir &ablage, const QString &name, int &zaehler)
{
    QString kandidat = name;
    while (existiert(ablage.filePath(kandidat)))
        kandidat = name + QLatin1Char('.') + QString::number(++zaehler);
    return kandidat;
}

} // namespace

bool LinuxPapierkorb::wegwerfen(const QString &pfad)
{
    if (pfad.isEmpty())
        return false;
    const QString quelle = bereinigter_Pfad(pfad);
    if (quelle == QLatin1String("/") || !existiert(quelle))
        return false;
    if (!heimpapierkorb_bereit())
        return false;

    QFile datei(quelle);
    if (!datei.moveToTrash())
        return false;

    // Should Qt still have fallen back to a relative folder, put the entry
    // back where it was and report the failure.
    const QString ziel = datei.fileName();
    if (QFileInfo(ziel).isRelative() || !existiert(ziel)) {
        if (existiert(ziel))
            QFile::rename(ziel, quelle);
        return false;
    }
    return !existiert(quelle);
}

FakePapierkorb::FakePapierkorb(const QString &ablage)
    : m_ablage(ablage)
{
}

bool FakePapierkorb::wegwerfen(const QString &pfad)
{
    weggeworfen.append(pfad);
    if (scheitern)
        return false;
    if (m_ablage.isEmpty())
        return true;

    const QString quelle = bereinigter_Pfad(pfad);
    if (!existiert(quelle))
        return false;
    QDir ablage(m_ablage);
    if (!ablage.exists() && !QDir().mkpath(m_ablage))
        return false;
    const QString name = freier_Name(ablage, QFileInfo(quelle).fileName(), m_zaehler);
    return QDir().rename(quelle, ablage.filePath(name));
}
