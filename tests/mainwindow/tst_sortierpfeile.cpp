/*
 * Tests the sort arrows that cLVHeaderSortIcons draws in a list's header. setListview puts a
 * Sortierkopf header on a tree view and keeps the old header's widths, order, clickability and
 * stretching. SetHeaderIcons(column, order) then puts one 16 by 16 arrow in that column, beside
 * the caption on the side its alignment leaves free. The static Pfeil(bild) returns the arrow
 * images. The checks use the header's arrow rectangles, pixel grabs, size hints, a model with no
 * columns and an unbound instance.
 */
#include "mainwindow/cLVHeaderSortIcons.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// The colour expected at the centre pixel of a drawn arrow; the header's plain background must
// differ from it.
const QColor Pfeilfarbe(0x70, 0x70, 0x70);

// A results-like list: a left-aligned title, a right-aligned size, a date.
void einrichten(QTreeWidget &liste)
{
    liste.setColumnCount(3);
    liste.setHeaderLabels({QStringLiteral("Titel"), QStringLiteral("Größe"), QStringLiteral("Datum")});
    // Only column 1 is right-aligned, so both arrow placements can be checked in one list.
    liste.headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    liste.setRootIsDecorated(false);
    liste.header()->setSectionsClickable(true);
    // Without stretching, every column stays exactly 200 wide, which the position checks below
    // rely on.
    liste.header()->setStretchLastSection(false);
    for (int i = 0; i < 3; ++i)
        liste.setColumnWidth(i, 200);
    liste.addTopLevelItem(new QTreeWidgetItem(
            {QStringLiteral("Eintrag"), QStringLiteral("12"), QStringLiteral("01.02.2020")}));
    // 650 is wide enough for the three 200-pixel columns.
    liste.setFixedSize(650, 160);
}

// Horizontal extent of the opaque pixels of one image row (0 when none).
int deckendeBreite(const QImage &bild, int zeile)
{
    // -1 means that no opaque pixel has been found yet in the row.
    int links = -1, rechts = -1;
    for (int x = 0; x < bild.width(); ++x)
        if (qAlpha(bild.pixel(x, zeile)) > 128) {
            if (links < 0)
                links = x;
            rechts = x;
        }
    // For example, opaque pixels from x 3 to x 9 give a width of 9 - 3 + 1 = 7.
    return links < 0 ? 0 : rechts - links + 1;
}

} // namespace

class TestSortierpfeile : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void bindet_Liste();
    void pfeil_data();
    void pfeil();
    void pfeil_wandert();
    void malt_Pfeil_statt_Qt_Pfeil();
    void platz_fuer_Pfeil();
    void Liste_ohne_Spalten();
    void Pfeilbilder_data();
    void Pfeilbilder();
};

void TestSortierpfeile::bindet_Liste()
{
    QTreeWidget liste;
    einrichten(liste);
    // A width and a column order that differ from those einrichten sets show that binding carries
    // the existing header state over.
    liste.setColumnWidth(1, 133);
    liste.header()->moveSection(2, 0);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste, Wartezeit));
    cLVHeaderSortIcons pfeile;
    QCOMPARE(pfeile.Listview(), nullptr);

    pfeile.setListview(&liste);

    QCOMPARE(pfeile.Listview(), &liste);
    auto *kopf = dynamic_cast<Sortierkopf *>(liste.header());
    QVERIFY(kopf);
    QVERIFY(kopf->isVisible());
    QVERIFY(kopf->height() > 0);
    QVERIFY(kopf->sectionsClickable());
    QVERIFY(!kopf->stretchLastSection());
    QCOMPARE(kopf->count(), 3);
    QCOMPARE(kopf->sectionSize(0), 200);
    QCOMPARE(kopf->sectionSize(1), 133);
    // Logical column 2 was moved to the front, so its visual index must still be 0.
    QCOMPARE(kopf->visualIndex(2), 0);
    // Before any SetHeaderIcons call, no column has an arrow.
    QCOMPARE(kopf->Pfeilspalte(), -1);

    // A second binding keeps the header it already has.
    pfeile.setListview(&liste);
    QCOMPARE(liste.header(), kopf);

    // The other way round: a plain stretching header stays stretching.
    QTreeWidget zweite;
    zweite.setColumnCount(2);
    zweite.header()->setSectionsClickable(false);
    QVERIFY(zweite.header()->stretchLastSection());
    cLVHeaderSortIcons andere;
    andere.setListview(&zweite);
    QVERIFY(dynamic_cast<Sortierkopf *>(zweite.header()));
    QVERIFY(!zweite.header()->sectionsClickable());
    QVERIFY(zweite.header()->stretchLastSection());
}

