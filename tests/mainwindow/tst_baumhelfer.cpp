/*
 * Checks the tree helper functions (tvKnoten_unter_Maus, tvScrollen_beim_Ziehen,
 * tvKnoten_zu_Schluessel, tvKnoten_auswaehlen, tvAlle_erweitern, tvLeere_Ordner_zuklappen) against
 * real QTreeWidget instances. Every test node stores its folder key, a path ending in '/', in
 * SchluesselRolle on column 0, and the tests find and compare nodes only by that key. LazyBaum
 * builds a tree that loads each level on expansion and records which folders it loaded and whether
 * the tree was disabled while it did. The tests use that record to tell whether a helper expanded
 * folders really or only marked them expanded. Most slots are data-driven, and each `_data` table
 * supplies the rows for the slot of the same name.
 */
#include "mainwindow/Baumhelfer.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QHeaderView>
#include <QMap>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>


namespace {

// Each folder node gets a visible icon, so the row layout has an icon area between the branch
// column and the text, as the Symbol and Text positions assume.
QIcon testsymbol()
{
    QPixmap p(16, 16);
    p.fill(Qt::darkYellow);
    return QIcon(p);
}

// The caller owns the returned node until it is added to a tree or to a parent node.
QTreeWidgetItem *ordner(const QString &schluessel, const QString &text)
{
    auto *k = new QTreeWidgetItem(QStringList{text});
    k->setData(0, SchluesselRolle, schluessel);
    k->setIcon(0, testsymbol());
    return k;
}

// A null node gives an empty string, which the tests treat as "no node", for example when
// currentItem() is null after a failed selection.
QString schluessel(const QTreeWidgetItem *k)
{
    return k ? k->data(0, SchluesselRolle).toString() : QString();
}

// A folder tree that loads each level only when its parent is expanded, the
// way the main window's tree does: a folder with sub-folders carries one
// placeholder child without a key until then.
class LazyBaum
{
public:
    // m_ordner maps each folder key to the names of its sub-folders, and a child's key is the
    // parent key plus name plus '/', e.g. "/d/A/" + "A2" + "/" gives "/d/A/A2/". The signal is
    // connected before the root is added, so even the first expansion goes through nachladen;
    // until then nothing is loaded.
    explicit LazyBaum(QTreeWidget &baum) : m_baum(baum)
    {
        m_ordner = {
                {QStringLiteral("/d/"), {QStringLiteral("A"), QStringLiteral("B")}},
                {QStringLiteral("/d/A/"), {QStringLiteral("A1"), QStringLiteral("A2")}},
                {QStringLiteral("/d/A/A1/"), {}},
                {QStringLiteral("/d/A/A2/"), {QStringLiteral("tief")}},
                {QStringLiteral("/d/A/A2/tief/"), {}},
                {QStringLiteral("/d/B/"), {QStringLiteral("B1")}},
                {QStringLiteral("/d/B/B1/"), {}},
        };
        QObject::connect(&baum, &QTreeWidget::itemExpanded, &baum,
                         [this](QTreeWidgetItem *k) { nachladen(k); });
        baum.addTopLevelItem(knoten(QStringLiteral("/d/"), QStringLiteral("Bookmarks")));
    }

    // Each entry is the key of a folder whose placeholder nachladen replaced, so a folder loaded
    // once appears once.
    QStringList geladen;          // folders whose children were loaded, in order
    // Set by nachladen when it runs while the tree widget is disabled; alle_erweitern uses it to
    // see that the helper disabled the tree during loading.
    bool baumWarGesperrt = false; // the tree was disabled during a load
    // The keys come back in QMap's sorted order, covering every folder including those never
    // loaded.
    QStringList alleOrdner() const { return m_ordner.keys(); }

private:
    // Only a folder with sub-folders gets the keyless "..." child, so leaf folders have no
    // children and no expand button.
    QTreeWidgetItem *knoten(const QString &s, const QString &text)
    {
        QTreeWidgetItem *k = ordner(s, text);
        if (!m_ordner.value(s).isEmpty())
            k->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("...")}));
        return k;
    }
    // Runs on every expansion, but proceeds only if the sole child has no key. A folder that is
    // already loaded is skipped, so nothing is added twice and geladen gets no duplicates. /d/B/
    // with its single real child B1 also fails the check once loaded, because B1 has a key.
    void nachladen(QTreeWidgetItem *k)
    {
        if (k->childCount() != 1 || !schluessel(k->child(0)).isEmpty())
            return;
        // The placeholder is taken out and deleted before the real children are added; otherwise
        // it would stay as an extra keyless child.
        delete k->takeChild(0);
        const QString s = schluessel(k);
        geladen << s;
        if (!m_baum.isEnabled())
            baumWarGesperrt = true;
        // Leaf folders map to an empty list, so expanding one adds nothing.
        for (const QString &name : m_ordner.value(s))
            k->addChild(knoten(s + name + QLatin1Char('/'), name));
    }

    QTreeWidget &m_baum;
    QMap<QString, QStringList> m_ordner;
};

} // namespace

