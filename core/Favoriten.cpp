#include "core/Favoriten.h"

#include "core/Dateioperationen.h"
#include "core/IniDatei.h"
#include "core/LinksDat.h"
#include "core/Linksuche.h"
#include "core/Sammlungsschutz.h"
#include "core/Textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Anzeigewurzel = QStringLiteral("Bookmarks\\");
const QString Endung = QStringLiteral(".url");

constexpr qint64 Groesste_Verknuepfung = 1 << 20;

enum class Art { fehlt, Datei, Ordner, anderes };

// lstat: a symbolic link is "anderes", never what it points to.
Art Art_von(const QByteArray &pfad)
{
    struct stat st;
    if (::lstat(pfad.constData(), &st) != 0)
        return Art::fehlt;
    if (S_ISREG(st.st_mode))
        return Art::Datei;
    if (S_ISDIR(st.st_mode))
        return Art::Ordner;
    return Art::anderes;
}

// A folder name from outside that becomes a part of a path in the
// collection or in the export folder: cleaned, and the names the
// collection keeps for itself get a "_" in front.
QString Ordnername_bereinigt(QString name)
{
    Dateiname_bereinigen(name);
    if (Dateiname_reserviert(name))
        name.prepend(QLatin1Char('_'));
    return name;
}

bool Namensfolge(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void Ordner_lesen(const QString &ordner, const QString &anzeige, QList<Favorit> &ziel,
                  const std::function<bool()> &abbrechen)
{
    if (abbrechen && abbrechen())
        return;
    const QStringList namen =
        QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Unsorted);
    QStringList dateien, unterordner;
    for (const QString &n : namen) {
        const Art a = Art_von(QFile::encodeName(ordner + n));
        // Listed as "*.url" lists them (any case), taken only where ".url"
        // stands in that case: an upper-case "X.URL" gives no row.
        if (a == Art::Datei && n.size() >= Endung.size() && n.endsWith(Endung, Qt::CaseInsensitive)
            && n.contains(Endung, Qt::CaseSensitive))
            dateien << n;
        else if (a == Art::Ordner)
            unterordner << n;
    }
    std::sort(dateien.begin(), dateien.end(), Namensfolge);
    std::sort(unterordner.begin(), unterordner.end(), Namensfolge);
    for (const QString &n : std::as_const(dateien)) {
        Favorit f;
        // The name is what stands before the first ".url".
        f.titel = n.left(n.indexOf(Endung, 0, Qt::CaseSensitive));
        // A shortcut is a few hundred bytes; a huge file of that name is not
        // read into memory.
        if (QFileInfo(ordner + n).size() <= Groesste_Verknuepfung)
            f.url = INI_lesen(ordner + n, QStringLiteral("InternetShortcut"), QStringLiteral("URL"));
        f.zielordner = anzeige;
        ziel << std::move(f);
    }
    for (const QString &n : std::as_const(unterordner))
        Ordner_lesen(ordner + n + QLatin1Char('/'), anzeige + Ordnername_bereinigt(n) + QLatin1Char('\\'),
                     ziel, abbrechen);
}

// ---- export ----------------------------------------------------------------

qsizetype Utf8_Laenge(QStringView s)
{
    return s.toUtf8().size();
}

// Room for the name before ".url" in a 255-byte file name.
constexpr qsizetype Namensgrenze = 251;

bool liegt_in(const QString &kanonisch, const QString &wurzel)
{
    return kanonisch == wurzel || kanonisch.startsWith(wurzel.endsWith(QLatin1Char('/')) ? wurzel : wurzel + QLatin1Char('/'));
}

// The URL as a shortcut holds it: one line, no blanks at its ends (a
// reader would trim them anyway).
QString Url_als_geschrieben(const QString &url)
{
    QString wert = url;
    for (QChar &c : wert)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            c = QLatin1Char(' ');
    return wert.trimmed();
}

QByteArray Verknuepfung(const QString &url)
{
    const QString text = QStringLiteral("[InternetShortcut]\r\nURL=") + Url_als_geschrieben(url) + QStringLiteral("\r\n");
    return Textcodec::kodieren(text, Textcodec::passende_Kodierung(text));
}

