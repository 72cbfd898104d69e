#include "platform/Browsersitzung.h"

#include "platform/Adressleser.h"
#include "platform/basis/Browserarten.h"
#include "platform/basis/Browserprofile.h"
#include "platform/basis/Browserprozess.h"
#include "platform/basis/Chromiumsitzung.h"
#include "platform/basis/Dienstplatz.h"
#include "platform/basis/Mozillasitzung.h"
#include "platform/basis/Seitenwahl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <QSet>
#include <QUrl>

namespace {

struct Aufgeloest
{
    Browserprofile::Orte profile;
    QString proc;
};

Aufgeloest Orte_von(const Dateibrowsersitzung::Orte &o)
{
    Aufgeloest w{{o.home, o.config}, o.proc};
    if (w.profile.home.isEmpty())
        w.profile.home = QDir::homePath();
    if (w.profile.config.isEmpty()) {
        w.profile.config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (!QDir::isAbsolutePath(w.profile.config))
            w.profile.config = w.profile.home + QStringLiteral("/.config");
    }
    if (w.proc.isEmpty())
        w.proc = QStringLiteral("/proc");
    return w;
}

// What a session file held when it was last read, by its path: a listing
// asks about every browser window, and each would otherwise read and unpack
// the same file again. A file is read anew as soon as its inode, size or
// modification time (in nanoseconds) differ.
struct Gelesene_Datei
{
    ino_t knoten = 0;
    off_t groesse = 0;
    qint64 geaendert = 0;
    Sitzungsdatei seiten;
};

// The browser replaces its session file by renaming a new one over it, or
// appends to it; either way a read sees a whole file or a torn one, and the
// readers turn a torn one into no answer. Only the session of a browser that
// runs on this desktop counts, and only a file it wrote: one older than the
// process the lock names is an ended browser's (Chromium started again
// writes other files first, and leaves the old session newest for a while).
Sitzungsdatei Seiten_von(const Browserprofil &p, const QString &proc)
{
    static QHash<QString, Gelesene_Datei> gelesen;
    const QString pfad = p.Sitzungsdatei();
    if (pfad.isEmpty())
        return {};
    const qint64 pid = Browserprozess::Sperrprozess(p.sperre);
    const auto start = Browserprozess::Startzeit(proc, pid);
    if (!start || !Browserprozess::Browser_hier(proc, pid, p.art.familie))
        return {};
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) {
        gelesen.remove(pfad);
        return {};
    }
    const qint64 geaendert = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (geaendert / 1000000 < *start)
        return {};
    if (const auto it = gelesen.constFind(pfad); it != gelesen.constEnd() && it->knoten == st.st_ino
        && it->groesse == st.st_size && it->geaendert == geaendert)
        return it->seiten;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray inhalt = f.readAll();
    const auto seiten = p.art.familie == QLatin1String("Mozilla") ? Mozillasitzung::lesen(inhalt)
                                                                   : Chromiumsitzung::lesen(inhalt);
    // Firefox writes what a tab's page sent it a second or more before (a
    // file written 0.7 s after a new title still held the page before).
    // Chromium logs a navigation, a tab switch or a new window's page by
    // the time the window's title changes: files written up to the moment
    // of the new title held the page before, none written later did, and
    // many are written 0.3 to 1 s after it and then not again for long.
    const qint64 nachlauf = p.art.familie == QLatin1String("Mozilla") ? 3000 : 300;
    const Sitzungsdatei datei{seiten.value_or(Sitzungsinhalt{}), geaendert / 1000000, nachlauf};
    // Only a whole file is kept: a torn one is asked again next time.
    if (seiten && inhalt.size() == st.st_size)
        gelesen.insert(pfad, Gelesene_Datei{st.st_ino, st.st_size, geaendert, datei});
    else
        gelesen.remove(pfad);
    return datei;
}

