/*
 * Replaces a tree view's header with a Sortierkopf that paints its own sort arrow beside the
 * column title instead of the style's sort indicator. setListview installs that header once and
 * carries the old header's settings, section order, sizes, resize modes and hidden state over to
 * it. SetHeaderIcons installs it if it is missing and passes the sorted column and direction to
 * Pfeil_setzen, which repaints. paintSection then draws the section, a label narrowed to leave
 * room, and the arrow icon from Pfeil at the place pfeilIn computes; Pfeilrechteck returns that
 * same place in viewport coordinates.
 */
#include "mainwindow/cLVHeaderSortIcons.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <QTreeView>

#include <vector>

namespace {

// Width and height of the square arrow; the triangle points in Pfeil are laid out for a 16-pixel
// square.
constexpr int Pfeilgroesse = 16;

int kopfrand(const QHeaderView *kopf)
{
    return kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
}

Qt::Alignment ausrichtung(const QHeaderView *kopf, int logicalIndex)
{
    Qt::Alignment a = kopf->defaultAlignment();
    if (const QAbstractItemModel *m = kopf->model()) {
        const QVariant v = m->headerData(logicalIndex, kopf->orientation(), Qt::TextAlignmentRole);
        if (v.isValid())
            a = Qt::Alignment(v.toInt());
    }
    // Resolves leading and trailing alignment into left and right for the layout direction, so the
    // AlignRight test in pfeilIn also holds in right-to-left layouts.
    return QStyle::visualAlignment(kopf->layoutDirection(), a);
}

// The arrow stands next to the text, on the side away from the edge the
// text is aligned to; in a narrow section it keeps inside the section.
QRect pfeilIn(const QHeaderView *kopf, const QRect &abschnitt, int logicalIndex)
{
    const int rand = kopfrand(kopf);
    QString text;
    if (const QAbstractItemModel *m = kopf->model())
        text = m->headerData(logicalIndex, kopf->orientation(), Qt::DisplayRole).toString();
    const int textbreite = kopf->fontMetrics().horizontalAdvance(text);
    // Example: section from x 100, width 120, margin 4, title 50 wide. Right-aligned gives x =
    // 220-4-50-4-16 = 146. Left-aligned gives x = 104+50+4 = 158, below the limit 220-4-16 = 200.
    const int y = abschnitt.top() + (abschnitt.height() - Pfeilgroesse) / 2;
    const int links = abschnitt.left() + rand;
    const int rechts = abschnitt.right() + 1 - rand - Pfeilgroesse;  // rightmost arrow x
    int x;
    if (ausrichtung(kopf, logicalIndex) & Qt::AlignRight) {
        x = abschnitt.right() + 1 - rand - textbreite - rand - Pfeilgroesse;
        x = qMax(x, links);
    } else {
        x = links + textbreite + rand;
        // A title wider than the section pins the arrow at the right limit. In a section narrower
        // than the arrow plus margins, links wins and the arrow runs past the right edge, where
        // paintSection's clip cuts it.
        x = qMax(qMin(x, rechts), links);
    }
    return QRect(x, y, Pfeilgroesse, Pfeilgroesse);
}

} // namespace

Sortierkopf::Sortierkopf(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

void Sortierkopf::Pfeil_setzen(int spalte, int bild)
{
    m_spalte = spalte;
    // Any nonzero number selects the downward triangle, and 0 selects the upward one.
    m_bild = bild == 0 ? 0 : 1;
    viewport()->update();
}

QRect Sortierkopf::Pfeilrechteck(int logicalIndex) const
{
    // An empty rectangle means no arrow: no column is sorted (m_spalte -1), the index is out of
    // range, or the section is hidden.
    if (logicalIndex < 0 || logicalIndex != m_spalte || logicalIndex >= count()
        || isSectionHidden(logicalIndex))
        return QRect();
    const QRect abschnitt(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                          viewport()->height());
    return pfeilIn(this, abschnitt, logicalIndex);
}

void Sortierkopf::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    // The arrow is ours: Qt's own indicator would show a second one.
    opt.sortIndicator = QStyleOptionHeader::None;

    // The section background's brush pattern or gradient is anchored at this section's corner; the
    // old origin is put back so later sections and the label are unaffected.
    const QPointF alterUrsprung = painter->brushOrigin();
    painter->setBrushOrigin(opt.rect.topLeft());
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    painter->setBrushOrigin(alterUrsprung);

    QStyleOptionHeaderV2 beschriftung = opt;
    beschriftung.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    QRect pfeil;
    if (logicalIndex == m_spalte) {
        pfeil = pfeilIn(this, rect, logicalIndex);
        const int rand = kopfrand(this);
        // The label is cut back on the arrow's side by the arrow and one margin, so a long title
        // is elided before it reaches the arrow.
        if (ausrichtung(this, logicalIndex) & Qt::AlignRight)
            beschriftung.rect.setLeft(qMax(beschriftung.rect.left(), pfeil.right() + 1 + rand));
        else
            beschriftung.rect.setRight(qMin(beschriftung.rect.right(), pfeil.left() - 1 - rand));
    }
    // A section narrowed to nothing gets no label, only its background and arrow.
    if (beschriftung.rect.isValid())
        style()->drawControl(QStyle::CE_HeaderLabel, &beschriftung, painter, this);
    if (pfeil.isValid()) {
        painter->save();
        // Keeps an arrow that overflows a narrow section from painting over its neighbour.
        painter->setClipRect(rect);
        cLVHeaderSortIcons::Pfeil(m_bild).paint(painter, pfeil);
        painter->restore();
    }
}

