#include "platform/Browsersitzung.h"

#include "platform/Adressleser.h"
#include "platform/basis/Browserarten.h"
#include "platform/basis/Browserprofile.h"
#include "platform/basis/Browserprozess.h"
#include "platform/basis/Chromiumsitzung.h"
#include "platform/basis/Dienstplatz.h"
#include "platform/basis/Mozillasitzung.h"
#include "platform/basis/Seitenwahl.h"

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
    Sitzungsinhalt seiten;
};

// The browser replaces its session file by renaming a new one over it, or
// appends to it; either way a read sees a whole file or a torn one, and the
// readers turn a torn one into no answer. Only the session of a browser that
// runs on this desktop counts, and only a file it wrote: one older than the
// process the lock names is an ended browser's (Chromium started again
// writes other files first, and leaves the old session newest for a while).
Sitzungsinhalt Seiten_von(const Browserprofil &p, const QString &proc)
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
    // Only a whole file is kept: a torn one is asked again next time.
    if (seiten && inhalt.size() == st.st_size)
        gelesen.insert(pfad, Gelesene_Datei{st.st_ino, st.st_size, geaendert, *seiten});
    else
        gelesen.remove(pfad);
    return seiten.value_or(Sitzungsinhalt{});
}

// The address bar's text as an address. Browsers hide the scheme of the
// page shown: Firefox that of "http", the Chromium family that of "https".
// Text that is no address (a search typed in) gives nothing.
QString Adresse_aus_Leiste(const QString &text, const QList<Browserart> &arten)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return {};
    if (t.contains(QLatin1String("://")) || t.startsWith(QLatin1String("about:"))) {
        return QUrl(t, QUrl::StrictMode).isValid() ? t : QString();
    }
    const QString rechner = t.section(QLatin1Char('/'), 0, 0);
    if (!rechner.contains(QLatin1Char('.')) && !rechner.startsWith(QLatin1String("localhost")))
        return {};
    const bool mozilla = !arten.isEmpty() && arten.first().familie == QLatin1String("Mozilla");
    const QString url = (mozilla ? QStringLiteral("http://") : QStringLiteral("https://")) + t;
    return QUrl(url, QUrl::StrictMode).isValid() ? url : QString();
}

// The page whose title the session does not know yet, for a window of a
// browser process, by the other windows X11 shows of that process.
std::optional<Sitzungsseite> Seite_ohne_Titel_im_Prozess(const Oberfenster &fenster, const Sitzungsinhalt &seiten)
{
    QList<Prozessfenster> alle;
    qsizetype eigenes = -1;
    for (const Oberfenster &f : Plattform::fensterliste().Fenster()) {
        if (f.prozess != fenster.prozess)
            continue;
        if (f.kennung == fenster.kennung)
            eigenes = alle.size();
        alle << Prozessfenster{Browserarten::Seitentitel(f.titel, Browserarten::zur_Klasse(f.instanz, f.klasse)), f.rahmen};
    }
    return Seite_ohne_Titel(alle, eigenes, seiten);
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

std::optional<Browserseite> Dateibrowsersitzung::Seite(const Oberfenster &fenster)
{
    const Aufgeloest orte = Orte_von(m_orte);
    const QList<Browserart> arten = Browserarten::zur_Klasse(fenster.instanz, fenster.klasse);
    const QString seitentitel = Browserarten::Seitentitel(fenster.titel, arten);
    // A window its browser's name does not end shows no page: a dialog, an
    // app, Chromium's profile picker (named by the browser alone).
    if (!Browserarten::Listentitel(fenster.titel, arten))
        return std::nullopt;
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

    Sitzungsinhalt seiten;
    for (const Browserprofil &p : std::as_const(gewaehlt))
        seiten << Seiten_von(p, orte.proc);
    if (const auto s = Seite_zum_Titel(seitentitel, seiten))
        return Browserseite{s->url, s->titel.simplified().isEmpty() ? seitentitel : s->titel.simplified()};
    // A page the file knows without its title is paired with this window
    // only among the windows of the very process whose session it is.
    if (vom_Prozess)
        if (const auto s = Seite_ohne_Titel_im_Prozess(fenster, seiten))
            return Browserseite{s->url, seitentitel.isEmpty() ? s->url : seitentitel};

    if (m_adressleiste) {
        const QString url = Adresse_aus_Leiste(Plattform::adressleser().Adressen({fenster}).value(fenster.kennung), arten);
        if (!url.isEmpty())
            return Browserseite{url, seitentitel};
    }
    return std::nullopt;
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
            const Sitzungsinhalt s = Seiten_von(p, orte.proc);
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