// The environment member lives as long as the test object, so it spans every slot below.
class TestBaumhelfer : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void knoten_unter_Maus_data();
    void knoten_unter_Maus();
    void scrollen_beim_Ziehen_data();
    void scrollen_beim_Ziehen();
    void knoten_zu_Schluessel_data();
    void knoten_zu_Schluessel();
    void knoten_auswaehlen_data();
    void knoten_auswaehlen();
    void alle_erweitern();
    void leere_Ordner_zuklappen_data();
    void leere_Ordner_zuklappen();
};

// Where on a node's row the test points; computed from what the view shows,
// not from the helper's own layout.
enum class Lage { Einzug, KnopfSpalte, Symbol, Text, KnappRechts, RechterRand, Unten, Oben, Rechts };

// Each row picks the target node's key, a position on its row, the step passed as the helper's
// last argument, the key the helper should return and the flag value it should report. A negative
// step behaves like its absolute value (rows 1 and -1 agree). A step of 0, or one too large to
// reach the text (1000, 5000), finds no node from the indent or the right edge.
void TestBaumhelfer::knoten_unter_Maus_data()
{
    QTest::addColumn<QString>("ziel");     // the row's node
    QTest::addColumn<int>("lage");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<QString>("erwartet"); // empty: no node
    QTest::addColumn<int>("flags");

    const QString a = QStringLiteral("/d/A/");
    const QString b = QStringLiteral("/d/B/");
    const QString x = QStringLiteral("/d/A/x/");
    auto l = [](Lage v) { return static_cast<int>(v); };
    // From the far left indent with step 1 the helper is expected to return the row's node and
    // report 8.
    QTest::newRow("Einzug findet den Knoten der Zeile") << x << l(Lage::Einzug) << 1 << x << 8;
    QTest::newRow("negativer Schritt zählt als Betrag") << x << l(Lage::Einzug) << -1 << x << 8;
    QTest::newRow("Einzug, Schritt 0") << x << l(Lage::Einzug) << 0 << QString() << 8;
    QTest::newRow("Schritt springt über den Text") << x << l(Lage::Einzug) << 1000 << QString() << 8;
    // The branch column of /d/A/, which has a child, is expected to report 16. For leaf /d/B/ the
    // same spot reports 8, like the plain indent.
    QTest::newRow("Knopf eines Ordners mit Kindern") << a << l(Lage::KnopfSpalte) << 1 << a << 16;
    QTest::newRow("ohne Kinder kein Knopf") << b << l(Lage::KnopfSpalte) << 1 << b << 8;
    QTest::newRow("Symbol") << b << l(Lage::Symbol) << 0 << b << 2;
    QTest::newRow("Text") << a << l(Lage::Text) << 0 << a << 4;
    QTest::newRow("knapp rechts vom Text") << x << l(Lage::KnappRechts) << 1 << x << 32;
    QTest::newRow("am rechten Rand der Zeile") << b << l(Lage::RechterRand) << 1 << b << 32;
    QTest::newRow("rechts vom Text, Schritt 0") << b << l(Lage::RechterRand) << 0 << QString() << 32;
    QTest::newRow("rechts, Schritt zu groß") << b << l(Lage::RechterRand) << 5000 << QString() << 32;
    // Below the last row no node is expected and flag 1.
    QTest::newRow("unter der letzten Zeile") << b << l(Lage::Unten) << 1 << QString() << 1;
    // For points outside the viewport only a flag of at least 256 is required, because the table
    // does not fix the exact value.
    QTest::newRow("über dem Fenster") << a << l(Lage::Oben) << 1 << QString() << 256;
    QTest::newRow("rechts neben dem Fenster") << a << l(Lage::Rechts) << 1 << QString() << 256;
}

