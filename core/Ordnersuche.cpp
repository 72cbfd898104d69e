#include "core/Ordnersuche.h"

#include "core/Dateioperationen.h"
#include "core/Linksuche.h"
#include "core/Ordneroperationen.h"

#include <QDir>
#include <QStringList>

namespace {

// The parts between the "*" must occur in this order, each after the one
// before; taking every part at its first place leaves the most room for
// the rest, so this finds a match whenever there is one.
bool Teile_der_Reihe_nach(const QString &text, const QStringList &teile)
{
    qsizetype ab = 0;
    for (const QString &teil : teile) {
        const qsizetype stelle = text.indexOf(teil, ab, Qt::CaseInsensitive);
        if (stelle < 0)
            return false;
        ab = stelle + teil.size();
    }
    return true;
}

}  // namespace

QList<Ordnertreffer> Ordner_suchen(const QString &Datenordner, const QString &Muster)
{
    QList<Ordnertreffer> treffer;
    // No data folder must not turn into "/" and a walk over the whole disk.
    if (Muster.isEmpty() || Datenordner.isEmpty())
        return treffer;
    // Paths are shown with "\" between the parts; "/" typed by habit means
    // the same. A "*" alone (or only "*") leaves no part: every folder.
    QString muster = Muster;
    muster.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList teile = muster.split(QLatin1Char('*'), Qt::SkipEmptyParts);

    const QString daten = Pfad_mit_Backslash(Datenordner);
    const QStringList ordner = Ordner_in_Baumreihenfolge(daten);
    for (const QString &schluessel : ordner) {
        // Only the part below the data folder is matched: a text in the data
        // folder's own path would otherwise match every folder.
        QString unten = schluessel.mid(daten.size());
        unten.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (!Teile_der_Reihe_nach(unten, teile))
            continue;
        QString anzeige = Anzeigepfad(daten, schluessel);
        if (anzeige.isEmpty())
            anzeige = QDir::toNativeSeparators(schluessel);
        treffer.append(Ordnertreffer{schluessel, anzeige});
    }
    return treffer;
}
