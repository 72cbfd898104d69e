#include "mainwindow/Baumhelfer.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <vector>

namespace {

// Horizontal extent of the parts of one node, in viewport pixels.
struct Knotengeometrie
{
    int einzugLinks = 0;   // left edge of the node's column
    int knopfLinks = 0;    // left edge of the expand button slot
    bool hatKnopf = false;
    int links = 0;         // where the node itself begins
    int zustandRechts = 0; // end of the check box (== links when none)
    int symbolRechts = 0;  // end of the icon (== zustandRechts when none)
    int textRechts = 0;    // end of the label
    int spalteRechts = 0;  // end of the node's column
};

// Lays the node out the way the default item delegate does, so that the
// parts found here match what the user sees.
Knotengeometrie geometrie(const QTreeWidget *baum, const QTreeWidgetItem *knoten)
{
    Knotengeometrie g;
    const QRect zeile = baum->visualItemRect(knoten);
    const QHeaderView *kopf = baum->header();
    g.einzugLinks = kopf->sectionViewportPosition(0);
    g.spalteRechts = g.einzugLinks + kopf->sectionSize(0);
    g.links = zeile.left();

    const bool dekoriert = baum->rootIsDecorated() || knoten->parent() != nullptr;
    g.hatKnopf = dekoriert && baum->itemsExpandable()
                 && (knoten->childCount() > 0
                     || knoten->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
    g.knopfLinks = g.links - baum->indentation();

    QStyle *stil = baum->style();
    QStyleOptionViewItem opt;
    opt.initFrom(baum->viewport());
    opt.widget = baum;
    opt.rect = zeile;
    const QVariant schrift = knoten->data(0, Qt::FontRole);
    opt.font = schrift.isValid() ? schrift.value<QFont>() : baum->font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.text = knoten->text(0);
    if (!opt.text.isEmpty())
        opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.icon = knoten->icon(0);
    QSize symbolgroesse = baum->iconSize();
    if (!symbolgroesse.isValid()) {
        const int s = stil->pixelMetric(QStyle::PM_SmallIconSize, nullptr, baum);
        symbolgroesse = QSize(s, s);
    }
    if (!opt.icon.isNull()) {
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.decorationSize = opt.icon.actualSize(symbolgroesse);
    } else {
        opt.decorationSize = symbolgroesse;
    }
    opt.decorationPosition = QStyleOptionViewItem::Left;
    opt.decorationAlignment = Qt::AlignCenter;  // as QTreeView sets it
    const bool zustand = knoten->data(0, Qt::CheckStateRole).isValid();
    if (zustand)
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QVariant ausrichtung = knoten->data(0, Qt::TextAlignmentRole);
    opt.displayAlignment = ausrichtung.isValid()
                               ? Qt::Alignment(ausrichtung.toInt())
                               : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);

    g.zustandRechts = g.links;
    if (zustand)
        g.zustandRechts = qMax(g.links, stil->subElementRect(QStyle::SE_ItemViewItemCheckIndicator,
                                                             &opt, baum).right() + 1);
    g.symbolRechts = g.zustandRechts;
    if (!opt.icon.isNull())
        g.symbolRechts = qMax(g.zustandRechts,
                              stil->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, baum)
                                      .right() + 1);
    const QRect textfeld = stil->subElementRect(QStyle::SE_ItemViewItemText, &opt, baum);
    const int rand = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, baum) + 1;
    const int textLinks = qMax(g.symbolRechts, textfeld.left());
    g.textRechts = textLinks + 2 * rand + opt.fontMetrics.horizontalAdvance(opt.text);
    g.textRechts = qMin(g.textRechts, zeile.right() + 1);
    g.textRechts = qMax(g.textRechts, g.symbolRechts);
    return g;
}

// The first scan position, starting at x and moving by schritt pixels in
// the given direction, that lands on [links, rechts); -1 when none does
// before the limit.
int abtasten(int x, int schritt, bool nachRechts, int links, int rechts, int grenze)
{
    if (links >= rechts)
        return -1;
    if (nachRechts) {
        if (x >= rechts)
            return -1;
        const int k = x >= links ? 0 : (links - x + schritt - 1) / schritt;
        const long long ziel = x + static_cast<long long>(k) * schritt;
        return (ziel < rechts && ziel <= grenze) ? static_cast<int>(ziel) : -1;
    }
    if (x < links)
        return -1;
    const int k = x < rechts ? 0 : (x - rechts + 1 + schritt - 1) / schritt;
    const long long ziel = x - static_cast<long long>(k) * schritt;
    return (ziel >= links && ziel >= grenze) ? static_cast<int>(ziel) : -1;
}

} // namespace