// A 320x220 tree with the root, A with its child x, and B, all expanded. Test points come from
// what the view reports (visualItemRect, viewport rect, font metrics) and not from the helper's
// own geometry.
void TestBaumhelfer::knoten_unter_Maus()
{
    QFETCH(QString, ziel);
    QFETCH(int, lage);
    QFETCH(int, schritt);
    QFETCH(QString, erwartet);
    QFETCH(int, flags);

    QTreeWidget baum;
    baum.setHeaderHidden(true);
    baum.setFixedSize(320, 220);
    QTreeWidgetItem *wurzel = ordner(QStringLiteral("/d/"), QStringLiteral("Bookmarks"));
    QTreeWidgetItem *a = ordner(QStringLiteral("/d/A/"), QStringLiteral("Langer Ordnername A"));
    a->addChild(ordner(QStringLiteral("/d/A/x/"), QStringLiteral("Kind x")));
    wurzel->addChild(a);
    wurzel->addChild(ordner(QStringLiteral("/d/B/"), QStringLiteral("B")));
    baum.addTopLevelItem(wurzel);
    baum.expandAll();
    baum.show();
    QVERIFY(QTest::qWaitForWindowExposed(&baum, Wartezeit));

    QTreeWidgetItem *zk = tvKnoten_zu_Schluessel(&baum, ziel);
    QVERIFY(zk);
    const QRect r = baum.visualItemRect(zk);
    const QRect sicht = baum.viewport()->rect();
    // Text positions are taken as 16 pixels right of the item rect's left edge, followed by this
    // measured width of the row's text.
    const int textbreite = baum.fontMetrics().horizontalAdvance(zk->text(0));
    QPoint p;
    switch (static_cast<Lage>(lage)) {
    // x = 1 lies in the indentation; the check after the switch confirms it is left of the row's
    // branch column, so the case does not fall on the button.
    case Lage::Einzug: p = QPoint(1, r.center().y()); break;
    // Half an indentation left of the item rect is the middle of the branch column, where the
    // expand button is drawn for nodes with children.
    case Lage::KnopfSpalte: p = QPoint(r.left() - baum.indentation() / 2, r.center().y()); break;
    case Lage::Symbol: p = QPoint(r.left() + 10, r.center().y()); break;
    case Lage::Text: p = QPoint(r.left() + 16 + textbreite / 2, r.center().y()); break;
    case Lage::KnappRechts: p = QPoint(r.left() + 16 + textbreite + 25, r.center().y()); break;
    case Lage::RechterRand: p = QPoint(sicht.width() - 3, r.center().y()); break;
    // Three row heights below B, the last row, so no row can be under the point.
    case Lage::Unten: p = QPoint(10, r.bottom() + 3 * r.height()); break;
    // A negative y lies above the viewport.
    case Lage::Oben: p = QPoint(r.left() + 10, -3); break;
    case Lage::Rechts: p = QPoint(sicht.width() + 4, r.center().y()); break;
    }
    // Guards against a font or style that makes the row wider than the 320 pixel window, which
    // would put the point outside the viewport and test the wrong case; only Rechts is meant to be
    // outside.
    QVERIFY2(p.x() < sicht.width() || static_cast<Lage>(lage) == Lage::Rechts, "Testpunkt passt nicht");
    if (static_cast<Lage>(lage) == Lage::Einzug)
        QVERIFY(p.x() < r.left() - baum.indentation());

    // -1 is neither an expected flag nor 256 or more, so a helper that leaves f untouched fails
    // the comparison.
    int f = -1;
    QTreeWidgetItem *k = tvKnoten_unter_Maus(&baum, p, f, schritt);
    QCOMPARE(schluessel(k), erwartet);
    // On failure the actual flag value is printed, because only the lower bound is checked.
    if (flags >= 256)
        QVERIFY2(f >= 256, qPrintable(QString::number(f)));
    else
        QCOMPARE(f, flags);
}

