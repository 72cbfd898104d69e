/*
 * Finds the profile folders of the given browser kinds. Mozilla kinds are read from profiles.ini
 * and installs.ini below each of the kind's folders, or taken from a profile path the process was
 * started with. Chromium kinds are the sub-folders of a data folder that hold Sessions or Current
 * Session. The results are then reduced to one per canonical path, which also drops folders that
 * do not exist.
 */
#include "platform/basis/Browserprofile.h"

#include "platform/basis/Chromiumsitzung.h"
#include "platform/basis/Mozillasitzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

QString Browserprofil::Sitzungsdatei() const
{
    // A Mozilla session file counts only when it exists as a regular file; the Chromium path is
    // passed on as Chromiumsitzung gives it.
    if (art.familie == QLatin1String("Mozilla")) {
        const QString d = Mozillasitzung::Datei(ordner);
        return QFileInfo(d).isFile() ? d : QString();
    }
    return Chromiumsitzung::Datei(ordner);
}

namespace Browserprofile {

namespace {

struct Abschnitt
{
    QString name;
    QHash<QString, QString> werte;  // keys in lower case
};

// profiles.ini and installs.ini: "[Section]" and "Key=Value" lines.
QList<Abschnitt> Ini_lesen(const QString &pfad)
{
    QFile f(pfad);
    QList<Abschnitt> l;
    if (!f.open(QIODevice::ReadOnly))
        return l;
    // At most 1 MiB is read; lines are split at LF, and trimming also drops a trailing CR.
    for (const QByteArray &roh : f.read(1 << 20).split('\n')) {
        const QString z = QString::fromUtf8(roh).trimmed();
        // Lines before the first section and lines without '=' are ignored; "Path=a=b" gives key
        // "path" and value "a=b", since the value takes everything after the first '='.
        if (z.startsWith(QLatin1Char('[')) && z.endsWith(QLatin1Char(']')))
            l << Abschnitt{z.mid(1, z.size() - 2), {}};
        else if (!l.isEmpty() && z.contains(QLatin1Char('=')))
            l.last().werte.insert(z.section(QLatin1Char('='), 0, 0).trimmed().toLower(),
                                  z.section(QLatin1Char('='), 1).trimmed());
    }
    return l;
}

QString Ordner_von(const QString &wurzel, const QString &pfad, bool relativ)
{
    // cleanPath removes "." and "..": root "/h/.mozilla/firefox" with "x/../p" gives
    // "/h/.mozilla/firefox/p".
    return QDir::cleanPath(relativ ? wurzel + QLatin1Char('/') + pfad : pfad);
}

QString Wurzel(const Orte &orte, const QString &ordner)
{
    // For "~/.mozilla/firefox", mid(1) keeps "/.mozilla/firefox", which is appended to the home
    // folder; other entries lie below the XDG config folder.
    if (ordner.startsWith(QLatin1String("~/")))
        return orte.home + ordner.mid(1);
    return orte.config + QLatin1Char('/') + ordner;
}

void Mozilla(const Orte &orte, const Browserart &art, const Browserprozess::Profilwahl &wahl,
             QList<Browserprofil> &profile)
{
    auto dazu = [&](const QString &ordner) {
        profile << Browserprofil{art, ordner, ordner + QStringLiteral("/lock")};
    };
    // A profile path from the process's arguments decides alone; it is resolved against the home
    // folder when relative, and no ini file is read.
    if (!wahl.profilpfad.isEmpty()) {
        dazu(QDir::cleanPath(QDir(orte.home).absoluteFilePath(wahl.profilpfad)));
        return;
    }
    for (const QString &o : art.ordner) {
        const QString wurzel = Wurzel(orte, o);
        for (const Abschnitt &a : Ini_lesen(wurzel + QStringLiteral("/profiles.ini"))) {
            const QString pfad = a.werte.value(QStringLiteral("path"));
            // Only sections whose name starts with "Profile", in any case, and that carry a Path
            // are profiles.
            if (!a.name.startsWith(QLatin1String("Profile"), Qt::CaseInsensitive) || pfad.isEmpty())
                continue;
            if (!wahl.profilname.isEmpty() && a.werte.value(QStringLiteral("name")) != wahl.profilname)
                continue;
            // A missing IsRelative counts as relative; only "0" marks an absolute path.
            dazu(Ordner_von(wurzel, pfad, a.werte.value(QStringLiteral("isrelative"), QStringLiteral("1")) != QLatin1String("0")));
        }
        // When a profile is chosen by name, installs.ini is skipped, since only profiles.ini
        // entries are matched by name.
        if (!wahl.profilname.isEmpty())
            continue;
        // An install's default profile may be missing from profiles.ini.
        for (const Abschnitt &a : Ini_lesen(wurzel + QStringLiteral("/installs.ini"))) {
            const QString pfad = a.werte.value(QStringLiteral("default"));
            if (!pfad.isEmpty())
                dazu(Ordner_von(wurzel, pfad, !QDir::isAbsolutePath(pfad)));
        }
    }
}

void Chromium(const Orte &orte, const Browserart &art, const Browserprozess::Profilwahl &wahl,
              QList<Browserprofil> &profile)
{
    QStringList daten;
    // A data folder from the process's arguments replaces the kind's own folders.
    if (!wahl.datenordner.isEmpty())
        daten << QDir::cleanPath(QDir(orte.home).absoluteFilePath(wahl.datenordner));
    else
        for (const QString &o : art.ordner)
            daten << Wurzel(orte, o);
    for (const QString &d : std::as_const(daten)) {
        const QDir dir(d);
        // Sub-folders are listed sorted by name; each one holding a session becomes a profile, and
        // all of them share the data folder's SingletonLock.
        for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString ordner = dir.filePath(name);
            if (QFileInfo(ordner + QStringLiteral("/Sessions")).isDir()
                || QFileInfo(ordner + QStringLiteral("/Current Session")).isFile())
                profile << Browserprofil{art, ordner, dir.filePath(QStringLiteral("SingletonLock"))};
        }
    }
}

} // namespace

QList<Browserprofil> finden(const Orte &orte, const QList<Browserart> &arten, const Browserprozess::Profilwahl &wahl)
{
    QList<Browserprofil> profile;
    for (const Browserart &art : arten) {
        if (art.familie == QLatin1String("Mozilla"))
            Mozilla(orte, art, wahl, profile);
        else
            Chromium(orte, art, wahl, profile);
    }
    // The same folder may be named by both ini files, or through a link.
    QSet<QString> gesehen;
    QList<Browserprofil> einmal;
    for (const Browserprofil &p : std::as_const(profile)) {
        // canonicalFilePath is empty for a folder that does not exist, so such entries are
        // dropped; paths leading to the same folder keep only their first occurrence.
        const QString kanonisch = QFileInfo(p.ordner).canonicalFilePath();
        if (kanonisch.isEmpty() || gesehen.contains(kanonisch))
            continue;
        gesehen.insert(kanonisch);
        einmal << p;
    }
    return einmal;
}

} // namespace Browserprofile
