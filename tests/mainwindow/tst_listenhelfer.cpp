/*
 * Tests four list helpers against real Qt views: lvAlsText, which writes a range of a view's rows
 * and columns as separated text; lvSpalten_anpassen, which fits column widths; ListView_Vergleich,
 * which compares two cell texts as text, date or number; and ListView_sortieren, which reorders a
 * tree widget. Each table built by a `_data` slot feeds the slot of the same name through QFETCH,
 * one run per table row. The anonymous-namespace helpers build the fixtures: fuellen fills a
 * four-row tree widget that has gaps, LangeListe serves computed rows and records which were read,
 * schmal_zeigen puts a model on screen, and titel reads back the row order.
 */
#include "mainwindow/Listenhelfer.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QSet>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>


namespace {

// A long list that remembers which rows were asked for their text.
class LangeListe : public QAbstractTableModel
{
public:
    // Stores only the row count; every cell text is made from its row number when asked, so a huge
    // row count costs no memory.
    explicit LangeListe(int zeilen) : m_zeilen(zeilen) {}
    // Flat table: any valid parent reports no children, so only the root has rows and the tree
    // view draws no nesting.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_zeilen; }
    // Two columns at the root: a title and a URL.
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int rolle) const override
    {
        // Only display-role requests count as reads. Other roles, such as font or size hint,
        // return an empty value and leave gelesen untouched, so gelesen holds exactly the rows
        // whose text was fetched.
        if (rolle != Qt::DisplayRole)
            return {};
        gelesen.insert(i.row());
        return i.column() == 0 ? QStringLiteral("Eintrag %1").arg(i.row())
                               : QStringLiteral("https://beispiel.de/%1").arg(i.row());
    }
    QVariant headerData(int s, Qt::Orientation o, int rolle) const override
    {
        if (o != Qt::Horizontal || rolle != Qt::DisplayRole)
            return {};
        // Section 0 is "Titel"; every other section, including 1, is "URL".
        return s == 0 ? QStringLiteral("Titel") : QStringLiteral("URL");
    }
    // Distinct row numbers read for display. It is public so the test can clear it just before
    // fitting and then bound its size.
    mutable QSet<int> gelesen;

private:
    int m_zeilen;
};

// Builds the fixture shared by the alsText rows: Alpha, Beta, Gamma and Delta, in that order. Beta
// lacks a date and Delta has only a title, so the export must write empty cells between its
// separators. Extended selection lets several rows be marked at once.
void fuellen(QTreeWidget &liste)
{
    liste.setColumnCount(3);
    liste.setHeaderLabels({QStringLiteral("Titel"), QStringLiteral("URL"), QStringLiteral("Datum")});
    // No expand decoration, so the widget shows a flat list.
    liste.setRootIsDecorated(false);
    liste.setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste.addTopLevelItem(new QTreeWidgetItem(
            {QStringLiteral("Alpha"), QStringLiteral("http://a/"), QStringLiteral("01.02.2020")}));
    liste.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Beta"), QStringLiteral("http://b/")}));
    liste.addTopLevelItem(new QTreeWidgetItem(
            {QStringLiteral("Gamma"), QStringLiteral("http://g/"), QStringLiteral("03.03.2021")}));
    liste.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Delta")}));
}

// Shows `modell` as a flat list 600 pixels wide whose last column does not
// take up the rest of the view. False when the list never showed.
[[nodiscard]] bool schmal_zeigen(QTreeView &liste, QStandardItemModel &modell)
{
    liste.setRootIsDecorated(false);
    liste.setModel(&modell);
    // Lets the width the helper chose for the last column show, instead of the header stretching
    // that column over the remaining space.
    liste.header()->setStretchLastSection(false);
    liste.resize(600, 300);
    liste.show();
    // Viewport widths only mean something once the window is shown. Callers wrap this in QVERIFY,
    // so a window that never appears fails the test instead of being measured while hidden.
    return QTest::qWaitForWindowExposed(&liste, Wartezeit);
}

// Column-0 texts of the top-level items in their current order; sortieren compares them against
// the expected order.
QStringList titel(const QTreeWidget &liste)
{
    QStringList t;
    for (int i = 0; i < liste.topLevelItemCount(); ++i)
        t << liste.topLevelItem(i)->text(0);
    return t;
}

} // namespace

// One private slot per test; each slot ending in _data supplies the rows for the slot of the same
// name. The Testumgebung member lives as long as the test object.
class TestListenhelfer : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void alsText_data();
    void alsText();
    void alsText_in_Ansichtsreihenfolge();
    void alsText_ohne_Modell();
    void spalten_anpassen_data();
    void spalten_anpassen();
    void spalten_anpassen_lange_Liste();
    void spalten_anpassen_begrenzt_data();
    void spalten_anpassen_begrenzt();
    void spalten_anpassen_kurze_neben_langen_data();
    void spalten_anpassen_kurze_neben_langen();
    void vergleich_data();
    void vergleich();
    void sortieren_data();
    void sortieren();
};