// Negative coordinates are measured from the right or bottom edge: with viewport height H, (60,
// -2) becomes (60, H - 2). The expected step counts are in units of the scroll bar's singleStep,
// negative for up or left.
void TestBaumhelfer::scrollen_beim_Ziehen_data()
{
    QTest::addColumn<QPoint>("punkt");  // negative: counted from the right / bottom
    QTest::addColumn<int>("rand");
    QTest::addColumn<int>("senkrecht"); // expected steps
    QTest::addColumn<int>("waagerecht");

    QTest::newRow("oben") << QPoint(60, 2) << 3 << -1 << 0;
    // y = 3 with a margin of 3 still scrolls and y = 4 does not, so the margin includes its last
    // pixel.
    QTest::newRow("oben, genau am Rand") << QPoint(60, 3) << 3 << -1 << 0;
    QTest::newRow("knapp innerhalb") << QPoint(60, 4) << 3 << 0 << 0;
    QTest::newRow("breiter Rand") << QPoint(60, 9) << 10 << -1 << 0;
    QTest::newRow("unten") << QPoint(60, -2) << 3 << 1 << 0;
    QTest::newRow("Mitte") << QPoint(60, 50) << 3 << 0 << 0;
    QTest::newRow("links") << QPoint(1, 50) << 3 << 0 << -1;
    QTest::newRow("rechts") << QPoint(-2, 50) << 3 << 0 << 1;
    // In a corner both bars are expected to move by one step each.
    QTest::newRow("Ecke oben links") << QPoint(0, 0) << 3 << -1 << -1;
    QTest::newRow("Ecke unten rechts") << QPoint(-1, -1) << 3 << 1 << 1;
}

// 100 rows and a 1200 pixel column, with stretching off so the width holds, give both bars a
// range. Both bars start in the middle so that a step in either direction shows.
void TestBaumhelfer::scrollen_beim_Ziehen()
{
    QFETCH(QPoint, punkt);
    QFETCH(int, rand);
    QFETCH(int, senkrecht);
    QFETCH(int, waagerecht);

    QTreeWidget baum;
    baum.setHeaderHidden(true);
    baum.header()->setStretchLastSection(false);
    baum.setFixedSize(220, 160);
    for (int i = 0; i < 100; ++i)
        baum.addTopLevelItem(ordner(QStringLiteral("/d/%1/").arg(i), QStringLiteral("Ordner %1").arg(i)));
    baum.setColumnWidth(0, 1200);
    baum.show();
    QVERIFY(QTest::qWaitForWindowExposed(&baum, Wartezeit));

    QScrollBar *v = baum.verticalScrollBar();
    QScrollBar *h = baum.horizontalScrollBar();
    // Without real ranges the step comparisons could pass while the helper did nothing.
    QVERIFY(v->maximum() > 20 && h->maximum() > 200);
    v->setValue(v->maximum() / 2);
    h->setValue(h->maximum() / 2);
    const int v0 = v->value();
    const int h0 = h->value();

    const QRect sicht = baum.viewport()->rect();
    // Converts the edge-relative coordinates from the table into viewport coordinates.
    const QPoint p(punkt.x() < 0 ? sicht.width() + punkt.x() : punkt.x(),
                   punkt.y() < 0 ? sicht.height() + punkt.y() : punkt.y());
    tvScrollen_beim_Ziehen(&baum, p, rand);
    // The helper is expected to move each bar by exactly one singleStep per call, or not at all.
    QCOMPARE(v->value(), v0 + senkrecht * v->singleStep());
    QCOMPARE(h->value(), h0 + waagerecht * h->singleStep());
}

// The lookup is expected to match keys exactly: case matters, the trailing '/' is required, and an
// empty key finds nothing.
void TestBaumhelfer::knoten_zu_Schluessel_data()
{
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<bool>("gefunden");

    QTest::newRow("Wurzel") << QStringLiteral("/d/") << true;
    QTest::newRow("unter zugeklapptem Ordner") << QStringLiteral("/d/A/A2/tief/") << true;
    QTest::newRow("Groß/klein zählt") << QStringLiteral("/d/a/") << false;
    QTest::newRow("ohne Schrägstrich am Ende") << QStringLiteral("/d/A") << false;
    QTest::newRow("leer") << QString() << false;
}

