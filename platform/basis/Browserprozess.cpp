#include "platform/basis/Browserprozess.h"

#include "platform/basis/Browserarten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <unistd.h>

namespace Browserprozess {

namespace {

QString Pfad(const QString &proc, qint64 pid, const char *datei)
{
    return proc + QLatin1Char('/') + QString::number(pid) + QLatin1Char('/') + QLatin1String(datei);
}

QByteArray Lesen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Arguments and environment fill a few pages at most.
    return f.read(1 << 20);
}

// A symbolic link's target, however long.
QByteArray Verweisziel(const QString &pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    for (qsizetype groesse = 512; groesse <= (1 << 20); groesse *= 4) {
        QByteArray ziel(groesse, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), ziel.data(), size_t(ziel.size()));
        if (n < 0)
            return {};
        if (n < groesse)
            return ziel.left(n);
    }
    return {};
}

// /proc/PID/stat: the name in parentheses may hold blanks and parentheses
// itself, so the fields are counted after the last ')'. The state is the
// third field, the start time (clock ticks after boot) the 22nd.
struct Stat
{
    QString name;
    char zustand = 0;
    qint64 start = -1;
};

std::optional<Stat> Stat_lesen(const QString &proc, qint64 pid)
{
    const QByteArray roh = Lesen(Pfad(proc, pid, "stat"));
    const qsizetype auf = roh.indexOf('('), zu = roh.lastIndexOf(')');
    if (auf < 0 || zu < auf)
        return std::nullopt;
    const QList<QByteArray> felder = roh.mid(zu + 1).simplified().split(' ');
    if (felder.size() < 20 || felder.at(0).size() != 1)
        return std::nullopt;
    bool ok = false;
    const qint64 start = felder.at(19).toLongLong(&ok);
    if (!ok || start < 0)
        return std::nullopt;
    return Stat{QString::fromLocal8Bit(roh.mid(auf + 1, zu - auf - 1)), felder.at(0).at(0), start};
}

// The display a DISPLAY value names, less the screen (":0.0" is ":0").
QByteArray Anzeige(QByteArray wert)
{
    const qsizetype doppelpunkt = wert.lastIndexOf(':');
    const qsizetype punkt = wert.lastIndexOf('.');
    if (doppelpunkt >= 0 && punkt > doppelpunkt)
        wert.truncate(punkt);
    if (wert.startsWith("unix:"))
        wert.remove(0, 4);
    return wert;
}

bool Kopflos(const QStringList &argumente)
{
    for (const QString &a : argumente)
        for (const QString &wort : a.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (wort == QLatin1String("--headless") || wort == QLatin1String("-headless")
                || wort.startsWith(QLatin1String("--headless=")))
                return true;
    return false;
}

bool Programm_der_Familie(const QString &proc, qint64 pid, const QString &name, const QStringList &argumente,
                          const QString &familie)
{
    const QString programm = Programm(argumente);
    const QString datei = QFileInfo(QFile::decodeName(Verweisziel(Pfad(proc, pid, "exe")))).fileName();
    for (const Browserart &a : Browserarten::der_Familie(familie))
        for (const QString &p : a.programme)
            // The kernel keeps fifteen characters of the name.
            if (p == programm || p == datei || p.left(15) == name)
                return true;
    return false;
}

} // namespace