void TestSortierpfeile::pfeil_data()
{
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("reihenfolge");
    // Order 0 is ascending (image 0), and every other value, even -1 or 7, is descending (image
    // 1). A column outside 0..2 gives no arrow at all.
    QTest::addColumn<int>("pfeilspalte");  // -1: no arrow anywhere
    QTest::addColumn<int>("bild");

    QTest::newRow("links ausgerichtet, aufsteigend") << 0 << 0 << 0 << 0;
    QTest::newRow("rechts ausgerichtet, absteigend") << 1 << 1 << 1 << 1;
    QTest::newRow("rechts ausgerichtet, aufsteigend") << 1 << 0 << 1 << 0;
    QTest::newRow("minus eins ist absteigend") << 2 << -1 << 2 << 1;
    QTest::newRow("jeder Wert außer 0 ist absteigend") << 0 << 7 << 0 << 1;
    QTest::newRow("jenseits der letzten Spalte") << 3 << 0 << -1 << 0;
    QTest::newRow("weit jenseits") << 100 << 1 << -1 << 0;
    QTest::newRow("negative Spalte") << -1 << 0 << -1 << 0;
}

void TestSortierpfeile::pfeil()
{
    QFETCH(int, spalte);
    QFETCH(int, reihenfolge);
    QFETCH(int, pfeilspalte);
    QFETCH(int, bild);

    QTreeWidget liste;
    einrichten(liste);
    cLVHeaderSortIcons pfeile;
    pfeile.setListview(&liste);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste, Wartezeit));
    auto *kopf = dynamic_cast<Sortierkopf *>(liste.header());
    QVERIFY(kopf);

    // The call returns true even for a column that does not exist.
    QVERIFY(pfeile.SetHeaderIcons(spalte, reihenfolge));

    QCOMPARE(kopf->Pfeilspalte(), pfeilspalte);
    if (pfeilspalte >= 0)
        QCOMPARE(kopf->Pfeilbild(), bild);
    for (int i = 0; i < kopf->count(); ++i) {
        const QRect r = kopf->Pfeilrechteck(i);
        // Every column except the arrow column must have a null rectangle.
        if (i != pfeilspalte) {
            QVERIFY2(r.isNull(), qPrintable(QString::number(i)));
            continue;
        }
        QCOMPARE(r.size(), QSize(16, 16));
        const int links = kopf->sectionViewportPosition(i);
        // With 200-pixel columns, column 1 runs from 200 to 399.
        const int rechts = links + kopf->sectionSize(i);
        QVERIFY(r.left() >= links && r.right() < rechts);
        QVERIFY(r.top() >= 0 && r.bottom() < kopf->height());
        const int text = kopf->fontMetrics().horizontalAdvance(liste.headerItem()->text(i));
        if (i == 1) {
            // Right-aligned: the arrow stands left of the text.
            QVERIFY2(r.right() < rechts - text, qPrintable(QString::number(r.right())));
            // For column 1 this means the arrow's left edge is past 200 + 100 = 300, in the right
            // half near the text.
            QVERIFY(r.left() > links + kopf->sectionSize(i) / 2);
        } else {
            // Left-aligned: right of the text, near it rather than at the edge.
            QVERIFY2(r.left() >= links + text, qPrintable(QString::number(r.left())));
            QVERIFY(r.right() < links + kopf->sectionSize(i) / 2);
        }
    }
}

void TestSortierpfeile::pfeil_wandert()
{
    QTreeWidget liste;
    einrichten(liste);
    cLVHeaderSortIcons pfeile;
    pfeile.setListview(&liste);
    auto *kopf = dynamic_cast<Sortierkopf *>(liste.header());
    QVERIFY(kopf);

    // The list is never shown here, yet the rectangles change with each call: the previous column
    // loses its arrow, and column 5, which does not exist, clears them all.
    QVERIFY(pfeile.SetHeaderIcons(0, 0));
    QVERIFY(!kopf->Pfeilrechteck(0).isNull());
    QVERIFY(pfeile.SetHeaderIcons(2, 1));
    QVERIFY(kopf->Pfeilrechteck(0).isNull());
    QVERIFY(!kopf->Pfeilrechteck(2).isNull());
    QVERIFY(pfeile.SetHeaderIcons(5, 1));
    QVERIFY(kopf->Pfeilrechteck(2).isNull());
}