void TestBaumhelfer::knoten_zu_Schluessel()
{
    QFETCH(QString, schluessel);
    QFETCH(bool, gefunden);

    // tvAlle_erweitern makes LazyBaum load every level, so every node exists. collapseAll then
    // hides them, so the lookup must also walk collapsed branches.
    QTreeWidget baum;
    LazyBaum lazy(baum);
    tvAlle_erweitern(&baum);
    // Collapse again: the lookup must not depend on what is shown.
    baum.collapseAll();
    QTreeWidgetItem *k = tvKnoten_zu_Schluessel(&baum, schluessel);
    QCOMPARE(k != nullptr, gefunden);
    if (k)
        QCOMPARE(::schluessel(k), schluessel);
}

// The table lists the key to select, the key expected to be current and selected, and the folders
// that must end up loaded and expanded or stay unloaded and collapsed.
void TestBaumhelfer::knoten_auswaehlen_data()
{
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("ausgewaehlt");  // empty: nothing selected
    QTest::addColumn<QStringList>("auf");       // must be expanded
    QTest::addColumn<QStringList>("zu");        // must not be expanded (or not loaded)

    // The folder chosen has no sub-folders: it is not reported expanded.
    QTest::newRow("tiefer Ordner")
            << QStringLiteral("/d/A/A2/tief/") << QStringLiteral("/d/A/A2/tief/")
            << QStringList{QStringLiteral("/d/"), QStringLiteral("/d/A/"), QStringLiteral("/d/A/A2/")}
            << QStringList{QStringLiteral("/d/B/"), QStringLiteral("/d/A/A2/tief/")};
    QTest::newRow("Wurzel") << QStringLiteral("/d/") << QStringLiteral("/d/")
                            << QStringList{QStringLiteral("/d/")}
                            << QStringList{QStringLiteral("/d/A/"), QStringLiteral("/d/B/")};
    QTest::newRow("zweite Ebene") << QStringLiteral("/d/B/") << QStringLiteral("/d/B/")
                                  << QStringList{QStringLiteral("/d/")}
                                  << QStringList{QStringLiteral("/d/A/")};
    // For a key under /d/A/ that does not exist, the existing ancestors are still opened and
    // loaded, but nothing is selected.
    QTest::newRow("unbekannter Ordner klappt nur auf")
            << QStringLiteral("/d/A/fehlt/") << QString()
            << QStringList{QStringLiteral("/d/"), QStringLiteral("/d/A/")}
            << QStringList{QStringLiteral("/d/B/"), QStringLiteral("/d/A/A2/")};
    // A case mismatch at the second level stops the walk after the root.
    QTest::newRow("Groß/klein zählt") << QStringLiteral("/d/a/A1/") << QString()
                                      << QStringList{QStringLiteral("/d/")}
                                      << QStringList{QStringLiteral("/d/A/"), QStringLiteral("/d/B/")};
    // Even a key outside /d/ leaves the root loaded and expanded.
    QTest::newRow("außerhalb der Sammlung") << QStringLiteral("/x/y/") << QString()
                                            << QStringList{QStringLiteral("/d/")}
                                            << QStringList{QStringLiteral("/d/A/")};
}