// The columns follow lvAlsText's parameters in order. Rows and columns count from 1, and a last
// row or column of 0 means through the end. markiert holds 0-based top-level indices to select.
// The header line is followed by zt, plus a second zt when leerzeile is true.
void TestListenhelfer::alsText_data()
{
    QTest::addColumn<bool>("kopf");
    QTest::addColumn<int>("ersteZeile");
    QTest::addColumn<int>("letzteZeile");
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<int>("letzteSpalte");
    QTest::addColumn<bool>("leerzeile");
    QTest::addColumn<QString>("zt");
    QTest::addColumn<QString>("st");
    QTest::addColumn<bool>("nurMarkierte");
    QTest::addColumn<QList<int>>("markiert");
    QTest::addColumn<QString>("erwartet");

    const QString crlf = QStringLiteral("\r\n");
    const QString tab = QStringLiteral("\t");
    // Header of the first two columns, its line end, and the blank line that leerzeile adds.
    const QString kopf2 = QStringLiteral("Titel\tURL\r\n\r\n");
    // Every row ends with zt, the last one too; Delta's missing URL leaves nothing after its tab.
    const QString alle2 = QStringLiteral("Alpha\thttp://a/\r\nBeta\thttp://b/\r\nGamma\thttp://g/\r\nDelta\t\r\n");

    QTest::newRow("alle, Titel und URL")
            << true << 1 << 4 << 1 << 2 << true << crlf << tab << false << QList<int>{} << kopf2 + alle2;
    // A marked row changes nothing while nurMarkierte is false.
    QTest::newRow("Auswahl zählt nur bei nur markierte")
            << true << 1 << 4 << 1 << 2 << true << crlf << tab << false << QList<int>{1} << kopf2 + alle2;
    QTest::newRow("nur markierte")
            << true << 1 << 4 << 1 << 2 << true << crlf << tab << true << QList<int>{1, 3}
            << kopf2 + QStringLiteral("Beta\thttp://b/\r\nDelta\t\r\n");
    // Only marked rows are wanted and none is marked, so the header alone remains.
    QTest::newRow("nur markierte, nichts markiert")
            << true << 1 << 4 << 1 << 2 << true << crlf << tab << true << QList<int>{} << kopf2;
    // A last column of 0 takes all three columns; Beta's missing date leaves a trailing tab.
    QTest::newRow("drei Spalten, letzte Spalte 0")
            << true << 1 << 4 << 1 << 0 << true << crlf << tab << false << QList<int>{}
            << QStringLiteral("Titel\tURL\tDatum\r\n\r\nAlpha\thttp://a/\t01.02.2020\r\n"
                              "Beta\thttp://b/\t\r\nGamma\thttp://g/\t03.03.2021\r\nDelta\t\t\r\n");
    // Columns 3 to 9 shrink to the only existing one, column 3, and rows 1 to 1 give just Alpha's
    // date.
    QTest::newRow("Spalten über der Anzahl")
            << false << 1 << 1 << 3 << 9 << false << crlf << tab << false << QList<int>{}
            << QStringLiteral("01.02.2020\r\n");
    // Last row 99 is cut back to the fourth row.
    QTest::newRow("Zeilen über der Anzahl")
            << true << 1 << 99 << 1 << 2 << true << crlf << tab << false << QList<int>{} << kopf2 + alle2;
    QTest::newRow("letzte Zeile 0") << true << 1 << 0 << 1 << 2 << true << crlf << tab << false
                                    << QList<int>{} << kopf2 + alle2;
    QTest::newRow("ab Zeile 3") << true << 3 << 0 << 1 << 2 << true << crlf << tab << false
                                << QList<int>{}
                                << kopf2 + QStringLiteral("Gamma\thttp://g/\r\nDelta\t\r\n");
    // A first row past the end moves to the last row, so Delta alone is written; first row 0,
    // below, writes no rows at all.
    QTest::newRow("erste Zeile über der Anzahl")
            << true << 9 << 99 << 1 << 2 << true << crlf << tab << false << QList<int>{}
            << kopf2 + QStringLiteral("Delta\t\r\n");
    // The range 3 to 2 is empty, which leaves only the header.
    QTest::newRow("letzte vor erster Zeile")
            << true << 3 << 2 << 1 << 2 << true << crlf << tab << false << QList<int>{} << kopf2;
    QTest::newRow("erste Zeile 0")
            << true << 0 << 4 << 1 << 2 << true << crlf << tab << false << QList<int>{} << kopf2;
    // First column 0 yields no rows, yet the empty header still gets its line end and its blank
    // line: two CRLFs.
    QTest::newRow("erste Spalte 0 ergibt keine Zeilen")
            << true << 1 << 4 << 0 << 2 << true << crlf << tab << false << QList<int>{} << crlf + crlf;
    QTest::newRow("ohne Kopfzeile")
            << false << 1 << 4 << 1 << 2 << true << crlf << tab << false << QList<int>{} << alle2;
    QTest::newRow("ohne Leerzeile")
            << true << 1 << 2 << 1 << 2 << false << crlf << tab << false << QList<int>{}
            << QStringLiteral("Titel\tURL\r\nAlpha\thttp://a/\r\nBeta\thttp://b/\r\n");
    QTest::newRow("Spalten 2 bis 3, leere Zellen")
            << true << 2 << 4 << 2 << 3 << false << crlf << tab << false << QList<int>{}
            << QStringLiteral("URL\tDatum\r\nhttp://b/\t\r\nhttp://g/\t03.03.2021\r\n\t\r\n");
    // Every row gets its line end even when its cell is empty, so four rows give four CRLFs.
    QTest::newRow("eine Spalte, leere Zelle bleibt leer")
            << false << 1 << 0 << 3 << 3 << false << crlf << tab << false << QList<int>{}
            << QStringLiteral("01.02.2020\r\n\r\n03.03.2021\r\n\r\n");
    QTest::newRow("andere Trenner")
            << true << 1 << 2 << 1 << 2 << false << QStringLiteral("\n") << QStringLiteral(";")
            << false << QList<int>{} << QStringLiteral("Titel;URL\nAlpha;http://a/\nBeta;http://b/\n");
    // The three-character separator is written whole, and no character is taken from the cells
    // beside it.
    QTest::newRow("langer Trenner kostet kein Zeichen")
            << false << 1 << 1 << 1 << 2 << false << crlf << QStringLiteral(" | ") << false
            << QList<int>{} << QStringLiteral("Alpha | http://a/\r\n");
    // Indices 0, 2 and 3 are Alpha, Gamma and Delta, which are rows 1, 3 and 4. Of rows 2 to 3,
    // only row 3, Gamma, is both in range and marked.
    QTest::newRow("nur markierte im Bereich")
            << false << 2 << 3 << 1 << 1 << false << crlf << tab << true << QList<int>{0, 2, 3}
            << QStringLiteral("Gamma\r\n");
}