QStringList Argumente(const QString &proc, qint64 pid)
{
    if (pid <= 0)
        return {};
    const QByteArray roh = Lesen(Pfad(proc, pid, "cmdline"));
    QStringList l;
    for (const QByteArray &a : roh.split('\0'))
        l << QString::fromLocal8Bit(a);
    // A rewritten command line may be padded with more than one NUL.
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString Programm(const QStringList &argumente)
{
    QString erstes = argumente.value(0);
    if (argumente.size() == 1)
        erstes = erstes.section(QLatin1Char(' '), 0, 0);
    return QFileInfo(erstes).fileName();
}

Profilwahl deuten(const QStringList &argumente)
{
    Profilwahl w;
    // Chromium rewrites its command line into one field joined by spaces.
    if (argumente.size() == 1) {
        const QString &z = argumente.first();
        const QString schalter = QStringLiteral(" --user-data-dir=");
        const qsizetype i = z.indexOf(schalter);
        if (i >= 0) {
            const qsizetype von = i + schalter.size();
            const qsizetype bis = z.indexOf(QLatin1String(" --"), von);
            w.datenordner = z.mid(von, bis < 0 ? -1 : bis - von).trimmed();
            w.datenordner_mehrdeutig = w.datenordner.contains(QLatin1Char(' '));
        }
        return w;
    }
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

QString Datenordner_aus_Dateien(const QString &proc, qint64 pid)
{
    if (pid <= 0)
        return {};
    // Each folder above an open file is asked once whether it holds
    // "Local State"; the folder most files lie in wins, a tie is no answer.
    QHash<QString, bool> ist_Datenordner;
    QHash<QString, int> stimmen;
    const QDir fd(Pfad(proc, pid, "fd"));
    for (const QString &eintrag : fd.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString ziel = QFile::decodeName(Verweisziel(fd.filePath(eintrag)));
        if (!ziel.startsWith(QLatin1Char('/')))
            continue;  // a socket, a pipe
        for (QString ordner = QFileInfo(ziel).path(); ordner.size() > 1; ordner = QFileInfo(ordner).path()) {
            auto it = ist_Datenordner.find(ordner);
            if (it == ist_Datenordner.end())
                it = ist_Datenordner.insert(ordner, QFileInfo(ordner + QStringLiteral("/Local State")).isFile());
            if (*it) {
                ++stimmen[ordner];
                break;
            }
        }
    }
    QString bester;
    int beste = 0;
    bool gleich = false;
    for (auto it = stimmen.cbegin(); it != stimmen.cend(); ++it) {
        if (it.value() > beste) {
            bester = it.key();
            beste = it.value();
            gleich = false;
        } else if (it.value() == beste) {
            gleich = true;
        }
    }
    return gleich ? QString() : bester;
}

Profilwahl Profilwahl_von(const QString &proc, qint64 pid)
{
    const QStringList argumente = Argumente(proc, pid);
    Profilwahl w = deuten(argumente);
    // A relative path in a browser's arguments is relative to where it was
    // started.
    const QDir start(QFile::decodeName(Verweisziel(Pfad(proc, pid, "cwd"))));
    for (QString *pfad : {&w.profilpfad, &w.datenordner})
        if (!pfad->isEmpty() && QDir::isRelativePath(*pfad) && pid > 0)
            *pfad = start.absoluteFilePath(*pfad);
    // Only a browser process itself: its helpers carry "--type=".
    bool chromium = !argumente.join(QLatin1Char(' ')).contains(QLatin1String(" --type="));
    bool programm = false;
    for (const Browserart &a : Browserarten::der_Familie(QStringLiteral("Chromium")))
        programm = programm || a.programme.contains(Programm(argumente));
    chromium = chromium && programm;
    if (!chromium || (!w.datenordner.isEmpty() && !w.datenordner_mehrdeutig))
        return w;
    if (const QString d = Datenordner_aus_Dateien(proc, pid); !d.isEmpty()) {
        w.datenordner = d;
        w.datenordner_mehrdeutig = false;
    } else if (w.datenordner_mehrdeutig) {
        // The longest start of the words that is a data folder.
        QString gefunden;
        for (qsizetype i = w.datenordner.size(); i > 0; i = w.datenordner.lastIndexOf(QLatin1Char(' '), i - 1)) {
            const QString kandidat = w.datenordner.left(i);
            if (QFileInfo(kandidat + QStringLiteral("/Local State")).isFile()) {
                gefunden = kandidat;
                break;
            }
        }
        w.datenordner = gefunden;
        w.datenordner_mehrdeutig = false;
    }
    return w;
}

qint64 Sperrprozess(const QString &sperre)
{
    const QString z = QFile::decodeName(Verweisziel(sperre));
    if (z.isEmpty())
        return 0;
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

bool Browser_hier(const QString &proc, qint64 pid, const QString &familie)
{
    if (pid <= 0)
        return false;
    const auto stat = Stat_lesen(proc, pid);
    if (!stat || stat->zustand == 'Z' || stat->zustand == 'X')
        return false;
    const QStringList argumente = Argumente(proc, pid);
    if (!Programm_der_Familie(proc, pid, stat->name, argumente, familie) || Kopflos(argumente))
        return false;
    // An unreadable environment is another user's process, or gone.
    QFile f(Pfad(proc, pid, "environ"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray display, wayland;
    for (const QByteArray &v : f.read(1 << 20).split('\0')) {
        if (v.startsWith("DISPLAY="))
            display = Anzeige(v.mid(8));
        else if (v.startsWith("WAYLAND_DISPLAY="))
            wayland = v.mid(16);
        else if (v == "MOZ_HEADLESS=1")
            return false;
    }
    const QByteArray unser_display = Anzeige(qgetenv("DISPLAY")), unser_wayland = qgetenv("WAYLAND_DISPLAY");
    if (unser_display.isEmpty() && unser_wayland.isEmpty())
        return display.isEmpty() && wayland.isEmpty();
    return (!unser_display.isEmpty() && display == unser_display)
        || (!unser_wayland.isEmpty() && wayland == unser_wayland);
}

std::optional<qint64> Startzeit(const QString &proc, qint64 pid)
{
    const auto stat = Stat_lesen(proc, pid);
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (!stat || hz <= 0)
        return std::nullopt;
    qint64 boot = -1;
    for (const QByteArray &zeile : Lesen(proc + QStringLiteral("/stat")).split('\n'))
        if (zeile.startsWith("btime "))
            boot = zeile.mid(6).trimmed().toLongLong();
    if (boot <= 0)
        return std::nullopt;
    // The boot time is cut to whole seconds: a second more keeps the start
    // from seeming earlier than it was, so a file written just before it
    // never passes for one written after.
    return (boot + 1) * 1000 + stat->start * 1000 / hz;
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