// The address bar's text as an address. Browsers hide the scheme of the
// page shown (Firefox that of "http", the Chromium family that of
// "https"), and the text does not tell which: it is taken from a page of
// the session at that very host and path, and without one there is no
// address. Text that is no address (a search typed in) gives nothing.
QString Adresse_aus_Leiste(const QString &text, const QList<Sitzungsdatei> &dateien)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return {};
    if (t.contains(QLatin1String("://")) || t.startsWith(QLatin1String("about:"))) {
        return QUrl(t, QUrl::StrictMode).isValid() ? t : QString();
    }
    const auto gleich = [&t](const QString &url) {
        QString ohne = url.section(QLatin1String("://"), 1);
        if (ohne == t)
            return true;
        if (ohne.endsWith(QLatin1Char('/')) && !t.endsWith(QLatin1Char('/')))
            ohne.chop(1);
        return !ohne.isEmpty() && ohne == t;
    };
    QString gefunden;
    for (const Sitzungsdatei &d : dateien)
        for (const Sitzungsseite &s : d.seiten) {
            QStringList urls{s.url};
            for (const Verlaufsseite &v : s.danach)
                urls << v.url;
            for (const QString &url : std::as_const(urls)) {
                if (!gleich(url))
                    continue;
                if (!gefunden.isEmpty() && gefunden != url)
                    return {};
                gefunden = url;
            }
        }
    return QUrl(gefunden, QUrl::StrictMode).isValid() ? gefunden : QString();
}

qint64 ms(const std::optional<QDateTime> &zeit, qint64 sonst)
{
    return zeit ? zeit->toMSecsSinceEpoch() : sonst;
}

// A key or a click can go to another page of the same title (Chromium
// keeps the window's title when the tab switched to has the same one): the
// window may show another page since its title or since the last of these,
// not counting the asking key. That key reaches the browser while the
// hotkey's poll sees it (every 100 ms), so only what came well before it
// is another key; a key a moment earlier (a modifier of the hotkey, a tab
// switch) counts, and the answer then waits for the browser's next write.
constexpr qint64 Tastendruck_ms = 250;

qint64 Seite_seit(const Oberfenster &f, const QDateTime &taste, qint64 jetzt)
{
    Fensterliste &liste = Plattform::fensterliste();
    const QDateTime grenze = taste.isValid() ? taste.addMSecs(-Tastendruck_ms) : QDateTime::fromMSecsSinceEpoch(jetzt);
    // What is not watched may have changed just now.
    return std::max(ms(liste.Titel_seit(f.kennung), jetzt), ms(liste.Eingabe_vor(f.kennung, grenze), 0));
}

// The windows X11 shows of the asked window's process, the asked one first
// (also where the list does not know it).
QList<Prozessfenster> Fenster_des_Prozesses(const Oberfenster &fenster, const QDateTime &taste, qint64 jetzt)
{
    Fensterliste &liste = Plattform::fensterliste();
    const auto als_Prozessfenster = [&](const Oberfenster &f) {
        const auto vorn = liste.aktiv_seit(f.kennung);
        return Prozessfenster{Browserarten::Seitentitel(f.titel, Browserarten::zur_Klasse(f.instanz, f.klasse)),
                              f.rahmen, Seite_seit(f, taste, jetzt), ms(liste.erschienen(f.kennung), 0),
                              vorn ? ms(vorn, jetzt) : -1, liste.verschoben(f.kennung)};
    };
    QList<Prozessfenster> alle{als_Prozessfenster(fenster)};
    for (const Oberfenster &f : liste.Fenster())
        if (f.prozess == fenster.prozess && f.kennung != fenster.kennung)
            alle << als_Prozessfenster(f);
    return alle;
}

