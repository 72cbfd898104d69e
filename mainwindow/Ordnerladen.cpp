/*
 * Builds the folder tree of a QTreeWidget from folder entries, storing each folder's path under
 * Knotenrolle::Schluessel and its two icon indices beside a cached icon. Ordner_laden clears the
 * tree, adds the root and its subfolders, expands the root and then reads one level below those
 * subfolders. Unterordner_nachladen reads the subfolders of each child of a node once and flags
 * that child so later calls skip it.
 */
#include "mainwindow/Ordnerladen.h"

#include "core/Ordnerlistung.h"
#include "core/Sammlung.h"

#include <QHash>
#include <QPainter>
#include <QTreeWidget>

namespace {

// Cache key: the image list's version with the two icon indices, so a changed image list never
// hits older entries.
struct Symbolpaar
{
    quint64 version;
    qint16 zu;
    qint16 offen;
    bool operator==(const Symbolpaar &) const = default;
};

// Mixes the version's hash with both indices packed side by side, e.g. zu 3 and offen 5 give
// 0x30005.
size_t qHash(const Symbolpaar &p, size_t seed = 0)
{
    return ::qHash(p.version, seed) ^ (size_t(quint16(p.zu)) << 16 | quint16(p.offen));
}

}  // namespace

QIcon Ordnersymbol(qint16 zu, qint16 offen)
{
    // Thousands of folders share a handful of icon pairs: build each pair once
    // per state of the image list.
    static QHash<Symbolpaar, QIcon> cache;
    const Bildliste &bl = Sammlung().ILSymbole;
    const Symbolpaar key{bl.version(), zu, offen};
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // Past 512 pairs the whole cache is dropped at once; the new pair is inserted after.
    if (cache.size() > 512)
        cache.clear();

    QIcon zuBild = bl.bild(zu);
    QIcon offenBild = bl.bild(offen);
    // A missing closed image falls back to image 1, a missing open image to the closed one.
    if (zuBild.isNull())
        zuBild = bl.bild(1);
    if (offenBild.isNull())
        offenBild = zuBild;
    QIcon ergebnis;
    // Each icon holds 16 and 32 pixel images; the open image shows in Selected mode.
    for (int groesse : {16, 32}) {
        ergebnis.addPixmap(zuBild.pixmap(groesse, groesse), QIcon::Normal, QIcon::Off);
        ergebnis.addPixmap(offenBild.pixmap(groesse, groesse), QIcon::Selected, QIcon::Off);
    }
    cache.insert(key, ergebnis);
    return ergebnis;
}

void Ordnerknoten_symbole_setzen(QTreeWidgetItem *knoten, qint16 zu, qint16 offen)
{
    knoten->setData(0, Knotenrolle::Icon, int(zu));
    knoten->setData(0, Knotenrolle::Icon_select, int(offen));
    knoten->setIcon(0, Ordnersymbol(zu, offen));
}

QTreeWidgetItem *Ordnerknoten_erstellen(const Ordnereintrag &e)
{
    auto *k = new QTreeWidgetItem(QStringList{e.Name});
    k->setData(0, Knotenrolle::Schluessel, e.Pfad);
    Ordnerknoten_symbole_setzen(k, e.Icon, e.Icon_select);
    return k;
}

void Ordner_laden(QTreeWidget *baum, const QString &Wurzelpfad, const QString &Wurzelname)
{
    // Folders of the same icon share one listing of the icon folder.
    const Ordnerlistung_festhalten listung;
    // Updates are restored to their earlier state rather than switched on.
    const bool war = baum->updatesEnabled();
    baum->setUpdatesEnabled(false);
    baum->clear();
    const Ordnereintrag wurzel = Wurzel_lesen(Wurzelpfad, Wurzelname);
    QTreeWidgetItem *k = Ordnerknoten_erstellen(wurzel);
    baum->addTopLevelItem(k);
    Unterordner_laden(baum, k);
    k->setExpanded(true);
    // Expanding a node whose children were just read emits itemExpanded;
    // owners that do not listen still get the level below loaded.
    Unterordner_nachladen(baum, k);
    baum->setUpdatesEnabled(war);
}

void Unterordner_laden(QTreeWidget *baum, QTreeWidgetItem *eltern)
{
    Q_UNUSED(baum);
    if (!eltern)
        return;
    const QString key = eltern->data(0, Knotenrolle::Schluessel).toString();
    const QList<Ordnereintrag> liste = Unterordner_lesen(key);
    QList<QTreeWidgetItem *> kinder;
    kinder.reserve(liste.size());
    for (const Ordnereintrag &e : liste)
        kinder.append(Ordnerknoten_erstellen(e));
    eltern->addChildren(kinder);
}

void Unterordner_nachladen(QTreeWidget *baum, QTreeWidgetItem *knoten)
{
    if (!knoten)
        return;
    const Ordnerlistung_festhalten listung;
    for (int i = 0; i < knoten->childCount(); ++i) {
        QTreeWidgetItem *kind = knoten->child(i);
        // Skipping flagged children keeps a repeated call from adding their subfolders a second
        // time.
        if (kind->data(0, Knotenrolle::Nachgeladen).toBool())
            continue;
        Unterordner_laden(baum, kind);
        kind->setData(0, Knotenrolle::Nachgeladen, true);
    }
}
