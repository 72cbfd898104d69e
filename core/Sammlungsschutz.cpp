#include "core/Sammlungsschutz.h"

#include "core/Dateioperationen.h"
#include "core/Sammlung.h"
#include "platform/basis/Spezialordner.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QDir::Filters alle_Eintraege =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

QString ohne_Schraegstrich(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

QString anhaengen(const QString &ordner, const QString &name)
{
    return ordner == QLatin1String("/") ? ordner + name : ordner + QLatin1Char('/') + name;
}

// The path as the file system resolves it, part by part from the root: ".."
// after a link leads to the link target's parent, as it would for a write.
// From the first part that does not exist on, the rest is taken as written.
// mitLetztemTeil false: the last part is kept as a name (a link stays a
// link), only the folders above it are resolved.
QString aufgeloest(const QString &pfad, bool mitLetztemTeil = true)
{
    const QString absolut = QDir::isAbsolutePath(pfad) ? pfad : QDir::current().absoluteFilePath(pfad);
    const QStringList teile = absolut.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString aktuell = QStringLiteral("/");
    bool aufloesen = true;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString &teil = teile.at(i);
        if (teil == QLatin1String("."))
            continue;
        if (teil == QLatin1String("..")) {
            aktuell = QFileInfo(aktuell).path();
            if (aktuell.isEmpty() || aktuell == QLatin1String("."))
                aktuell = QStringLiteral("/");
            continue;
        }
        const QString weiter = anhaengen(aktuell, teil);
        const bool letzter = i == teile.size() - 1;
        if (aufloesen && (mitLetztemTeil || !letzter)) {
            const QString echt = QFileInfo(weiter).canonicalFilePath();
            if (!echt.isEmpty()) {
                aktuell = echt;
                continue;
            }
            aufloesen = false;
        }
        aktuell = weiter;
    }
    return aktuell;
}

// Both forms of a path: with every link resolved, and with only the folders
// above resolved (for a link that is itself the part).
QStringList Formen(const QString &pfad)
{
    const QString ohne = ohne_Schraegstrich(pfad);
    QStringList f{aufgeloest(ohne, true)};
    const QString name = aufgeloest(ohne, false);
    if (!f.contains(name))
        f.append(name);
    return f;
}

bool ueberschneiden(const QString &a, const QString &b)
{
    if (a == b || a == QLatin1String("/") || b == QLatin1String("/"))
        return true;
    return a.startsWith(b + QLatin1Char('/')) || b.startsWith(a + QLatin1Char('/'));
}

// The three parts of a collection; every icon folder beside the file whose
// name is "Symbole" in any case counts, not only the one the program uses.
QStringList Teile(const QString &sammlungspfad)
{
    QStringList teile{sammlungspfad, Datenordner(sammlungspfad), Symbolordner_zu(sammlungspfad)};
    const QFileInfo datei(QDir::isAbsolutePath(sammlungspfad)
                              ? sammlungspfad
                              : QDir::current().absoluteFilePath(sammlungspfad));
    const QFileInfoList nachbarn = QDir(datei.absolutePath()).entryInfoList(alle_Eintraege);
    for (const QFileInfo &n : nachbarn)
        if (n.fileName().compare(QLatin1String("Symbole"), Qt::CaseInsensitive) == 0)
            teile.append(n.filePath());
    return teile;
}

Ordnerleerung abgelehnt(const QString &meldung)
{
    Ordnerleerung e;
    e.abgelehnt = true;
    e.meldung = meldung;
    return e;
}

} // namespace

bool beruehrt_Sammlung(const QString &Pfad, const QString &Sammlungspfad)
{
    if (Sammlungspfad.isEmpty() || Pfad.isEmpty())
        return false;
    const QStringList ziel = Formen(Pfad);
    const QStringList teile = Teile(Sammlungspfad);
    for (const QString &teil : teile)
        for (const QString &t : Formen(teil))
            for (const QString &z : ziel)
                if (ueberschneiden(z, t))
                    return true;
    return false;
}

Ordnerleerung Ordnerinhalt_leeren(const QString &Ordner, const QString &Sammlungspfad)
{
    const QString ordner = Ordner;
    const QString gezeigt = QDir::toNativeSeparators(ordner);
    if (ordner.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Es ist kein Ordner zum Leeren eingestellt."));
    // Blanks at either end are part of a folder's name: trimming them could
    // empty a neighbour of the folder meant.
    if (ordner != ordner.trimmed())
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" beginnt oder endet mit Leerzeichen "
                                        "und wird nicht geleert.")
                             .arg(gezeigt));
    if (QDir::isRelativePath(ordner))
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" ist kein vollständiger Pfad und wird nicht geleert.")
                             .arg(gezeigt));
    if (!QFileInfo(ordner).isDir())
        return abgelehnt(QStringLiteral("\"%1\" ist kein vorhandener Ordner.").arg(gezeigt));
    if (!Spezialordner::darf_geleert_werden(ordner))
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" ist das Stammverzeichnis, der persönliche Ordner "
                                        "oder enthält ihn und wird nicht geleert.")
                             .arg(gezeigt));
    if (beruehrt_Sammlung(ordner, Sammlungspfad))
        return abgelehnt(QStringLiteral("Der Ordner \"%1\" gehört zur geöffneten Linkdatenbank "
                                        "oder enthält sie und wird nicht geleert.")
                             .arg(gezeigt));

    Ordnerleerung e;
    // The folder's own entries only: a link is handed to the trash as the
    // link it is, so nothing it points at is touched.
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(alle_Eintraege);
    for (const QFileInfo &eintrag : eintraege) {
        const QString pfad = QDir(ordner).absoluteFilePath(eintrag.fileName());
        if (!Datei_loeschen(pfad))
            e.nicht_geloescht.append(pfad);
    }
    if (!e.nicht_geloescht.isEmpty())
        e.meldung = QStringLiteral("%1 Einträge in \"%2\" konnten nicht in den Papierkorb verschoben werden.")
                        .arg(e.nicht_geloescht.size())
                        .arg(gezeigt);
    return e;
}