void TestSortierpfeile::malt_Pfeil_statt_Qt_Pfeil()
{
    QTreeWidget liste;
    einrichten(liste);
    cLVHeaderSortIcons pfeile;
    pfeile.setListview(&liste);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste, Wartezeit));
    auto *kopf = dynamic_cast<Sortierkopf *>(liste.header());
    QVERIFY(kopf);

    // The header before any arrow is the reference for all the pixel comparisons below.
    const QImage ohne = kopf->grab().toImage();
    // Qt's own indicator must not appear: ours is the only arrow.
    kopf->setSortIndicatorShown(true);
    kopf->setSortIndicator(0, Qt::AscendingOrder);
    // Turning on Qt's own sort indicator must leave the header pixel for pixel the same.
    QCOMPARE(kopf->grab().toImage(), ohne);

    for (int bild : {0, 1}) {
        pfeile.SetHeaderIcons(0, bild);
        const QImage mit = kopf->grab().toImage();
        const QRect r = kopf->Pfeilrechteck(0);
        QVERIFY(!r.isNull());
        // The middle of the triangle is solid arrow colour, and nothing
        // outside the arrow's square changed.
        QCOMPARE(QColor(mit.pixel(r.left() + 8, r.top() + 8)), Pfeilfarbe);
        QVERIFY(QColor(ohne.pixel(r.left() + 8, r.top() + 8)) != Pfeilfarbe);
        for (int y = 0; y < mit.height(); ++y)
            for (int x = 0; x < mit.width(); ++x)
                if (!r.contains(x, y) && mit.pixel(x, y) != ohne.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("Pixel %1,%2 außerhalb des Pfeils geändert").arg(x).arg(y)));
    }
}

void TestSortierpfeile::platz_fuer_Pfeil()
{
    QTreeWidget liste;
    einrichten(liste);
    // A plain header on the same model gives each column's size hint without an arrow.
    QHeaderView schlicht(Qt::Horizontal);
    schlicht.setModel(liste.model());
    cLVHeaderSortIcons pfeile;
    pfeile.setListview(&liste);
    for (int i = 0; i < 3; ++i)
        QVERIFY(liste.header()->sectionSizeHint(i) >= schlicht.sectionSizeHint(i) + 16);
}

void TestSortierpfeile::Liste_ohne_Spalten()
{
    // With a model that has no columns, the call still succeeds and sets no arrow. An instance
    // with no list bound also returns true.
    QStandardItemModel leer(0, 0);
    QTreeView ansicht;
    ansicht.setModel(&leer);
    cLVHeaderSortIcons pfeile;
    pfeile.setListview(&ansicht);
    QVERIFY(pfeile.SetHeaderIcons(0, 1));
    auto *kopf = dynamic_cast<Sortierkopf *>(ansicht.header());
    QVERIFY(kopf);
    QCOMPARE(kopf->Pfeilspalte(), -1);
    QVERIFY(kopf->Pfeilrechteck(0).isNull());

    cLVHeaderSortIcons ungebunden;
    QVERIFY(ungebunden.SetHeaderIcons(0, 0));
}

void TestSortierpfeile::Pfeilbilder_data()
{
    QTest::addColumn<int>("bild");
    QTest::addColumn<bool>("nachOben");
    QTest::newRow("aufsteigend") << 0 << true;
    QTest::newRow("absteigend") << 1 << false;
}

void TestSortierpfeile::Pfeilbilder()
{
    QFETCH(int, bild);
    QFETCH(bool, nachOben);

    // Pfeil gives an icon; drawing it at 16 by 16 must fill exactly that size.
    const QImage b = cLVHeaderSortIcons::Pfeil(bild).pixmap(16, 16).toImage();
    QCOMPARE(b.size(), QSize(16, 16));
    // The first and the last rows that hold opaque pixels.
    int oben = -1, unten = -1;
    for (int y = 0; y < 16; ++y)
        if (deckendeBreite(b, y) > 0) {
            if (oben < 0)
                oben = y;
            unten = y;
        }
    QVERIFY(oben >= 0 && unten > oben);
    // The tip is the narrow end.
    if (nachOben)
        QVERIFY(deckendeBreite(b, oben) < deckendeBreite(b, unten));
    else
        QVERIFY(deckendeBreite(b, oben) > deckendeBreite(b, unten));
    // The row halfway between them must also hold opaque pixels.
    QVERIFY(deckendeBreite(b, (oben + unten) / 2) > 0);
}

QTEST_MAIN(TestSortierpfeile)
#include "tst_sortierpfeile.moc"