QSize Sortierkopf::sectionSizeFromContents(int logicalIndex) const
{
    QSize groesse = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Room for the arrow on every column, so a column does not grow or cut
    // its title when it becomes the sorted one.
    if (orientation() == Qt::Horizontal)
        groesse.rwidth() += Pfeilgroesse + kopfrand(this);
    else
        groesse.rheight() = qMax(groesse.height(), Pfeilgroesse + 2 * kopfrand(this));
    return groesse;
}

void cLVHeaderSortIcons::setListview(QTreeView *LV)
{
    m_liste = LV;
    // A view that already has a Sortierkopf keeps it, so repeated calls only update m_liste.
    if (!LV || dynamic_cast<Sortierkopf *>(LV->header()))
        return;

    // Read everything from the old header first: setHeader deletes it, and
    // it resets some settings (clickable, first section movable) on the new
    // one, so they are applied afterwards.
    const QHeaderView *alt = LV->header();
    const QString name = alt->objectName();
    const bool klickbar = alt->sectionsClickable();
    const bool dehnen = alt->stretchLastSection();
    const bool beweglich = alt->sectionsMovable();
    const bool ersteBeweglich = alt->isFirstSectionMovable();
    const bool hervorheben = alt->highlightSections();
    const Qt::Alignment ausrichtung = alt->defaultAlignment();
    const bool kaskade = alt->cascadingSectionResizes();
    const int mindestens = alt->minimumSectionSize();
    const int vorgabe = alt->defaultSectionSize();
    const int genauigkeit = alt->resizeContentsPrecision();
    const bool versteckt = alt->isHidden();
    struct Abschnitt
    {
        int groesse;
        bool versteckt;
        QHeaderView::ResizeMode modus;
    };
    std::vector<Abschnitt> abschnitte;
    std::vector<int> reihenfolge;  // logical index at each visual position
    for (int i = 0; i < alt->count(); ++i) {
        abschnitte.push_back({alt->sectionSize(i), alt->isSectionHidden(i),
                              alt->sectionResizeMode(i)});
        reihenfolge.push_back(alt->logicalIndex(i));
    }

    auto *neu = new Sortierkopf(LV);
    LV->setHeader(neu);
    // The old header is gone after setHeader; clearing the pointer keeps it from being read again.
    alt = nullptr;

    neu->setObjectName(name);
    neu->setSectionsClickable(klickbar);
    neu->setStretchLastSection(dehnen);
    neu->setSectionsMovable(beweglich);
    neu->setFirstSectionMovable(ersteBeweglich);
    neu->setHighlightSections(hervorheben);
    neu->setDefaultAlignment(ausrichtung);
    neu->setCascadingSectionResizes(kaskade);
    neu->setMinimumSectionSize(mindestens);
    neu->setDefaultSectionSize(vorgabe);
    neu->setResizeContentsPrecision(genauigkeit);
    neu->setHidden(versteckt);

    // The sections are restored only if the new header has as many as the old one; otherwise the
    // new header keeps its defaults.
    if (neu->count() == static_cast<int>(abschnitte.size())) {
        // Placing the visual positions from left to right means earlier positions are already
        // final, so each move shifts only later ones. Example: order [2,0,1] moves section 2 to
        // position 0, and 0 and 1 then already sit at positions 1 and 2.
        for (int v = 0; v < static_cast<int>(reihenfolge.size()); ++v) {
            const int von = neu->visualIndex(reihenfolge[static_cast<size_t>(v)]);
            if (von != v)
                neu->moveSection(von, v);
        }
        for (int i = 0; i < neu->count(); ++i) {
            const Abschnitt &a = abschnitte[static_cast<size_t>(i)];
            // The mode is set first. Only Interactive and Fixed sections take a stored width,
            // because the other modes compute their own.
            neu->setSectionResizeMode(i, a.modus);
            // A hidden section reports size 0; it keeps the default instead.
            if (!a.versteckt
                && (a.modus == QHeaderView::Interactive || a.modus == QHeaderView::Fixed))
                neu->resizeSection(i, a.groesse);
            neu->setSectionHidden(i, a.versteckt);
        }
    }
}

bool cLVHeaderSortIcons::SetHeaderIcons(int iActiveColumn, int iSortOrder)
{
    // The result is true on every path; without a view there is nothing to mark.
    if (!m_liste)
        return true;
    auto *kopf = dynamic_cast<Sortierkopf *>(m_liste->header());
    if (!kopf) {
        // The view's header is not a Sortierkopf, so it is installed here once; if that still
        // fails, no arrow is set.
        setListview(m_liste);
        kopf = dynamic_cast<Sortierkopf *>(m_liste->header());
        if (!kopf)
            return true;
    }
    const int bild = iSortOrder != 0 ? 1 : 0;
    // A column outside the header hides the arrow but still records the direction.
    if (iActiveColumn < 0 || iActiveColumn >= kopf->count())
        kopf->Pfeil_setzen(-1, bild);
    else
        kopf->Pfeil_setzen(iActiveColumn, bild);
    return true;
}

QIcon cLVHeaderSortIcons::Pfeil(int bild)
{
    QPixmap bildchen(Pfeilgroesse, Pfeilgroesse);
    bildchen.fill(Qt::transparent);
    QPainter p(&bildchen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x70, 0x70, 0x70));
    QPainterPath dreieck;
    // Both triangles sit inside the 16-pixel square: picture 0 points up with its tip at (8,4),
    // the other points down with its tip at (8,12).
    if (bild == 0) {
        dreieck.moveTo(8, 4);
        dreieck.lineTo(13, 11);
        dreieck.lineTo(3, 11);
    } else {
        dreieck.moveTo(3, 5);
        dreieck.lineTo(13, 5);
        dreieck.lineTo(8, 12);
    }
    dreieck.closeSubpath();
    p.drawPath(dreieck);
    p.end();
    return QIcon(bildchen);
}