void TestListenhelfer::alsText()
{
    QFETCH(bool, kopf);
    QFETCH(int, ersteZeile);
    QFETCH(int, letzteZeile);
    QFETCH(int, ersteSpalte);
    QFETCH(int, letzteSpalte);
    QFETCH(bool, leerzeile);
    QFETCH(QString, zt);
    QFETCH(QString, st);
    QFETCH(bool, nurMarkierte);
    QFETCH(QList<int>, markiert);
    QFETCH(QString, erwartet);

    QTreeWidget liste;
    fuellen(liste);
    for (int i : markiert)
        liste.topLevelItem(i)->setSelected(true);
    // Confirms the marking took effect, so a wrong result points at lvAlsText and not at the
    // fixture.
    QCOMPARE(liste.selectedItems().size(), markiert.size());

    const QString text = lvAlsText(&liste, kopf, ersteZeile, letzteZeile, ersteSpalte, letzteSpalte,
                                   leerzeile, zt, st, nurMarkierte);
    QCOMPARE(text, erwartet);
}

void TestListenhelfer::alsText_in_Ansichtsreihenfolge()
{
    // The source rows are b, c, a. Sorted descending, the proxy shows c, b, a, and the expected
    // text follows that view order.
    QStandardItemModel modell(0, 2);
    modell.setHorizontalHeaderLabels({QStringLiteral("Titel"), QStringLiteral("URL")});
    for (const char *t : {"b", "c", "a"})
        modell.appendRow({new QStandardItem(QString::fromLatin1(t)),
                          new QStandardItem(QStringLiteral("http://") + QString::fromLatin1(t))});
    QSortFilterProxyModel sortiert;
    sortiert.setSourceModel(&modell);
    sortiert.sort(0, Qt::DescendingOrder);
    QTreeView ansicht;
    ansicht.setModel(&sortiert);
    // Item selection lets a single cell be marked without its row.
    ansicht.setSelectionBehavior(QAbstractItemView::SelectItems);
    ansicht.setSelectionMode(QAbstractItemView::ExtendedSelection);

    const QString crlf = QStringLiteral("\r\n");
    // Rows 1 to 0 and columns 1 to 0 mean everything, here without a header.
    QCOMPARE(lvAlsText(&ansicht, false, 1, 0, 1, 0, false, crlf, QStringLiteral("\t"), false),
             QStringLiteral("c\thttp://c\r\nb\thttp://b\r\na\thttp://a\r\n"));

    // A single marked cell marks its row.
    ansicht.selectionModel()->select(sortiert.index(2, 1), QItemSelectionModel::Select);
    // Proxy row 2 is "a" in view order, so only that row is exported.
    QCOMPARE(lvAlsText(&ansicht, true, 1, 0, 1, 0, true, crlf, QStringLiteral("\t"), true),
             QStringLiteral("Titel\tURL\r\n\r\na\thttp://a\r\n"));
}