// A new file, never through a symbolic link or onto an existing entry
// (EEXIST then). New files need no sync: a failed export is simply repeated.
bool neu_schreiben(const QByteArray &pfad, const QByteArray &inhalt, int &fehlernummer)
{
    const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        fehlernummer = errno;
        return false;
    }
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::write(fd, inhalt.constData() + geschrieben, size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fehlernummer = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(pfad.constData());
            return false;
        }
        geschrieben += n;
    }
    if (::close(fd) != 0) {
        fehlernummer = errno;
        ::unlink(pfad.constData());
        return false;
    }
    return true;
}

struct Zielordner_t
{
    QString pfad;          // real folder below the export folder, ending in "/"
    QString fehler;        // German, when the folder could not be made
    QSet<QString> namen;   // names this export gave, case-folded
};

}  // namespace

QList<Favorit> Favoriten_einlesen(const QString &ordner, const std::function<bool()> &abbrechen)
{
    QList<Favorit> liste;
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return liste;
    Ordner_lesen(Pfad_mit_Backslash(ordner), Anzeigewurzel, liste, abbrechen);
    return liste;
}

Exportbericht Favoriten_exportieren(const QString &Datenordner, const QString &Zielordner,
                                    const QString &Sammlungspfad,
                                    const std::function<bool()> &abbrechen,
                                    const std::function<void(int, int)> &fortschritt)
{
    Exportbericht b;
    const QString anzeige = QDir::toNativeSeparators(Zielordner);
    if (Zielordner.trimmed().isEmpty()) {
        b.abgelehnt = QStringLiteral("Es wurde kein Zielordner gewählt.");
        return b;
    }
    const QFileInfo zi(Zielordner);
    if (zi.isRelative() || !zi.isDir()) {
        b.abgelehnt = QStringLiteral("Der Zielordner \"%1\" ist nicht vorhanden.").arg(anzeige);
        return b;
    }
    const QString wurzel = zi.canonicalFilePath();
    if (wurzel.isEmpty() || wurzel == QLatin1String("/")
        || wurzel == QFileInfo(QDir::homePath()).canonicalFilePath()) {
        b.abgelehnt = QStringLiteral("In den Ordner \"%1\" wird nicht exportiert: das Wurzelverzeichnis "
                                     "und der persönliche Ordner sind als Zielordner nicht erlaubt.")
                          .arg(anzeige);
        return b;
    }
    if (beruehrt_Sammlung(Zielordner, Sammlungspfad)) {
        b.abgelehnt = QStringLiteral("Der Zielordner \"%1\" ist, enthält oder liegt in der geöffneten "
                                     "Sammlung. Bitte wählen Sie einen anderen Ordner.")
                          .arg(anzeige);
        return b;
    }
    if (Datenordner.isEmpty() || !QFileInfo(Datenordner).isDir()) {
        b.abgelehnt = QStringLiteral("Der Datenordner der Sammlung ist nicht vorhanden.");
        return b;
    }

    // Read every folder first: the total is known before the first write.
    const QString daten = Pfad_mit_Backslash(Datenordner);
    struct Quelle { QString relativ; Linkliste_t links; };
    QList<Quelle> quellen;
    int gesamt = 0;
    for (const QString &key : Ordner_in_Baumreihenfolge(daten)) {
        if (abbrechen && abbrechen())
            return b;
        if (!key.startsWith(daten))
            continue;
        Quelle q;
        q.relativ = key.mid(daten.size());
        QString fehler;
        if (!LinksDat::lesen(LinksDat::Datei_zu_Ordner(key), q.links, &fehler)) {
            // The folder's links are unknown: it counts as one failure.
            ++b.fehlgeschlagen;
            b.fehler << QStringLiteral("Ordner \"%1\": %2").arg(QDir::toNativeSeparators(key), fehler);
            continue;
        }
        if (q.links.isEmpty())
            continue;
        gesamt += int(q.links.size());
        quellen << std::move(q);
    }

    QHash<QString, Zielordner_t> ordner;   // by cleaned relative path
    int erledigt = 0;
    for (const Quelle &q : std::as_const(quellen)) {
        // The folder path below the export folder, part by part: each part is
        // cleaned and must be a real folder (made when missing), never a link.
        QString relativ;
        QString pfad = wurzel + QLatin1Char('/');
        QString ordnerfehler;
        for (const QString &teil : q.relativ.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const QString name = Ordnername_bereinigt(teil);
            relativ += name + QLatin1Char('/');
            if (ordner.contains(relativ)) {
                pfad = ordner[relativ].pfad;
                ordnerfehler = ordner[relativ].fehler;
                if (!ordnerfehler.isEmpty())
                    break;
                continue;
            }
            pfad += name;
            const QByteArray roh = QFile::encodeName(pfad);
            Art a = Art_von(roh);
            if (a == Art::fehlt && ::mkdir(roh.constData(), 0777) != 0 && errno != EEXIST)
                ordnerfehler = QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden: %2")
                                   .arg(QDir::toNativeSeparators(pfad), Schreibfehler_Ursache(errno));
            else if ((a = Art_von(roh)) != Art::Ordner)
                ordnerfehler = QStringLiteral("\"%1\" ist kein Ordner (oder eine symbolische Verknüpfung) "
                                              "und wird nicht beschrieben.")
                                   .arg(QDir::toNativeSeparators(pfad));
            else if (!liegt_in(QFileInfo(pfad).canonicalFilePath(), wurzel))
                ordnerfehler = QStringLiteral("Der Ordner \"%1\" liegt nicht im Zielordner.")
                                   .arg(QDir::toNativeSeparators(pfad));
            pfad += QLatin1Char('/');
            Zielordner_t &z = ordner[relativ];
            z.pfad = pfad;
            z.fehler = ordnerfehler;
            if (!ordnerfehler.isEmpty())
                break;
        }
        if (!ordnerfehler.isEmpty()) {
            b.fehlgeschlagen += int(q.links.size());
            b.fehler << ordnerfehler + QStringLiteral(" (%1 Links)").arg(q.links.size());
            erledigt += int(q.links.size());
            if (fortschritt)
                fortschritt(erledigt, gesamt);
            continue;
        }
        Zielordner_t &z = ordner[relativ];
        if (z.pfad.isEmpty())
            z.pfad = pfad;

        for (const Linkeintrag &e : q.links) {
            if (abbrechen && abbrechen())
                return b;
            QString titel = e.Titel;
            Dateiname_bereinigen(titel);
            const QString basis = Utf8_gekuerzt(titel, Namensgrenze);
            const QByteArray inhalt = Verknuepfung(e.Url);
            QString name = basis;
            bool ok = false;
            int fehlernummer = 0;
            QString datei;
            for (int n = 2;; ++n) {
                if (!z.namen.contains(name.toCaseFolded())) {
                    datei = z.pfad + name + Endung;
                    const QByteArray roh = QFile::encodeName(datei);
                    if (neu_schreiben(roh, inhalt, fehlernummer)) {
                        ok = true;
                        break;
                    }
                    // A shortcut left by an earlier export is brought up to
                    // date; anything else of that name is left alone.
                    // One that already holds the URL stays untouched.
                    if (fehlernummer == EEXIST && Art_von(roh) == Art::Datei) {
                        const QString url = Url_als_geschrieben(e.Url);
                        ok = INI_lesen(datei, QStringLiteral("InternetShortcut"), QStringLiteral("URL")) == url
                             || Url_Datei_schreiben(datei, url);
                        if (!ok)
                            fehlernummer = 0;
                        break;
                    }
                    if (fehlernummer != EEXIST && fehlernummer != ELOOP)
                        break;
                }
                const QString zusatz = QStringLiteral(" (%1)").arg(n);
                name = Utf8_gekuerzt(basis, Namensgrenze - Utf8_Laenge(zusatz)) + zusatz;
            }
            z.namen.insert(name.toCaseFolded());
            if (ok) {
                ++b.geschrieben;
            } else {
                ++b.fehlgeschlagen;
                b.fehler << QStringLiteral("\"%1\": %2").arg(e.Titel,
                                                           Schreibfehler_Ursache(fehlernummer,
                                                                                 QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                                                                     .arg(QDir::toNativeSeparators(datei))));
            }
            ++erledigt;
            if (fortschritt)
                fortschritt(erledigt, gesamt);
        }
    }
    return b;
}