QTreeWidgetItem *tvKnoten_unter_Maus(QTreeWidget *baum, const QPoint &punkt, int &Flags,
                                     int Schritt)
{
    Flags = Trefferteil::Nirgends;
    if (!baum)
        return nullptr;
    const QRect sichtbar = baum->viewport()->rect();
    if (!sichtbar.contains(punkt)) {
        Flags = Trefferteil::Ausserhalb;
        return nullptr;
    }
    // The row decides the node; x only decides the part.
    QTreeWidgetItem *knoten =
            baum->itemAt(QPoint(baum->header()->sectionViewportPosition(0), punkt.y()));
    if (!knoten)
        return nullptr;

    const Knotengeometrie g = geometrie(baum, knoten);
    const int x = punkt.x();
    if (x < g.einzugLinks)
        Flags = Trefferteil::Einzug;
    else if (x >= g.spalteRechts)
        Flags = Trefferteil::Rechts;
    else if (x < g.links)
        Flags = (g.hatKnopf && x >= g.knopfLinks) ? Trefferteil::Knopf : Trefferteil::Einzug;
    else if (x < g.zustandRechts)
        Flags = Trefferteil::Zustandsbild;
    else if (x < g.symbolRechts)
        Flags = Trefferteil::Symbol;
    else if (x < g.textRechts)
        Flags = Trefferteil::Text;
    else
        Flags = Trefferteil::Rechts;

    if (Flags == Trefferteil::Zustandsbild || Flags == Trefferteil::Symbol
        || Flags == Trefferteil::Text)
        return knoten;
    if (Schritt == 0)
        return nullptr;

    // Off the node but on its row: walk along the row towards the node, the
    // way a drag over the empty part of a row still means that row's folder.
    const int schritt = Schritt < 0 ? -Schritt : Schritt;
    int treffer = -1;
    if (Flags == Trefferteil::Einzug || Flags == Trefferteil::Knopf)
        treffer = abtasten(x, schritt, true, g.links, g.textRechts, sichtbar.width());
    else
        treffer = abtasten(x, schritt, false, g.links, g.textRechts, 0);
    return treffer >= 0 ? knoten : nullptr;
}

void tvScrollen_beim_Ziehen(QTreeWidget *baum, const QPoint &punkt, int Rand)
{
    if (!baum)
        return;
    const QRect flaeche = baum->viewport()->rect();
    const int x = punkt.x();
    const int y = punkt.y();
    QScrollBar *senkrecht = baum->verticalScrollBar();
    if (y >= 0 && y <= Rand)
        senkrecht->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (y >= flaeche.height() - Rand)
        senkrecht->triggerAction(QAbstractSlider::SliderSingleStepAdd);

    QScrollBar *waagerecht = baum->horizontalScrollBar();
    if (x >= 0 && x <= Rand) {
        waagerecht->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    }
    if (x >= flaeche.width() - Rand)
        waagerecht->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

QTreeWidgetItem *tvKnoten_zu_Schluessel(QTreeWidget *baum, const QString &Schluessel)
{
    if (!baum)
        return nullptr;
    std::vector<QTreeWidgetItem *> offen;
    for (int i = baum->topLevelItemCount() - 1; i >= 0; --i)
        offen.push_back(baum->topLevelItem(i));
    while (!offen.empty()) {
        QTreeWidgetItem *k = offen.back();
        offen.pop_back();
        if (k->data(0, SchluesselRolle).toString() == Schluessel)
            return k;
        for (int i = k->childCount() - 1; i >= 0; --i)
            offen.push_back(k->child(i));
    }
    return nullptr;
}

void tvKnoten_auswaehlen(const QString &Schluessel, QTreeWidget *baum)
{
    if (!baum)
        return;
    QTreeWidgetItem *wurzel = baum->topLevelItem(0);
    if (!wurzel)
        return;
    // Expanding lets the owner load the next level, so each ancestor is
    // looked up only after its parent has been expanded. A folder without
    // sub-folders stays as it is: Qt keeps it expanded all the same, and a
    // screen reader reports it so.
    wurzel->setExpanded(true);
    qsizetype p = wurzel->data(0, SchluesselRolle).toString().size();
    while (p < Schluessel.size()) {
        const qsizetype trenner = Schluessel.indexOf(QLatin1Char('/'), p);
        if (trenner < 0)
            break;
        p = trenner + 1;
        if (QTreeWidgetItem *k = tvKnoten_zu_Schluessel(baum, Schluessel.left(p)); k && k->childCount() > 0)
            k->setExpanded(true);
    }
    if (QTreeWidgetItem *ziel = tvKnoten_zu_Schluessel(baum, Schluessel)) {
        baum->setCurrentItem(ziel);
        baum->scrollToItem(ziel);
    }
}

void tvLeere_Ordner_zuklappen(QTreeWidget *baum)
{
    QObject::connect(baum->model(), &QAbstractItemModel::rowsRemoved, baum, [baum](const QModelIndex &eltern) {
        if (!eltern.isValid())
            return;
        // Looked at once the change is over: a folder whose only child is
        // taken out and put back (renamed, sorted anew) keeps its state.
        const QPersistentModelIndex ordner(eltern);
        QTimer::singleShot(0, baum, [baum, ordner] {
            if (ordner.isValid() && baum->isExpanded(ordner) && !baum->model()->hasChildren(ordner))
                baum->collapse(ordner);
        });
    });
}

void tvAlle_erweitern(QTreeWidget *baum)
{
    if (!baum)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool warAktiv = baum->isEnabled();
    baum->setEnabled(false);

    // Children are read only after their parent was expanded: expanding is
    // what makes the owner load them.
    std::vector<QTreeWidgetItem *> offen;
    for (int i = baum->topLevelItemCount() - 1; i >= 0; --i)
        offen.push_back(baum->topLevelItem(i));
    while (!offen.empty()) {
        QTreeWidgetItem *k = offen.back();
        offen.pop_back();
        if (k->childCount() == 0)
            continue;
        k->setExpanded(true);
        for (int i = k->childCount() - 1; i >= 0; --i)
            offen.push_back(k->child(i));
    }

    baum->setEnabled(warAktiv);
    QApplication::restoreOverrideCursor();
}