// Both a view without a model and a null view must give a null QString, not merely an empty one.
void TestListenhelfer::alsText_ohne_Modell()
{
    QTreeView ansicht;
    QVERIFY(lvAlsText(&ansicht, true, 1, 0, 1, 0, true, QStringLiteral("\r\n"), QStringLiteral("\t"),
                      false)
                    .isNull());
    QVERIFY(lvAlsText(nullptr, true, 1, 0, 1, 0, true, QStringLiteral("\r\n"), QStringLiteral("\t"),
                      false)
                    .isNull());
}

// modus is passed straight to lvSpalten_anpassen. The rows expect mode 1 to fit content only, so a
// long header may be cut off; modes 0 and 2 also make room for the header text.
void TestListenhelfer::spalten_anpassen_data()
{
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<int>("modus");
    QTest::addColumn<bool>("schmalerAlsKopf");

    const QString langerKopf = QStringLiteral("Eine sehr lange Spaltenüberschrift");
    const QString langerInhalt = QStringLiteral("https://ein.sehr.langer.rechnername.example/mit/pfad/und/noch/mehr");
    QTest::newRow("nur Inhalt, langer Kopf") << langerKopf << QStringLiteral("x") << 1 << true;
    QTest::newRow("Inhalt und Kopf") << langerKopf << QStringLiteral("x") << 0 << false;
    QTest::newRow("Inhalt und Kopf, Modus 2") << langerKopf << QStringLiteral("x") << 2 << false;
    QTest::newRow("langer Inhalt, Modus 1") << QStringLiteral("T") << langerInhalt << 1 << false;
    QTest::newRow("langer Inhalt, Modus 0") << QStringLiteral("T") << langerInhalt << 0 << false;
}

void TestListenhelfer::spalten_anpassen()
{
    QFETCH(QString, kopf);
    QFETCH(QString, inhalt);
    QFETCH(int, modus);
    QFETCH(bool, schmalerAlsKopf);

    QTreeWidget liste;
    liste.setRootIsDecorated(false);
    liste.setColumnCount(2);
    liste.setHeaderLabels({kopf, QStringLiteral("Rest")});
    liste.header()->setStretchLastSection(false);
    liste.addTopLevelItem(new QTreeWidgetItem({inhalt, QStringLiteral("y")}));
    // Starting far too narrow and far too wide shows that fitting both grows column 0 and shrinks
    // column 1.
    liste.setColumnWidth(0, 7);
    liste.setColumnWidth(1, 500);

    lvSpalten_anpassen(&liste, modus);

    const int breite = liste.columnWidth(0);
    const int kopfbreite = liste.header()->fontMetrics().horizontalAdvance(kopf);
    // In every mode the column is at least as wide as its content's text.
    QVERIFY2(breite >= liste.fontMetrics().horizontalAdvance(inhalt), qPrintable(QString::number(breite)));
    if (schmalerAlsKopf) {
        // Mode 1 with the content "x": the column stays narrower than the header text.
        QVERIFY2(breite < kopfbreite, qPrintable(QString::number(breite)));
    } else if (modus != 1) {
        // Outside mode 1, the column must cover both the header's text width and the header's own
        // size hint for the section.
        QVERIFY(breite >= kopfbreite);
        QVERIFY(breite >= liste.header()->sectionSizeHint(0));
    }
    // The last column is fitted as well.
    QVERIFY(liste.columnWidth(1) < 500);
}

