/*
 * Answers two directory questions: which entries of a folder match a name under
 * Symbolnamen_gleich, and whether a folder is readable. Each answer comes straight from disk, or
 * from a per-thread cache while an Ordnerlistung_festhalten lives on that thread. Nested holders
 * share the cache through a depth counter, and the outermost one frees it. Within that span each
 * folder is listed once, and its entries are indexed under two keys so that a lookup tests only
 * candidates.
 */
#include "core/Ordnerlistung.h"

#include "core/Bildliste.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <memory>

namespace {

QFileInfoList auflisten(const QString &ordner)
{
    return QDir(ordner).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden
                                          | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

struct Listung
{
    QFileInfoList eintraege;
    // Entry indexes keyed by Symbolschluessel_gross of the name; these keys only preselect, and
    // Symbolnamen_gleich still decides.
    QHash<QString, QList<int>> nachGross;
    // Qt's comparison without regard to case folds one code point to one,
    // as toCaseFolded() does: the second rule of Symbolnamen_gleich finds
    // its names by that key.
    QHash<QString, QList<int>> nachFaltung;
};

struct Festgehalten
{
    int tiefe = 0;
    QHash<QString, std::shared_ptr<const Listung>> ordner;
    QHash<QString, bool> lesbar;
};

bool Ordner_lesbar_fragen(const QString &ordner)
{
    const QFileInfo fi(ordner);
    // Listing a folder needs read permission, and reaching into it needs execute permission.
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}

// Thread-local, so holders on different threads never share or free each other's cache.
thread_local Festgehalten *festgehalten = nullptr;

std::shared_ptr<const Listung> Listung_zu(const QString &ordner)
{
    auto it = festgehalten->ordner.constFind(ordner);
    if (it != festgehalten->ordner.constEnd())
        return *it;
    auto l = std::make_shared<Listung>();
    l->eintraege = auflisten(ordner);
    for (int i = 0; i < l->eintraege.size(); ++i) {
        const QString name = l->eintraege.at(i).fileName();
        l->nachGross[Symbolschluessel_gross(name)].append(i);
        l->nachFaltung[name.toCaseFolded()].append(i);
    }
    festgehalten->ordner.insert(ordner, l);
    return l;
}

}  // namespace

Ordnerlistung_festhalten::Ordnerlistung_festhalten()
{
    if (!festgehalten)
        festgehalten = new Festgehalten;
    ++festgehalten->tiefe;
}

Ordnerlistung_festhalten::~Ordnerlistung_festhalten()
{
    if (--festgehalten->tiefe == 0) {
        delete festgehalten;
        festgehalten = nullptr;
    }
}

bool Ordnerlistung_festhalten::aktiv()
{
    return festgehalten != nullptr;
}

QFileInfoList Eintraege_namens(const QString &ordner, const QString &name)
{
    QFileInfoList ergebnis;
    if (!festgehalten) {
        // Without a holder, every call lists the folder again.
        for (const QFileInfo &fi : auflisten(ordner))
            if (Symbolnamen_gleich(fi.fileName(), name))
                ergebnis.append(fi);
        return ergebnis;
    }
    const std::shared_ptr<const Listung> l = Listung_zu(ordner);
    // A name can hit in both indexes. Sorting and removing duplicates keeps each entry once, in
    // the listing's QDir::Name order.
    QList<int> stellen = l->nachGross.value(Symbolschluessel_gross(name));
    stellen += l->nachFaltung.value(name.toCaseFolded());
    std::sort(stellen.begin(), stellen.end());
    stellen.erase(std::unique(stellen.begin(), stellen.end()), stellen.end());
    for (const int i : stellen) {
        const QFileInfo &fi = l->eintraege.at(i);
        if (Symbolnamen_gleich(fi.fileName(), name))
            ergebnis.append(fi);
    }
    return ergebnis;
}

bool Ordner_lesbar(const QString &ordner)
{
    if (ordner.isEmpty())
        return false;
    if (!festgehalten)
        return Ordner_lesbar_fragen(ordner);
    auto it = festgehalten->lesbar.constFind(ordner);
    // A false answer is cached too, until the hold ends.
    if (it == festgehalten->lesbar.constEnd())
        it = festgehalten->lesbar.insert(ordner, Ordner_lesbar_fragen(ordner));
    return *it;
}
