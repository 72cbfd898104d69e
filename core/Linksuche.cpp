/*
 * Searches the title, URL and information text of link records, either in a list already in memory
 * or across folders whose "Links.dat" is read from disk on each call. Ordner_in_Baumreihenfolge
 * builds the folder keys by a recursive walk. Links_suchen collects every hit over such a key
 * list. Naechster_Treffer resumes from a Suchposition and stops at the first hit, so repeated
 * calls with the same pos step through the hits one by one. Each public entry point first checks
 * Suche_moeglich, so an empty text or no chosen field reads no file.
 */
#include "core/Linksuche.h"

#include "core/Dateioperationen.h"
#include "core/LinksDat.h"
#include "core/Ordnerbaum.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool Suche_moeglich(const Suchkriterien &k)
{
    return !k.text.isEmpty() && (k.felder[0] || k.felder[1] || k.felder[2]);
}

// The tree loader's order without its icons: reading every folder's
// "Data.ini" would cost more than the walk itself and changes nothing here.
void Ordner_sammeln(const QString &ordner, QStringList &liste)
{
    // The folder goes in before its children, so a parent always precedes everything beneath it.
    liste.append(ordner);
    const QStringList namen =
        QDir(ordner).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                               QDir::NoSort);
    if (namen.isEmpty())
        return;
    // The names are wrapped in Ordnereintrag, with only Name filled, so that Ordnerliste_sortieren
    // gives the same order as the tree.
    QList<Ordnereintrag> kinder;
    kinder.reserve(namen.size());
    for (const QString &name : namen) {
        Ordnereintrag e;
        e.Name = name;
        kinder.append(std::move(e));
    }
    Ordnerliste_sortieren(kinder);
    for (const Ordnereintrag &e : kinder)
        Ordner_sammeln(ordner + e.Name + QLatin1Char('/'), liste);
}

// A folder whose file cannot be read or is garbled holds no hits for the
// search; it must not end the walk over the others.
Linkliste_t Links_des_Ordners(const QString &ordner)
{
    Linkliste_t liste;
    // Whatever lesen left in the list on failure is dropped, so the folder counts as empty.
    if (!LinksDat::lesen(LinksDat::Datei_zu_Ordner(ordner), liste))
        liste.clear();
    return liste;
}

}  // namespace

bool Eintrag_passt(const Linkeintrag &e, const Suchkriterien &k)
{
    if (k.text.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = k.grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return (k.felder[0] && e.Titel.contains(k.text, cs))
           || (k.felder[1] && e.Url.contains(k.text, cs))
           || (k.felder[2] && e.Info.contains(k.text, cs));
}

QList<int> Links_suchen_in(const Linkliste_t &liste, const Suchkriterien &k)
{
    QList<int> treffer;
    if (!Suche_moeglich(k))
        return treffer;
    for (int i = 0; i < liste.size(); ++i)
        if (Eintrag_passt(liste.at(i), k))
            treffer.append(i);
    return treffer;
}

QStringList Ordner_in_Baumreihenfolge(const QString &Datenordner)
{
    QStringList liste;
    if (Datenordner.isEmpty() || !QFileInfo(Datenordner).isDir())
        return liste;
    Ordner_sammeln(Pfad_mit_Backslash(Datenordner), liste);
    return liste;
}

QList<Linktreffer> Links_suchen(const QStringList &ordner, const Suchkriterien &k,
                                const std::function<bool()> &abbrechen)
{
    QList<Linktreffer> treffer;
    if (!Suche_moeglich(k))
        return treffer;
    for (const QString &o : ordner) {
        // Cancelling is checked only before each folder; a folder already being scanned is
        // finished.
        if (abbrechen && abbrechen())
            break;
        const Linkliste_t liste = Links_des_Ordners(o);
        for (int i = 0; i < liste.size(); ++i) {
            if (Eintrag_passt(liste.at(i), k))
                treffer.append(Linktreffer{o, i, liste.at(i)});
        }
    }
    return treffer;
}

bool Naechster_Treffer(const QStringList &ordner, const Suchkriterien &k, Suchposition &pos,
                       Linktreffer &treffer)
{
    if (!Suche_moeglich(k))
        return false;
    // A negative pos.ordner starts at the first folder.
    const int erster = qMax(0, pos.ordner);
    for (int o = erster; o < ordner.size(); ++o) {
        const Linkliste_t liste = Links_des_Ordners(ordner.at(o));
        // The scan resumes past pos.datensatz only in pos's own folder; later folders start at
        // record 0. Example: pos {2, 5} scans folder 2 from record 6, then folder 3 from record 0.
        const int ab = (o == pos.ordner) ? qMax(0, pos.datensatz + 1) : 0;
        for (int i = ab; i < liste.size(); ++i) {
            if (Eintrag_passt(liste.at(i), k)) {
                // pos now marks the hit itself, so the next call starts one record past it.
                pos = Suchposition{o, i};
                treffer = Linktreffer{ordner.at(o), i, liste.at(i)};
                return true;
            }
        }
    }
    return false;
}