// Where the window's process does not name its profile (a sandbox of its
// own), the title alone, from a file written after it appeared, and only
// where no other window shows that title: a private window may.
Seitenantwort Seite_nach_Titel(const Oberfenster &fenster, const QString &seitentitel,
                               const QList<Sitzungsdatei> &dateien, const QDateTime &taste, qint64 jetzt)
{
    Fensterliste &liste = Plattform::fensterliste();
    const qint64 titel_seit = Seite_seit(fenster, taste, jetzt);
    for (const Oberfenster &f : liste.Fenster()) {
        const QString t = f.titel.simplified();
        if (f.kennung != fenster.kennung && f.klasse == fenster.klasse
            && (t == seitentitel || t.startsWith(seitentitel + QLatin1Char(' '))))
            return {};
    }
    Sitzungsinhalt seiten;
    bool warten = false;
    for (const Sitzungsdatei &d : dateien) {
        if (d.geschrieben > titel_seit + d.nachlauf)
            seiten << d.seiten;
        else
            warten = true;
    }
    if (const auto s = Seite_zum_Titel(seitentitel, seiten))
        return {Browserseite{s->url, s->titel.simplified().isEmpty() ? seitentitel : s->titel.simplified()}, false};
    return {std::nullopt, warten};
}

// The profiles running browsers name by path in their arguments, which no
// profiles.ini and no usual data folder lists.
QList<Browserprofil> Benannte_Profile(const Aufgeloest &orte)
{
    QList<Browserprofil> profile;
    for (qint64 pid : Browserprozess::eigene(orte.proc)) {
        Browserprozess::Profilwahl wahl = Browserprozess::Profilwahl_von(orte.proc, pid);
        wahl.profilname.clear();  // a named profile is in profiles.ini
        if (wahl.profilpfad.isEmpty() && wahl.datenordner.isEmpty())
            continue;
        const QString familie = wahl.profilpfad.isEmpty() ? QStringLiteral("Chromium") : QStringLiteral("Mozilla");
        const QString programm = Browserprozess::Programm(Browserprozess::Argumente(orte.proc, pid));
        QList<Browserart> arten;
        for (const Browserart &a : Browserarten::zur_Klasse(programm, programm))
            if (a.familie == familie)
                arten << a;
        if (!arten.isEmpty())
            profile << Browserprofile::finden(orte.profile, {arten.first()}, wahl);
    }
    return profile;
}

} // namespace

Seitenantwort Dateibrowsersitzung::Seite(const Oberfenster &fenster, const QDateTime &taste)
{
    const Aufgeloest orte = Orte_von(m_orte);
    const QList<Browserart> arten = Browserarten::zur_Klasse(fenster.instanz, fenster.klasse);
    const QString seitentitel = Browserarten::Seitentitel(fenster.titel, arten);
    // A window its browser's name does not end shows no page: a dialog, an
    // app, Chromium's profile picker (named by the browser alone).
    if (!Browserarten::Listentitel(fenster.titel, arten))
        return {};
    const Browserprozess::Profilwahl wahl = Browserprozess::Profilwahl_von(orte.proc, fenster.prozess);
    const bool benannt = !wahl.profilpfad.isEmpty() || !wahl.profilname.isEmpty() || !wahl.datenordner.isEmpty();
    const QList<Browserprofil> profile = Browserprofile::finden(orte.profile, arten, wahl);

    // The profiles whose lock names the window's process; where none does
    // (the window does not say, or the browser runs in a sandbox of its
    // own), every profile in use. A profile whose browser has ended may
    // hold the page of a window long closed.
    QList<Browserprofil> gewaehlt;
    for (const Browserprofil &p : profile)
        if (fenster.prozess > 0 && Browserprozess::Sperrprozess(p.sperre) == fenster.prozess)
            gewaehlt << p;
    const bool vom_Prozess = !gewaehlt.isEmpty();
    if (gewaehlt.isEmpty())
        for (const Browserprofil &p : profile)
            if (benannt || Browserprozess::Browser_hier(orte.proc, Browserprozess::Sperrprozess(p.sperre), p.art.familie))
                gewaehlt << p;

    QList<Sitzungsdatei> dateien;
    for (const Browserprofil &p : std::as_const(gewaehlt))
        dateien << Seiten_von(p, orte.proc);
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    Seitenantwort antwort;
    // A title that changed just before the question counts.
    Plattform::fensterliste().beobachten();
    if (vom_Prozess) {
        const Seitenbefund b = Seite_des_Fensters(Fenster_des_Prozesses(fenster, taste, jetzt), 0, dateien,
                                                  ms(Plattform::fensterliste().vollzaehlig_seit(fenster.prozess), jetzt));
        antwort.warten = b.warten;
        if (b.seite)
            antwort.seite = Browserseite{b.seite->url,
                                         b.seite->titel.simplified().isEmpty() ? seitentitel : b.seite->titel.simplified()};
    } else {
        antwort = Seite_nach_Titel(fenster, seitentitel, dateien, taste, jetzt);
    }
    if (antwort.seite)
        return antwort;

    if (m_adressleiste) {
        const QString url = Adresse_aus_Leiste(Plattform::adressleser().Adressen({fenster}).value(fenster.kennung), dateien);
        if (!url.isEmpty())
            return {Browserseite{url, seitentitel}, false};
    }
    return antwort;
}

