#include "platform/basis/Browserprozess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace Browserprozess {

QStringList Argumente(const QString &proc, qint64 pid)
{
    if (pid <= 0)
        return {};
    QFile f(proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The arguments of a long command line fill a few pages at most.
    const QByteArray roh = f.read(1 << 20);
    QStringList l;
    for (const QByteArray &a : roh.split('\0'))
        l << QString::fromLocal8Bit(a);
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

Profilwahl deuten(const QStringList &argumente)
{
    Profilwahl w;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        const QString naechstes = i + 1 < argumente.size() ? argumente.at(i + 1) : QString();
        // Mozilla takes one or two dashes, and "=" or a separate value.
        QString name = a;
        if (name.startsWith(QLatin1String("--")))
            name.remove(0, 1);
        const QString wert = name.contains(QLatin1Char('=')) ? name.section(QLatin1Char('='), 1) : naechstes;
        name = name.section(QLatin1Char('='), 0, 0);
        if (name.compare(QLatin1String("-profile"), Qt::CaseInsensitive) == 0 && !wert.isEmpty())
            w.profilpfad = wert;
        else if (name.compare(QLatin1String("-P"), Qt::CaseInsensitive) == 0 && !wert.isEmpty() && !wert.startsWith(QLatin1Char('-')))
            w.profilname = wert;
        else if (a.startsWith(QLatin1String("--user-data-dir=")))
            w.datenordner = a.section(QLatin1Char('='), 1);
    }
    return w;
}

qint64 Sperrprozess(const QString &sperre)
{
    const QByteArray pfad = QFile::encodeName(sperre);
    char ziel[512];
    const ssize_t n = ::readlink(pfad.constData(), ziel, sizeof ziel - 1);
    if (n <= 0)
        return 0;
    const QString z = QString::fromLocal8Bit(ziel, n);
    // The number after the last "+" (Firefox), ":" (older Firefox) or "-".
    qsizetype stelle = -1;
    for (QChar c : {QLatin1Char('+'), QLatin1Char(':'), QLatin1Char('-')})
        stelle = std::max(stelle, z.lastIndexOf(c));
    bool ok = false;
    const qint64 pid = z.mid(stelle + 1).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool lebt(const QString &proc, qint64 pid)
{
    return pid > 0 && QFileInfo(proc + QLatin1Char('/') + QString::number(pid)).isDir();
}

QList<qint64> eigene(const QString &proc)
{
    QList<qint64> l;
    const QDir dir(proc);
    for (const QFileInfo &i : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = i.fileName().toLongLong(&ok);
        if (ok && pid > 0 && i.ownerId() == ::getuid())
            l << pid;
    }
    return l;
}

} // namespace Browserprozess