void TestListenhelfer::spalten_anpassen_lange_Liste()
{
    // 100,000 rows: measuring every one would be slow and would show up in gelesen.
    LangeListe modell(100000);
    QTreeView liste;
    liste.setRootIsDecorated(false);
    liste.setUniformRowHeights(true);
    liste.setModel(&modell);
    liste.resize(400, 300);
    // resizeContentsPrecision is the number of rows QHeaderView considers when sizing sections to
    // their contents. The bound on sampled rows below is derived from it; at a precision of 1000,
    // for example, at most 2,100 rows may be read.
    const int genauigkeit = liste.header()->resizeContentsPrecision();
    QVERIFY(genauigkeit > 0);
    // Forget the reads made while the model was attached, so that only the helper's reads count.
    modell.gelesen.clear();

    lvSpalten_anpassen(&liste, 0);

    // Only a bounded sample of rows is measured, not all 100,000.
    QVERIFY2(modell.gelesen.size() <= 2 * genauigkeit + 100,
             qPrintable(QString::number(modell.gelesen.size())));
    // Row 0 must be among the measured rows.
    QVERIFY(modell.gelesen.contains(0));
    // Whatever precision the helper used, the header must end with the precision it had before.
    QCOMPARE(liste.header()->resizeContentsPrecision(), genauigkeit);
    // Column 1 is at least as wide as row 0's URL text.
    QVERIFY(liste.columnWidth(1)
            >= liste.fontMetrics().horizontalAdvance(QStringLiteral("https://beispiel.de/0")));
}

// Each table row puts one long text into one of the three columns, long texts into all of them, or
// none. lang is 120 copies of a 10-character phrase; url adds 200 copies of "pfad/" to its base.
void TestListenhelfer::spalten_anpassen_begrenzt_data()
{
    QTest::addColumn<QStringList>("zeile");  // title, address, reason
    const QString lang = QStringLiteral("Sehr lang ").repeated(120);
    const QString url = QStringLiteral("https://www.example.de/") + QStringLiteral("pfad/").repeated(200);
    QTest::newRow("langer Titel") << QStringList{lang, QStringLiteral("https://a.example/"), QStringLiteral("404")};
    QTest::newRow("lange Url") << QStringList{QStringLiteral("Rom"), url, QStringLiteral("404")};
    QTest::newRow("langer Grund") << QStringList{QStringLiteral("Rom"), QStringLiteral("https://a.example/"), lang};
    QTest::newRow("alles lang") << QStringList{lang, url, lang};
    QTest::newRow("alles kurz") << QStringList{QStringLiteral("Rom"), QStringLiteral("https://a.example/"),
                                               QStringLiteral("404")};
}

// One long title or address must not push the columns after it out of the
// view: each column's header stays in sight. Once the view is wide enough,
// every column shows its text whole again.
void TestListenhelfer::spalten_anpassen_begrenzt()
{
    QFETCH(QStringList, zeile);
    QStandardItemModel modell(0, 3);
    modell.setHorizontalHeaderLabels({QStringLiteral("Titel"), QStringLiteral("Url"), QStringLiteral("Grund")});
    QList<QStandardItem *> felder;
    for (const QString &t : zeile)
        felder << new QStandardItem(t);
    modell.appendRow(felder);
    QTreeView liste;
    // Shows the list 600 pixels wide, which is narrower than any of the long texts here.
    QVERIFY(schmal_zeigen(liste, modell));

    lvSpalten_anpassen(&liste, 2);

    QHeaderView *kopf = liste.header();
    // The viewport is the list's inner area, narrower than the 600-pixel widget by its frame and
    // any scroll bar.
    const int sicht = liste.viewport()->width();
    const QFontMetrics fm = liste.fontMetrics();
    for (int c = 0; c < 3; ++c) {
        // Right end of the header text: the section's left edge in the viewport plus the width of
        // its label.
        const int rechts = kopf->sectionViewportPosition(c)
                           + kopf->fontMetrics().horizontalAdvance(modell.horizontalHeaderItem(c)->text());
        QVERIFY2(rechts <= sicht, qPrintable(QStringLiteral("Spalte %1 endet bei %2 von %3").arg(c).arg(rechts).arg(sicht)));
        // A short text beside a long one stays whole.
        if (fm.horizontalAdvance(zeile.at(c)) < 100)
            QVERIFY(liste.columnWidth(c) >= fm.horizontalAdvance(zeile.at(c)));
    }

    // Wide enough for everything: every text shows whole.
    int alles = 0;
    // 120 pixels per column as room beyond each text.
    for (int c = 0; c < 3; ++c)
        alles += fm.horizontalAdvance(zeile.at(c)) + 120;
    // 100 more pixels for the frame around the viewport.
    liste.resize(alles + 100, 300);
    // Waits for the resize to reach the viewport before the widths are read.
    QM_TRY_VERIFY(liste.viewport()->width() >= alles);
    // lvSpalten_anpassen is not called again, so the columns must widen as a result of the resize
    // alone.
    for (int c = 0; c < 3; ++c)
        QVERIFY2(liste.columnWidth(c) >= fm.horizontalAdvance(zeile.at(c)),
                 qPrintable(QStringLiteral("Spalte %1: %2").arg(c).arg(liste.columnWidth(c))));
}

