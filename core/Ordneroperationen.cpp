/*
 * Converts between folder keys and the display paths shown to the user, finds names that clash
 * without regard to case, renames folders, and moves a folder within the data folder. Anzeigepfad
 * and Schluessel_aus_Anzeigepfad check every part with Teil_gueltig, so neither direction yields a
 * part that climbs out of or splits a folder level. Ordner_verschieben resolves each key through
 * echter_Ordner before the containment tests in liegt_in, refuses name clashes through
 * Name_vergeben, and reports through an Ordnerverschiebung. No state is kept between calls; each
 * one reads the disk afresh.
 */
#include "core/Ordneroperationen.h"

#include "core/Dateioperationen.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {

const QString Wurzelname = QStringLiteral("Bookmarks");

// A part is refused when empty, "." or "..", or when it holds "/" or NUL, any of which would name
// a different folder level than the one spelled.
bool Teil_gueltig(const QString &teil)
{
    return !teil.isEmpty() && teil != QLatin1String(".") && teil != QLatin1String("..")
           && !teil.contains(QLatin1Char('/')) && !teil.contains(QChar(0));
}

// The folder as the file system resolves it, without a trailing "/"; ""
// when it is no folder.
QString echter_Ordner(const QString &pfad)
{
    // The trailing "/" is stripped before asking; canonicalFilePath then resolves links and "..",
    // so two keys for one folder compare equal as text.
    const QFileInfo info(Pfad_ohne_Backslash(pfad));
    if (!info.isDir())
        return {};
    return info.canonicalFilePath();
}

// True when `pfad` is `ordner` or lies below it; both resolved.
bool liegt_in(const QString &pfad, const QString &ordner)
{
    // The separator is appended so that "/a/bc" does not count as lying in "/a/b": it does not
    // start with "/a/b/".
    return pfad == ordner || pfad.startsWith(Pfad_mit_Backslash(ordner));
}

// How a message names a folder: in the program's notation where it lies in
// the data folder, else as a path.
QString Bezeichnung(const QString &Datenordner, const QString &Schluessel)
{
    const QString anzeige = Anzeigepfad(Datenordner, Schluessel);
    // Keys outside the data folder get an empty display path and fall back to the native path
    // without its trailing "/".
    return anzeige.isEmpty() ? QDir::toNativeSeparators(Pfad_ohne_Backslash(Schluessel)) : anzeige;
}

// Only meldung is filled; neuerSchluessel stays empty for every refusal.
Ordnerverschiebung abgelehnt(const QString &meldung)
{
    Ordnerverschiebung v;
    v.ergebnis = Ordnerverschiebung::Abgelehnt;
    v.meldung = meldung;
    return v;
}

}  // namespace

// ---- folder key <-> display path ------------------------------------------

QString Anzeigepfad(const QString &Datenordner, const QString &Schluessel)
{
    if (Datenordner.isEmpty() || Schluessel.isEmpty())
        return {};
    const QString daten = Pfad_mit_Backslash(Datenordner);
    const QString key = Pfad_mit_Backslash(Schluessel);
    // A textual test on both paths ending in "/", so "/d2/x/" is not taken as lying in "/d/";
    // nothing is resolved here.
    if (!key.startsWith(daten))
        return {};
    // Example: data "/d/", key "/d/Reisen/Italien/" gives "Reisen/Italien/", split into "Reisen",
    // "Italien" and "". The root key gives one empty part, removed next, which yields just
    // "Bookmarks\".
    QStringList teile = key.mid(daten.size()).split(QLatin1Char('/'));
    teile.removeLast();  // the key's closing "/"
    for (const QString &teil : teile)
        if (!Teil_gueltig(teil))
            return {};
    QString anzeige = Wurzelname + QLatin1Char('\\');
    for (const QString &teil : teile)
        anzeige += teil + QLatin1Char('\\');
    return anzeige;
}

QString Schluessel_aus_Anzeigepfad(const QString &Datenordner, const QString &Anzeigepfad)
{
    if (Datenordner.isEmpty())
        return {};
    // An empty text splits into one empty part, which is not "Bookmarks" and so gives "".
    QStringList teile = Anzeigepfad.split(QLatin1Char('\\'));
    if (teile.first() != Wurzelname)
        return {};
    teile.removeFirst();
    // Only one trailing empty part is dropped: "Bookmarks\Reisen\\" keeps an empty part and is
    // refused, while "Bookmarks" alone gives the data folder's key.
    if (!teile.isEmpty() && teile.last().isEmpty())
        teile.removeLast();
    QString key = Pfad_mit_Backslash(Datenordner);
    for (const QString &teil : teile) {
        if (!Teil_gueltig(teil))
            return {};
        key += teil + QLatin1Char('/');
    }
    return key;
}