QList<Sitzungsfenster> Dateibrowsersitzung::Fenster_ohne_X11(const QList<Oberfenster> &sichtbar)
{
    const Aufgeloest orte = Orte_von(m_orte);
    // One browser process serves all profiles below a Chromium data folder:
    // they share a lock, and X11 shows all of them or none.
    QList<QString> sperren;
    QHash<QString, QList<Browserprofil>> nach_sperre;
    QSet<QString> ordner;
    for (const Browserprofil &p : Browserprofile::finden(orte.profile, Browserarten::alle()) + Benannte_Profile(orte)) {
        // A browser's helper processes carry its arguments too.
        const QString kanonisch = QFileInfo(p.ordner).canonicalFilePath();
        if (ordner.contains(kanonisch))
            continue;
        ordner.insert(kanonisch);
        if (!nach_sperre.contains(p.sperre))
            sperren << p.sperre;
        nach_sperre[p.sperre] << p;
    }

    QList<Sitzungsfenster> zeilen;
    for (const QString &sperre : std::as_const(sperren)) {
        const qint64 pid = Browserprozess::Sperrprozess(sperre);
        if (!Browserprozess::Browser_hier(orte.proc, pid, nach_sperre.value(sperre).constFirst().art.familie))
            continue;
        bool gesehen = false;
        for (const Oberfenster &f : sichtbar)
            gesehen = gesehen || f.prozess == pid;
        if (gesehen)
            continue;
        QList<std::pair<Browserprofil, Sitzungsseite>> fenster;
        Sitzungsinhalt alle;
        for (const Browserprofil &p : nach_sperre.value(sperre)) {
            const Sitzungsinhalt s = Seiten_von(p, orte.proc).seiten;
            alle << s;
            for (const Sitzungsseite &seite : s)
                fenster << std::pair{p, seite};
        }
        // A window that does not name its process is still this browser's
        // when it shows one of its pages.
        for (const Oberfenster &f : sichtbar) {
            if (f.prozess > 0 || gesehen)
                continue;
            const auto arten = Browserarten::zur_Klasse(f.instanz, f.klasse);
            gesehen = Seite_zum_Titel(Browserarten::Seitentitel(f.titel, arten), alle).has_value();
        }
        if (gesehen)
            continue;
        // An untitled page is shown by its address, as the browser's tab does.
        for (const auto &[p, seite] : std::as_const(fenster))
            zeilen << Sitzungsfenster{p.art.familie, p.art.browser, p.ordner,
                                      Browserseite{seite.url, seite.titel.simplified().isEmpty() ? seite.url : seite.titel.simplified()}};
    }
    return zeilen;
}

namespace {

Dienstplatz<Browsersitzung, Dateibrowsersitzung> browsersitzung_platz;

} // namespace

namespace Plattform {

Browsersitzung &browsersitzung()
{
    return browsersitzung_platz.holen();
}

void setze_browsersitzung(std::unique_ptr<Browsersitzung> b)
{
    browsersitzung_platz.setzen(std::move(b));
}

} // namespace Plattform