void TestListenhelfer::spalten_anpassen_kurze_neben_langen_data()
{
    QTest::addColumn<int>("spalten");  // 2: title and address; 3: and a reason
    QTest::newRow("Titel und Url") << 2;
    QTest::newRow("Titel, Url und Grund") << 3;
}

// A list too narrow for its longest title and its longest address: the
// addresses that are short (shorter than an even share of the view for
// each column, if not by much) show whole in every row, though one address
// in the list is long; the long texts share the rest of the view.
void TestListenhelfer::spalten_anpassen_kurze_neben_langen()
{
    QFETCH(int, spalten);
    QStandardItemModel modell(0, spalten);
    // The first two or three labels, one per column.
    modell.setHorizontalHeaderLabels(
        QStringList{QStringLiteral("Titel"), QStringLiteral("Url"), QStringLiteral("Grund")}.mid(0, spalten));
    QTreeView liste;
    QVERIFY(schmal_zeigen(liste, modell));
    // Width left for the columns, read once the list is shown.
    const int sicht = liste.viewport()->width();
    const QFontMetrics fm = liste.fontMetrics();
    QString kurz = QStringLiteral("https://a.example/");
    // Grows kurz one x at a time until it is wider than an even share for one more column than
    // there are, plus 10 pixels. With a 580-pixel viewport and two columns, kurz ends up wider
    // than 580/3 + 10 = 203 pixels.
    while (fm.horizontalAdvance(kurz) < sicht / (spalten + 1) + 10)
        kurz += QLatin1Char('x');
    // Guards the setup: kurz must still stay 20 pixels under an even share per column, which is
    // 270 pixels in the same example, or the test would ask for something no fitting can give.
    QVERIFY(fm.horizontalAdvance(kurz) < sicht / spalten - 20);
    const QString langerTitel = QStringLiteral("Ein sehr langer Titel ").repeated(20);
    const QString langeUrl = QStringLiteral("https://www.example.de/") + QStringLiteral("pfad/").repeated(100);
    // Appends one row; with three columns it also adds a short reason cell.
    const auto zeile = [&](const QString &titel, const QString &url) {
        QList<QStandardItem *> felder{new QStandardItem(titel), new QStandardItem(url)};
        if (spalten > 2)
            felder << new QStandardItem(QStringLiteral("404"));
        modell.appendRow(felder);
    };
    // kurz appears in two rows, once beside a long title and once beside a short one; the middle
    // row holds the long address.
    zeile(langerTitel, kurz);
    zeile(QStringLiteral("Rom"), langeUrl);
    zeile(QStringLiteral("Mailand"), kurz);

    lvSpalten_anpassen(&liste, 2);

    // Checked in the address column, which holds both kurz and the long address.
    QVERIFY2(liste.columnWidth(1) >= fm.horizontalAdvance(kurz),
             qPrintable(QStringLiteral("Url-Spalte %1 für %2").arg(liste.columnWidth(1)).arg(fm.horizontalAdvance(kurz))));
    // Together the columns stay within the view.
    int zusammen = 0;
    // Sum of all column widths, compared with the viewport width.
    for (int c = 0; c < spalten; ++c)
        zusammen += liste.columnWidth(c);
    QVERIFY2(zusammen <= sicht, qPrintable(QStringLiteral("%1 von %2").arg(zusammen).arg(sicht)));
}