// The tree is shown and fixed in size so that expansion and selection happen in a real view.
// Before the call nothing may have been loaded yet.
void TestBaumhelfer::knoten_auswaehlen()
{
    QFETCH(QString, schluessel);
    QFETCH(QString, ausgewaehlt);
    QFETCH(QStringList, auf);
    QFETCH(QStringList, zu);

    QTreeWidget baum;
    baum.setFixedSize(300, 200);
    LazyBaum lazy(baum);
    baum.show();
    QVERIFY(QTest::qWaitForWindowExposed(&baum, Wartezeit));
    QVERIFY(lazy.geladen.isEmpty());
    // Showing the tree may have made the root current; start from nothing
    // so that selecting the root is seen too.
    baum.selectionModel()->clear();
    QCOMPARE(baum.currentItem(), nullptr);

    // The first argument is the key and the second the tree, the reverse of the other helpers'
    // argument order.
    tvKnoten_auswaehlen(schluessel, &baum);

    QCOMPARE(::schluessel(baum.currentItem()), ausgewaehlt);
    // A found folder must be the only selected item as well as the current one.
    if (!ausgewaehlt.isEmpty()) {
        QCOMPARE(baum.selectedItems().size(), 1);
        QCOMPARE(::schluessel(baum.selectedItems().first()), ausgewaehlt);
    } else {
        QVERIFY(baum.selectedItems().isEmpty());
    }
    for (const QString &s : auf) {
        QTreeWidgetItem *k = tvKnoten_zu_Schluessel(&baum, s);
        QVERIFY2(k && k->isExpanded(), qPrintable(s));
        // Being expanded is not enough: LazyBaum must have loaded the folder, proving its
        // placeholder was replaced.
        QVERIFY2(lazy.geladen.contains(s), qPrintable(s));
    }
    for (const QString &s : zu) {
        QTreeWidgetItem *k = tvKnoten_zu_Schluessel(&baum, s);
        // A missing node also passes, because folders under unloaded parents have no node at all.
        QVERIFY2(!k || !k->isExpanded(), qPrintable(s));
        QVERIFY2(!lazy.geladen.contains(s), qPrintable(s));
    }
}

// The helper is expected to disable the tree while it loads, enable it again afterwards and leave
// no override cursor behind.
void TestBaumhelfer::alle_erweitern()
{
    QTreeWidget baum;
    LazyBaum lazy(baum);
    QVERIFY(baum.isEnabled());

    tvAlle_erweitern(&baum);

    QVERIFY(lazy.baumWarGesperrt);
    QVERIFY(baum.isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    for (const QString &s : lazy.alleOrdner()) {
        QTreeWidgetItem *k = tvKnoten_zu_Schluessel(&baum, s);
        QVERIFY2(k, qPrintable(s));
        // Folders without sub-folders are left as they are.
        QVERIFY2(k->isExpanded() == (k->childCount() > 0), qPrintable(s));
        // Any keyless child left would be an unreplaced placeholder.
        for (int i = 0; i < k->childCount(); ++i)
            QVERIFY2(!schluessel(k->child(i)).isEmpty(), "Platzhalter nicht ersetzt");
    }

    // A tree that was disabled before stays disabled.
    baum.collapseAll();
    baum.setEnabled(false);
    tvAlle_erweitern(&baum);
    QVERIFY(!baum.isEnabled());
    QVERIFY(tvKnoten_zu_Schluessel(&baum, QStringLiteral("/d/B/"))->isExpanded());
}

// Both rows empty /d/B/ of its only sub-folder and differ only in whether that sub-folder is added
// back at once.
void TestBaumhelfer::leere_Ordner_zuklappen_data()
{
    QTest::addColumn<bool>("zurueck");  // the sub-folder is put back at once (renamed, sorted): stays open
    QTest::newRow("letzter Unterordner weg") << false;
    QTest::newRow("Unterordner neu eingehängt") << true;
}

// The helper is called on a tree where nothing is loaded yet, before any folder is selected or
// removed, so it must affect changes made later. Selecting B1 loads and expands /d/ and /d/B/.
void TestBaumhelfer::leere_Ordner_zuklappen()
{
    QFETCH(bool, zurueck);
    QTreeWidget baum;
    LazyBaum lazy(baum);
    tvLeere_Ordner_zuklappen(&baum);
    tvKnoten_auswaehlen(QStringLiteral("/d/B/B1/"), &baum);
    QTreeWidgetItem *b = tvKnoten_zu_Schluessel(&baum, QStringLiteral("/d/B/"));
    QVERIFY(b && b->isExpanded() && b->childCount() == 1);
    // B has exactly one child here, so taking it leaves B empty.
    QTreeWidgetItem *b1 = b->takeChild(0);
    if (zurueck)
        b->addChild(b1);
    else
        delete b1;
    // Queued events run before the check, so a collapse that happens later in the event loop is
    // still seen, and so is a collapse that must not happen once the child is back.
    QCoreApplication::processEvents();
    QCOMPARE(b->isExpanded(), zurueck);
}

QTEST_MAIN(TestBaumhelfer)
#include "tst_baumhelfer.moc"
