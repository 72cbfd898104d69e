#include "core/Cacheliste.h"

#include "core/Dateioperationen.h"
#include "core/Sammlungsschutz.h"
#include "core/Textcodec.h"
#include "platform/basis/Spezialordner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype Kopfgroesse = 4096;

QDateTime Zeitpunkt(const timespec &t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

bool ohne_Steuerzeichen(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The rule of the header, applied to the first bytes of a file.
QString Url_aus_Kopf(QByteArray kopf)
{
    // A full buffer may end inside a line, even inside a character: only
    // whole lines count.
    if (kopf.size() >= Kopfgroesse) {
        const qsizetype ende = kopf.lastIndexOf('\n');
        kopf.truncate(ende < 0 ? 0 : ende);
    }
    if (kopf.isEmpty())
        return {};
    const QStringList zeilen = Textcodec::dekodieren(kopf).split(QLatin1Char('\n'));
    qsizetype i = 0;
    while (i < zeilen.size() && zeilen.at(i).trimmed().isEmpty())
        ++i;
    if (i == zeilen.size())
        return {};
    const QString erste = zeilen.at(i).trimmed();

    if (erste.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0) {
        for (++i; i < zeilen.size(); ++i) {
            const QString zeile = zeilen.at(i).trimmed();
            if (zeile.startsWith(QLatin1Char('[')))
                break;
            const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
            if (gleich < 0 || zeile.left(gleich).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) != 0)
                continue;
            QString wert = zeile.mid(gleich + 1).trimmed();
            if (wert.size() >= 2 && wert.startsWith(QLatin1Char('"')) && wert.endsWith(QLatin1Char('"')))
                wert = wert.mid(1, wert.size() - 2).trimmed();
            // The first URL key wins, as in every INI file of the program.
            return !wert.isEmpty() && ohne_Steuerzeichen(wert) ? wert : QString();
        }
        return {};
    }

    const bool web = erste.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                     || erste.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (!web || !ohne_Steuerzeichen(erste))
        return {};
    if (std::any_of(erste.cbegin(), erste.cend(), [](QChar c) { return c.isSpace(); }))
        return {};
    const QUrl url(erste, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? erste : QString();
}

// The URL the file names, or "". The file is opened without following a
// link and without waiting on a FIFO, and only when it is still the regular
// file that was looked at; O_NOATIME keeps the access time the list shows.
QString eigene_Url(const QByteArray &pfad, const struct stat &gesehen)
{
    if (gesehen.st_size <= 0)
        return {};
    const int fd = ::open(pfad.constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOATIME);
    if (fd < 0)
        return {};
    QByteArray kopf;
    struct stat offen;
    if (::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) && offen.st_dev == gesehen.st_dev
        && offen.st_ino == gesehen.st_ino) {
        kopf.resize(Kopfgroesse);
        qsizetype gelesen = 0;
        while (gelesen < Kopfgroesse) {
            const ssize_t n = ::read(fd, kopf.data() + gelesen, static_cast<size_t>(Kopfgroesse - gelesen));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            gelesen += n;
        }
        kopf.truncate(gelesen);
    }
    ::close(fd);
    return Url_aus_Kopf(std::move(kopf));
}

struct Knoten
{
    dev_t geraet;
    ino_t nummer;
    bool operator==(const Knoten &) const = default;
};

size_t qHash(const Knoten &k, size_t seed = 0)
{
    return qHashMulti(seed, quint64(k.geraet), quint64(k.nummer));
}

// Hears of a path, its bytes for the system calls and what lstat said.
using Fund = std::function<void(const QString &, const QByteArray &, const struct stat &)>;

// Depth first, names in code-point order; `fund` hears of every entry that
// is not a folder. Only real folders are entered, so no link can lead out;
// a folder seen before (a bind mount of an ancestor) is not entered twice.
void durchlaufen(const QString &ordner, QSet<Knoten> &besucht,
                 const Fund &fund)
{
    QStringList namen;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        namen << it.fileName();
    }
    std::sort(namen.begin(), namen.end());
    for (const QString &name : namen) {
        const QString pfad = ordner.endsWith(QLatin1Char('/')) ? ordner + name : ordner + QLatin1Char('/') + name;
        const QByteArray roh = QFile::encodeName(pfad);
        struct stat st;
        if (::lstat(roh.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            const Knoten k{st.st_dev, st.st_ino};
            if (besucht.contains(k))
                continue;
            besucht.insert(k);
            durchlaufen(pfad, besucht, fund);
        } else {
            fund(pfad, roh, st);
        }
    }
}

// Walks the folder (a link to the real folder is fine) unless it is unset,
// relative or no folder.
void Ordner_durchlaufen(const QString &ordner,
                        const Fund &fund)
{
    if (ordner.isEmpty() || QDir::isRelativePath(ordner))
        return;
    QString start = ordner;
    while (start.size() > 1 && start.endsWith(QLatin1Char('/')))
        start.chop(1);
    struct stat st;
    if (::stat(QFile::encodeName(start).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    QSet<Knoten> besucht{Knoten{st.st_dev, st.st_ino}};
    durchlaufen(start, besucht, fund);
}

Cacheloeschung abgelehnt(const QString &grund)
{
    Cacheloeschung r;
    r.abgelehnt = grund;
    return r;
}

// "" when the folder may have entries deleted, else why not.
QString Ordner_pruefen(const QString &ordner, const QString &Sammlungspfad)
{
    const QString gezeigt = QDir::toNativeSeparators(ordner);
    if (ordner.trimmed().isEmpty())
        return QStringLiteral("Es ist kein Ordner eingestellt, in dem Einträge gelöscht werden könnten.");
    if (ordner != ordner.trimmed())
        return QStringLiteral("Der Ordner \"%1\" beginnt oder endet mit Leerzeichen; "
                              "darin wird nichts gelöscht.")
            .arg(gezeigt);
    if (QDir::isRelativePath(ordner))
        return QStringLiteral("Der Ordner \"%1\" ist kein vollständiger Pfad; darin wird nichts gelöscht.")
            .arg(gezeigt);
    if (!QFileInfo(ordner).isDir())
        return QStringLiteral("\"%1\" ist kein vorhandener Ordner.").arg(gezeigt);
    if (!Spezialordner::darf_geleert_werden(ordner))
        return QStringLiteral("Der Ordner \"%1\" ist das Stammverzeichnis, der persönliche Ordner "
                              "oder enthält ihn; darin wird nichts gelöscht.")
            .arg(gezeigt);
    if (beruehrt_Sammlung(ordner, Sammlungspfad))
        return QStringLiteral("Der Ordner \"%1\" gehört zur geöffneten Linkdatenbank "
                              "oder enthält sie; darin wird nichts gelöscht.")
            .arg(gezeigt);
    return {};
}

enum class Ausgang { Geloescht, Nicht, Fort };

Ausgang Eintrag_loeschen(const QString &wurzel, const QString &datei)
{
    if (datei.isEmpty() || QDir::isRelativePath(datei))
        return Ausgang::Nicht;
    const QFileInfo info(datei);
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return Ausgang::Nicht;
    // The holding folder as the file system resolves it: ".." and links on
    // the way are taken where they lead, the entry itself is not.
    const QString halter = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (halter.isEmpty())
        return QFileInfo(info.absolutePath()).exists() ? Ausgang::Nicht : Ausgang::Fort;
    if (halter != wurzel && !halter.startsWith(wurzel + QLatin1Char('/')))
        return Ausgang::Nicht;
    const QString echt = halter + QLatin1Char('/') + name;
    struct stat st;
    if (::lstat(QFile::encodeName(echt).constData(), &st) != 0)
        return errno == ENOENT ? Ausgang::Fort : Ausgang::Nicht;
    if (S_ISLNK(st.st_mode))
        return QFile::remove(echt) ? Ausgang::Geloescht : Ausgang::Nicht;
    if (S_ISREG(st.st_mode))
        return Datei_loeschen(echt) ? Ausgang::Geloescht : Ausgang::Nicht;
    return Ausgang::Nicht;
}

}  // namespace

QList<Cacheeintrag> Cache_einlesen(const QString &ordner)
{
    QList<Cacheeintrag> liste;
    Ordner_durchlaufen(ordner, [&liste](const QString &pfad, const QByteArray &roh, const struct stat &st) {
        if (!S_ISREG(st.st_mode))
            return;
        Cacheeintrag e;
        e.datei = pfad;
        e.zugriff = Zeitpunkt(st.st_atim);
        e.aenderung = Zeitpunkt(st.st_mtim);
        e.url = eigene_Url(roh, st);
        if (e.url.isEmpty())
            e.url = QUrl::fromLocalFile(pfad).toString();
        liste << std::move(e);
    });
    return liste;
}

Cacheloeschung Cache_loeschen(const QString &ordner, const QStringList &dateien, const QString &Sammlungspfad)
{
    const QString grund = Ordner_pruefen(ordner, Sammlungspfad);
    if (!grund.isEmpty())
        return abgelehnt(grund);
    const QString wurzel = QFileInfo(ordner).canonicalFilePath();
    if (wurzel.isEmpty())
        return abgelehnt(QStringLiteral("\"%1\" ist kein vorhandener Ordner.").arg(QDir::toNativeSeparators(ordner)));

    Cacheloeschung r;
    for (const QString &datei : dateien) {
        switch (Eintrag_loeschen(wurzel, datei)) {
        case Ausgang::Geloescht:
            ++r.geloescht;
            break;
        case Ausgang::Nicht:
            r.nicht_geloescht << datei;
            break;
        case Ausgang::Fort:
            break;
        }
    }
    return r;
}

Cacheloeschung Cache_leeren(const QString &ordner, const QString &Sammlungspfad)
{
    const QString grund = Ordner_pruefen(ordner, Sammlungspfad);
    if (!grund.isEmpty())
        return abgelehnt(grund);
    QStringList dateien;
    Ordner_durchlaufen(ordner, [&dateien](const QString &pfad, const QByteArray &, const struct stat &st) {
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
            dateien << pfad;
    });
    return Cache_loeschen(ordner, dateien, Sammlungspfad);
}