// art picks how texts compare: 1 as text, 2 as dates, 3 as numbers; the rows expect any other
// value to make every pair equal. reihenfolge 0 is ascending and, per the rows, any other value is
// descending. The result is -1, 0 or 1.
void TestListenhelfer::vergleich_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("reihenfolge");
    QTest::addColumn<int>("erwartet");

    // Equal texts are equal whatever the kind and order.
    QTest::newRow("gleich, Text") << "abc" << "abc" << 1 << 0 << 0;
    QTest::newRow("gleich, Datum") << "01.02.2020" << "01.02.2020" << 2 << 1 << 0;
    QTest::newRow("gleich, Zahl") << "1,5" << "1,5" << 3 << 0 << 0;
    QTest::newRow("gleich, kein Datum") << "x" << "x" << 2 << 0 << 0;
    QTest::newRow("gleich, unbekannte Art") << "x" << "x" << 7 << 0 << 0;
    QTest::newRow("beide leer") << "" << "" << 3 << 0 << 0;

    QTest::newRow("Text aufsteigend") << "a" << "b" << 1 << 0 << -1;
    QTest::newRow("Text aufsteigend, umgekehrt") << "b" << "a" << 1 << 0 << 1;
    QTest::newRow("Text absteigend") << "a" << "b" << 1 << 1 << 1;
    QTest::newRow("Text absteigend, umgekehrt") << "b" << "a" << 1 << 1 << -1;
    QTest::newRow("Text, jeder Wert ungleich 0 ist absteigend") << "b" << "a" << 1 << -1 << -1;
    // Text compares by character code: 'B' comes before 'a', "10" before "9", and 'Ä' after 'z'.
    QTest::newRow("Text nach Zeichencode: Großbuchstabe vor klein") << "B" << "a" << 1 << 0 << -1;
    QTest::newRow("Text nach Zeichencode: Zahl als Text") << "10" << "9" << 1 << 0 << -1;
    QTest::newRow("Text, Umlaut nach z") << "zebra" << "Äpfel" << 1 << 0 << -1;

    // Dates read as day.month.year and compare by year first.
    QTest::newRow("Datum: Tag und Monat") << "02.01.2020" << "01.02.2020" << 2 << 0 << -1;
    QTest::newRow("Datum: Jahr zählt zuerst") << "31.12.2019" << "01.01.2020" << 2 << 0 << -1;
    QTest::newRow("Datum absteigend") << "02.01.2020" << "01.02.2020" << 2 << 1 << 1;
    // An optional time of day counts; a time without seconds reads as zero seconds, so 09:30 comes
    // after 09:29:59.
    QTest::newRow("Datum mit Uhrzeit") << "01.02.2020 10:00:00" << "01.02.2020 09:59:59" << 2 << 0 << 1;
    QTest::newRow("Datum mit Uhrzeit ohne Sekunden") << "01.02.2020 09:30" << "01.02.2020 09:29:59" << 2 << 0 << 1;
    // The later clock time sorts after the earlier one even in the night the clocks change.
    QTest::newRow("Zeit in der Umstellungsnacht") << "29.03.2020 02:30:00" << "29.03.2020 02:10:00" << 2 << 0 << 1;
    // Same date but different text: the rows expect 1 in either argument order, and in descending
    // order too.
    QTest::newRow("gleiches Datum, anderer Text") << "01.02.2020" << "01.02.2020 00:00:00" << 2 << 0 << 1;
    QTest::newRow("gleiches Datum, anderer Text, umgekehrt") << "01.02.2020 00:00:00" << "01.02.2020" << 2 << 0 << 1;
    QTest::newRow("gleiches Datum, anderer Text, absteigend") << "01.02.2020" << "01.02.2020 00:00" << 2 << 1 << 1;
    // Texts that are not dates sort after all dates, in either direction; an impossible date such
    // as 31 February counts as no date.
    QTest::newRow("kein Datum nach Datum") << "kein Datum" << "01.01.1990" << 2 << 0 << 1;
    QTest::newRow("Datum vor keinem Datum") << "01.01.1990" << "" << 2 << 0 << -1;
    QTest::newRow("kein Datum auch absteigend hinten") << "" << "01.01.1990" << 2 << 1 << 1;
    QTest::newRow("ungültiges Datum") << "31.02.2020" << "01.01.2021" << 2 << 0 << 1;
    // When neither text is a date, the two compare as text, and the direction still applies.
    QTest::newRow("keine Daten: als Text") << "b" << "a" << 2 << 0 << 1;
    QTest::newRow("keine Daten: als Text, absteigend") << "b" << "a" << 2 << 1 << -1;

    // Numbers compare by value: 9 comes before 10, "1,5" after "1,25", "1.234,5" after "999", and
    // -3 before 2.
    QTest::newRow("Zahl: 9 vor 10") << "10" << "9" << 3 << 0 << 1;
    QTest::newRow("Zahl absteigend") << "10" << "9" << 3 << 1 << -1;
    QTest::newRow("Zahl mit Komma") << "1,5" << "1,25" << 3 << 0 << 1;
    QTest::newRow("Komma und Punkt") << "1,5" << "1.75" << 3 << 0 << -1;
    QTest::newRow("Tausenderpunkt") << "1.234,5" << "999" << 3 << 0 << 1;
    QTest::newRow("negativ") << "-3" << "2" << 3 << 0 << -1;
    // Equal value but different text gives 1 both ways, as with dates.
    QTest::newRow("gleiche Zahl, anderer Text") << "2,0" << "2" << 3 << 0 << 1;
    QTest::newRow("gleiche Zahl, anderer Text, absteigend") << "2" << "2,0" << 3 << 1 << 1;
    // Texts that are not numbers, including nan and inf, sort after numbers in either direction.
    QTest::newRow("keine Zahl nach Zahl") << "abc" << "5" << 3 << 0 << 1;
    QTest::newRow("nan ist keine Zahl") << "nan" << "5" << 3 << 0 << 1;
    QTest::newRow("Zahl vor keiner Zahl, absteigend") << "5" << "inf" << 3 << 1 << -1;

    // Art 0 and art 4 fall outside 1 to 3 and give 0 even for different texts.
    QTest::newRow("unbekannte Art") << "a" << "b" << 0 << 0 << 0;
    QTest::newRow("unbekannte Art 4") << "a" << "b" << 4 << 1 << 0;
}

