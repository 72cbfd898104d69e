#pragma once
#include <QHeaderView>
#include <QIcon>
#include <QPointer>

#include <QTreeView>

// A header that paints a sort arrow on the active column, on the side away
// from the column's alignment edge (right of left-aligned text, left of
// right-aligned text). Image 0 is the ascending, image 1 the descending arrow.
class Sortierkopf : public QHeaderView
{
public:
    explicit Sortierkopf(QWidget *parent = nullptr);
    void Pfeil_setzen(int spalte, int bild);  // spalte -1: no arrow
    int Pfeilspalte() const { return m_spalte; }
    int Pfeilbild() const { return m_bild; }
    // Where the arrow of a section is drawn (empty when none).
    QRect Pfeilrechteck(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int m_spalte = -1;
    int m_bild = 0;
};

// The list views' sort arrows: binds to a list view and shows the arrow of
// the sorted column.
class cLVHeaderSortIcons
{
public:
    QTreeView *Listview() const { return m_liste; }
    // Binds to a list view, giving it a Sortierkopf when it has none.
    void setListview(QTreeView *LV);
    // iSortOrder 0 ascending, any other value descending. Returns true.
    bool SetHeaderIcons(int iActiveColumn, int iSortOrder);

    // The two arrows (ascending, descending).
    static QIcon Pfeil(int bild);

private:
    QPointer<QTreeView> m_liste;
};