QString Pfad_ohne_Backslash(const QString &Pfad)
{
    QString p = Pfad;
    // Every trailing "/" goes, but a lone "/" stays, so "///" becomes "/".
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// ---- names ----------------------------------------------------------------

QString Name_vergeben(const QString &Ordner, const QString &Name, const QString &ausser)
{
    // Hidden and system entries are listed too, since they occupy the name just the same; a folder
    // that cannot be listed yields no entries and so no clash.
    const QStringList eintraege = QDir(Ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot);
    // The exact-name exception lets a folder change only the case of its own name without clashing
    // with itself.
    for (const QString &e : eintraege)
        if (e != ausser && e.compare(Name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

bool Ordner_umbenennen(const QString &Alt, const QString &Neu)
{
    const QString alt = Pfad_ohne_Backslash(Alt);
    const QString neu = Pfad_ohne_Backslash(Neu);
    // An empty path can reach neither the file system nor a sensible target.
    if (alt.isEmpty() || neu.isEmpty())
        return false;
    // Renaming onto the same path succeeds only when a folder stands there.
    if (alt == neu)
        return QFileInfo(alt).isDir();
    // The new parent must already be a folder; nothing is created on the way.
    if (!QFileInfo(Verzeichnis_aus_Pfad(neu)).isDir())
        return false;
    // QDir::rename never replaces an existing entry, not even an empty folder.
    QDir d;
    if (d.rename(alt, neu))
        return true;
    // The detour is tried only for a change of case within the same parent; any other failure is
    // final.
    const QString eltern = Verzeichnis_aus_Pfad(alt);
    if (eltern != Verzeichnis_aus_Pfad(neu)
        || Dateiname_aus_Pfad(alt).compare(Dateiname_aus_Pfad(neu), Qt::CaseInsensitive) != 0)
        return false;
    // Where the file system takes both spellings for one name, the direct
    // rename may be refused as a rename onto itself.
    const QString zwischen =
            eltern + QStringLiteral(".umbenennen-") + QUuid::createUuid().toString(QUuid::Id128);
    // When this first step fails nothing has moved yet.
    if (!d.rename(alt, zwischen))
        return false;
    if (d.rename(zwischen, neu))
        return true;
    // The second step failed, so the folder is moved back from the temporary name before false is
    // returned.
    d.rename(zwischen, alt);
    return false;
}

// ---- moving a folder ------------------------------------------------------

Ordnerverschiebung Ordner_verschieben(const QString &Datenordner, const QString &Quelle,
                                      const QString &Ziel)
{
    // Any empty argument is refused before the disk is touched.
    if (Datenordner.isEmpty() || Quelle.isEmpty() || Ziel.isEmpty())
        return abgelehnt(QStringLiteral("Es ist keine Linkdatenbank geöffnet."));
    const QString daten = echter_Ordner(Datenordner);
    if (daten.isEmpty())
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" der Linkdatenbank existiert nicht.")
                                 .arg(QDir::toNativeSeparators(Pfad_ohne_Backslash(Datenordner))));

    // Messages name source and target from the keys as given, not from their resolved paths.
    const QString quelleName = Bezeichnung(Datenordner, Quelle);
    const QString zielName = Bezeichnung(Datenordner, Ziel);
    const QString quelle = echter_Ordner(Quelle);
    // The root is checked on the resolved path, so a key that leads to the data folder through a
    // link is refused as the root too.
    if (quelle == daten)
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" kann nicht verschoben werden.")
                                 .arg(Wurzelname));
    // A link would move only itself while the tree shows what it leads to.
    if (QFileInfo(Pfad_ohne_Backslash(Quelle)).isSymLink())
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" ist eine Verknüpfung und kann nicht "
                                        "verschoben werden.")
                                 .arg(quelleName));
    // The link test comes first because echter_Ordner follows a link, which would make a missing
    // or linked source look like a plain folder.
    if (quelle.isEmpty())
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(quelleName));
    const QString ziel = echter_Ordner(Ziel);
    if (ziel.isEmpty())
        return abgelehnt(QStringLiteral("Der Zielordner \"%1\" existiert nicht.").arg(zielName));
    if (!liegt_in(quelle, daten))
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" liegt nicht in der Linkdatenbank.")
                                 .arg(quelleName));
    if (!liegt_in(ziel, daten))
        return abgelehnt(QStringLiteral("Der Zielordner \"%1\" liegt nicht in der Linkdatenbank.")
                                 .arg(zielName));
    // Also catches a target equal to the source.
    if (liegt_in(ziel, quelle))
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" kann nicht in sich selbst oder einen "
                                        "seiner Unterordner verschoben werden.")
                                 .arg(quelleName));

    // Example: source "/d/Reisen/Italien" and target "/d/Reisen" resolve so that the parent
    // already is the target, and nothing is renamed.
    if (Pfad_ohne_Backslash(Verzeichnis_aus_Pfad(quelle)) == ziel) {
        Ordnerverschiebung v;
        v.ergebnis = Ordnerverschiebung::NichtsZuTun;
        return v;
    }

    const QString name = Dateiname_aus_Pfad(quelle);
    const QString neu = Pfad_mit_Backslash(ziel) + name;
    // The clash test ignores case, so "italien" in the target blocks a move of "Italien" even on a
    // file system that tells them apart.
    if (!Name_vergeben(ziel, name).isEmpty())
        return abgelehnt(QStringLiteral("Der Pfad existiert bereits!"));
    if (!QDir().rename(quelle, neu)) {
        Ordnerverschiebung v;
        v.ergebnis = Ordnerverschiebung::Fehlgeschlagen;
        v.meldung = QStringLiteral("Der Ordner \"%1\" konnte nicht nach \"%2\" verschoben werden.")
                            .arg(quelleName, zielName);
        return v;
    }
    Ordnerverschiebung v;
    v.ergebnis = Ordnerverschiebung::Verschoben;
    // The key the tree gives the folder when it reads the data folder anew.
    v.neuerSchluessel = Pfad_mit_Backslash(Datenordner) + neu.mid(Pfad_mit_Backslash(daten).size())
                        + QLatin1Char('/');
    return v;
}