void TestListenhelfer::vergleich()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, art);
    QFETCH(int, reihenfolge);
    QFETCH(int, erwartet);
    QCOMPARE(ListView_Vergleich(a, b, art, reihenfolge), erwartet);
}

// Each row sorts by one column with one art and one order, and lists the titles in the expected
// result order. Rows with equal keys, such as Eins and Drei, keep their original order, and rows
// with no date or no number stay last even when descending.
void TestListenhelfer::sortieren_data()
{
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("reihenfolge");
    QTest::addColumn<QStringList>("erwartet");

    QTest::newRow("Datum aufsteigend, gleiche Daten bleiben in ihrer Reihenfolge")
            << 2 << 2 << 0
            << QStringList{"Fünf", "Eins", "Drei", "Zwei", "Vier"};
    QTest::newRow("Datum absteigend") << 2 << 2 << 1 << QStringList{"Zwei", "Eins", "Drei", "Fünf", "Vier"};
    QTest::newRow("Zahl aufsteigend") << 1 << 3 << 0 << QStringList{"Fünf", "Zwei", "Eins", "Drei", "Vier"};
    QTest::newRow("Zahl absteigend") << 1 << 3 << -1 << QStringList{"Eins", "Drei", "Zwei", "Fünf", "Vier"};
    // Art 1 on the number column orders by character code: "-1,5", "10", "10,0", "9", "abc".
    QTest::newRow("Zahlen als Text") << 1 << 1 << 0 << QStringList{"Fünf", "Eins", "Drei", "Zwei", "Vier"};
    QTest::newRow("Titel absteigend") << 0 << 1 << 1 << QStringList{"Zwei", "Vier", "Fünf", "Eins", "Drei"};
    // Column 5 does not exist, so the order stays as it is.
    QTest::newRow("Spalte gibt es nicht") << 5 << 1 << 0 << QStringList{"Eins", "Zwei", "Drei", "Vier", "Fünf"};
    QTest::newRow("unbekannte Art lässt alles stehen")
            << 0 << 9 << 0 << QStringList{"Eins", "Zwei", "Drei", "Vier", "Fünf"};
}

void TestListenhelfer::sortieren()
{
    QFETCH(int, spalte);
    QFETCH(int, art);
    QFETCH(int, reihenfolge);
    QFETCH(QStringList, erwartet);

    QTreeWidget liste;
    liste.setColumnCount(3);
    liste.setRootIsDecorated(false);
    liste.setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QList<QStringList> zeilen = {
            {"Eins", "10", "02.01.2020"},
            {"Zwei", "9", "01.02.2020"},
            {"Drei", "10,0", "02.01.2020"},
            {"Vier", "abc", ""},
            {"Fünf", "-1,5", "31.12.2019 23:59:59"},
    };
    for (const QStringList &z : zeilen)
        liste.addTopLevelItem(new QTreeWidgetItem(z));
    QTreeWidgetItem *zwei = liste.topLevelItem(1);
    QTreeWidgetItem *vier = liste.topLevelItem(3);
    // Zwei and Vier are marked and Vier is made current with NoUpdate, so setting the current item
    // leaves the selection as it is.
    zwei->setSelected(true);
    vier->setSelected(true);
    liste.setCurrentItem(vier, 0, QItemSelectionModel::NoUpdate);
    // Counts selection-change signals during the sort; the test expects none.
    QSignalSpy auswahlGeaendert(&liste, &QTreeWidget::itemSelectionChanged);

    ListView_sortieren(&liste, spalte, art, reihenfolge);

    QCOMPARE(titel(liste), erwartet);
    // The current item and both marked items must survive the reordering.
    QCOMPARE(liste.currentItem(), vier);
    QList<QTreeWidgetItem *> markiert = liste.selectedItems();
    QCOMPARE(markiert.size(), 2);
    QVERIFY(markiert.contains(zwei) && markiert.contains(vier));
    QCOMPARE(auswahlGeaendert.count(), 0);
}

QTEST_MAIN(TestListenhelfer)
#include "tst_listenhelfer.moc"
