// The folder search: which folders a text finds, the caption's count, the
// search button, a click that selects the folder in the main window, the
// column sort and closing with Esc.
#include "browsers/Fensterfabrik.h"
#include "browsers/frmOrdnersuchen.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/cLVHeaderSortIcons.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Mithoerer.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

namespace {

QStringList Zeilen(const frmOrdnersuchen &d)
{
    QStringList z;
    for (int i = 0; i < d.List1->topLevelItemCount(); ++i)
        z << d.List1->topLevelItem(i)->text(0);
    return z;
}

// Every row's folder key, below the data folder.
QStringList Schluessel(const frmOrdnersuchen &d, const QString &daten)
{
    QStringList z;
    for (int i = 0; i < d.List1->topLevelItemCount(); ++i)
        z << d.List1->topLevelItem(i)->data(0, frmOrdnersuchen::Schluesselrolle).toString().mid(daten.size());
    return z;
}

// Shows the window and searches for `text` as the user does: typed into
// the field, then "Suchen" pressed. False when the window never showed.
[[nodiscard]] bool zeigen_und_suchen(frmOrdnersuchen &d, const QString &text)
{
    d.show();
    if (!QTest::qWaitForWindowExposed(&d, Wartezeit))
        return false;
    d.txttext->setText(text);
    d.cmdSuchen->click();
    return true;
}

void anklicken(frmOrdnersuchen &d, int zeile)
{
    QTreeWidgetItem *z = d.List1->topLevelItem(zeile);
    QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      d.List1->visualItemRect(z).center());
}

}  // namespace

class TestFrmOrdnersuchen : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    QString qkd, daten, a, B, Bx, c;
    int zaehler = 0;

    std::unique_ptr<frmmain> oeffnen() { return Hauptfenster_zeigen({qkd}); }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        // The data folder's own path holds "Bx" and "links": only the part
        // below it may count.
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("Bx%1").arg(++zaehler)));
        daten = Sammlungsbau::daten(qkd);
        a = ordner(qkd, QStringLiteral("a"));
        B = ordner(qkd, QStringLiteral("B"));
        Bx = ordner(qkd, QStringLiteral("B/x"));
        c = ordner(qkd, QStringLiteral("c"));
        links(Bx, Zeile(QStringLiteral("http://x.example/"), QStringLiteral("Norden")));
        links(c, Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Meer")));
    }
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    void muster_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("zeilen");
        const QString w = QStringLiteral("Bookmarks\\");
        QTest::newRow("Stern: alle, mit dem Datenordner")
            << QStringLiteral("*")
            << QStringList{w, w + QStringLiteral("a\\"), w + QStringLiteral("B\\"), w + QStringLiteral("B\\x\\"),
                           w + QStringLiteral("c\\")};
        QTest::newRow("Teil ohne Rücksicht auf Schreibung")
            << QStringLiteral("b") << QStringList{w + QStringLiteral("B\\"), w + QStringLiteral("B\\x\\")};
        QTest::newRow("Pfad mit Backslash") << QStringLiteral("b\\X") << QStringList{w + QStringLiteral("B\\x\\")};
        QTest::newRow("Stern im Text") << QStringLiteral("B*x") << QStringList{w + QStringLiteral("B\\x\\")};
        QTest::newRow("Text aus dem Pfad des Datenordners") << QStringLiteral("links") << QStringList{};
        QTest::newRow("Datenordnername mit Unterordner") << QStringLiteral("Bx") << QStringList{};
        QTest::newRow("kein Treffer") << QStringLiteral("zzz") << QStringList{};
    }
    void muster()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, zeilen);
        auto f = oeffnen();
        QVERIFY(f);
        frmOrdnersuchen d(f.get());
        QCOMPARE(d.windowTitle(), QStringLiteral("Ordner suchen"));
        QCOMPARE(d.txttext->text(), QStringLiteral("*"));
        QCOMPARE(d.List1->headerItem()->text(0), QStringLiteral("Pfad:"));
        d.txttext->setText(text);
        d.cmdSuchen->click();
        QCOMPARE(Zeilen(d), zeilen);
        QCOMPARE(d.windowTitle(), QStringLiteral("Ordner suchen [Einträge: %1]").arg(zeilen.size()));
        // Each row keeps its folder's key.
        QStringList erwartet;
        for (QString z : zeilen)
            erwartet << z.mid(10).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QCOMPARE(Schluessel(d, daten), erwartet);
    }

    // Two deep folders whose paths differ only at their end look different
    // in the list, however long the path: the folder's own name is seen.
    void tiefeOrdnerUnterscheidbar()
    {
        const QString tief = QStringLiteral("Reisen/Italien/Toskana/Florenz/Museen und Galerien der Renaissance/")
                             + QStringLiteral("Sammlungen und Sonderausstellungen des Jahres/");
        ordner(qkd, tief + QStringLiteral("Uffizien"));
        ordner(qkd, tief + QStringLiteral("Pitti"));
        auto f = oeffnen();
        QVERIFY(f);
        frmOrdnersuchen d(f.get());
        QVERIFY(zeigen_und_suchen(d, QStringLiteral("Jahres\\*i")));
        QCOMPARE(d.List1->topLevelItemCount(), 2);
        // Whole paths do not fit: the list shows them shortened.
        const QRect r0 = d.List1->visualItemRect(d.List1->topLevelItem(0));
        const QRect r1 = d.List1->visualItemRect(d.List1->topLevelItem(1));
        QVERIFY(d.List1->fontMetrics().horizontalAdvance(d.List1->topLevelItem(0)->text(0)) > r0.width());
        const QImage bild = d.List1->viewport()->grab().toImage();
        QCOMPARE(r0.size(), r1.size());
        QVERIFY(bild.copy(r0) != bild.copy(r1));
    }

    void suchknopf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("an");
        QTest::newRow("derselbe Text") << QStringLiteral("b") << false;
        QTest::newRow("anderer Text") << QStringLiteral("a") << true;
        QTest::newRow("andere Schreibung") << QStringLiteral("B") << true;
        QTest::newRow("leer") << QString() << false;
    }
    void suchknopf()
    {
        QFETCH(QString, text);
        QFETCH(bool, an);
        auto f = oeffnen();
        QVERIFY(f);
        frmOrdnersuchen d(f.get());
        QVERIFY(d.cmdSuchen->isEnabled());
        d.txttext->setText(QStringLiteral("b"));
        d.cmdSuchen->click();
        QVERIFY(!d.cmdSuchen->isEnabled());
        d.txttext->setText(QStringLiteral("*"));
        d.txttext->setText(QStringLiteral("b"));
        QVERIFY(!d.cmdSuchen->isEnabled());
        d.txttext->setText(text);
        QCOMPARE(d.cmdSuchen->isEnabled(), an);
    }

    // Enter searches again even while the button is off: a folder made
    // meanwhile shows up.
    void enterSuchtAuchBeiAusgeschaltetemKnopf()
    {
        auto f = oeffnen();
        QVERIFY(f);
        frmOrdnersuchen d(f.get());
        QTest::keyClick(d.txttext, Qt::Key_Return);
        QCOMPARE(d.List1->topLevelItemCount(), 5);
        QVERIFY(!d.cmdSuchen->isEnabled());
        ordner(qkd, QStringLiteral("d"));
        QTest::keyClick(d.txttext, Qt::Key_Enter);
        QCOMPARE(d.List1->topLevelItemCount(), 6);
        QCOMPARE(d.windowTitle(), QStringLiteral("Ordner suchen [Einträge: 6]"));
    }

    void klickWaehltImHauptfenster_data()
    {
        QTest::addColumn<bool>("entfernt");
        QTest::newRow("Ordner da") << false;
        QTest::newRow("Ordner inzwischen entfernt") << true;
    }
    void klickWaehltImHauptfenster()
    {
        QFETCH(bool, entfernt);
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(c));
        frmOrdnersuchen d(f.get());
        QVERIFY(zeigen_und_suchen(d, QStringLiteral("x")));
        QCOMPARE(Schluessel(d, daten), QStringList{QStringLiteral("B/x/")});
        if (entfernt)
            QVERIFY(QDir(Bx).removeRecursively());
        anklicken(d, 0);
        if (entfernt) {
            QCOMPARE(f->aktueller_Ordner(), c);
            QCOMPARE(f->Linkliste.value(0).Titel, QStringLiteral("Meer"));
        } else {
            QCOMPARE(f->aktueller_Ordner(), Bx);
            QCOMPARE(f->Linkliste.size(), 1);
            QCOMPARE(f->Linkliste.value(0).Titel, QStringLiteral("Norden"));
        }
        // The window stays open for the next row.
        QVERIFY(d.isVisible());
    }

    // While a row's folder is selected in the main window, the focus moves
    // there only in the main window's own tree and list: a screen reader
    // must not speak them over this window's row. What other windows report
    // meanwhile, and the main window afterwards, goes through.
    void hauptfensterStillBeimAuswaehlen_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::addColumn<bool>("waehrend");
        QTest::addColumn<bool>("gehoert");
        QTest::newRow("Baum des Hauptfensters während") << QStringLiteral("tvTreeView") << true << false;
        QTest::newRow("Liste des Hauptfensters während") << QStringLiteral("lvListView") << true << false;
        QTest::newRow("eigene Liste während") << QStringLiteral("List1") << true << true;
        QTest::newRow("Baum des Hauptfensters danach") << QStringLiteral("tvTreeView") << false << true;
    }
    void hauptfensterStillBeimAuswaehlen()
    {
        QFETCH(QString, wer);
        QFETCH(bool, waehrend);
        QFETCH(bool, gehoert);
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(c));
        frmOrdnersuchen d(f.get());
        QVERIFY(zeigen_und_suchen(d, QStringLiteral("x")));
        QObject *objekt = wer == QLatin1String("List1") ? static_cast<QObject *>(d.List1)
                                                        : f->findChild<QObject *>(wer);
        QVERIFY(objekt);
        Mithoerer hoerer;
        // Reported the way Qt reports a widget's change: to the handler
        // installed at that moment.
        int gemeldet = 0;
        const auto melden = [&] {
            const QAccessible::UpdateHandler h = QAccessible::installUpdateHandler(nullptr);
            QAccessible::installUpdateHandler(h);
            QAccessibleEvent e(objekt, QAccessible::Focus);
            h(&e);
            ++gemeldet;
        };
        connect(f->tvTreeView, &QTreeWidget::currentItemChanged, &d, [&] {
            if (waehrend)
                melden();
        });
        anklicken(d, 0);
        QCOMPARE(f->aktueller_Ordner(), Bx);
        if (!waehrend)
            melden();
        QCOMPARE(gemeldet, 1);
        QAccessibleEvent erwartet(objekt, QAccessible::Focus);
        QCOMPARE(QTestAccessibility::containsEvent(&erwartet), gehoert);
    }

    void spaltensortierung()
    {
        auto f = oeffnen();
        QVERIFY(f);
        frmOrdnersuchen d(f.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, Wartezeit));
        auto *kopf = dynamic_cast<Sortierkopf *>(d.List1->header());
        QVERIFY(kopf);
        QCOMPARE(kopf->Pfeilspalte(), 0);
        QCOMPARE(kopf->Pfeilbild(), 0);
        d.txttext->setText(QStringLiteral("b"));
        d.cmdSuchen->click();
        const QStringList aufsteigend{QStringLiteral("Bookmarks\\B\\"), QStringLiteral("Bookmarks\\B\\x\\")};
        const QStringList absteigend{aufsteigend.at(1), aufsteigend.at(0)};
        // The first column is the sort key from the start: a click turns it
        // round.
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(kopf->sectionViewportPosition(0) + 5, kopf->height() / 2));
        QCOMPARE(Zeilen(d), absteigend);
        QCOMPARE(kopf->Pfeilbild(), 1);
        // The order holds for the next search.
        d.txttext->setText(QStringLiteral("*"));
        d.cmdSuchen->click();
        QCOMPARE(Zeilen(d).first(), QStringLiteral("Bookmarks\\c\\"));
        QCOMPARE(Zeilen(d).last(), QStringLiteral("Bookmarks\\"));
        d.List1_ColumnClick(0);
        QCOMPARE(Zeilen(d).first(), QStringLiteral("Bookmarks\\"));
        QCOMPARE(kopf->Pfeilbild(), 0);
        // Sorting selects nothing in the main window.
        QCOMPARE(f->aktueller_Ordner(), daten);
    }

    // Ctrl+F in the tree opens this window through the program's factory;
    // afterwards the tree has the focus.
    void strgFImBaum()
    {
        Notausgang notausgang;
        auto f = oeffnen();
        QVERIFY(f);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get(), Wartezeit));
        Dialoge::setze_fabrik(new Fensterfabrik);
        bool gefunden = false;
        int zeilen = -1;
        // The window opens from the timer, a while after the key.
        QTimer wache;
        connect(&wache, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<frmOrdnersuchen *>(QApplication::activeModalWidget());
            if (!d)
                return;
            wache.stop();
            gefunden = true;
            d->cmdSuchen->click();
            zeilen = d->List1->topLevelItemCount();
            // Wherever the focus went meanwhile, the tree gets it back.
            f->lvListView->setFocus();
            d->reject();
        });
        wache.start(5);
        f->tvTreeView->setFocus();
        QTest::keyClick(f->tvTreeView, Qt::Key_F, Qt::ControlModifier);
        QM_TRY_VERIFY(gefunden);
        QVERIFY(!notausgang.ausgeloest);
        QCOMPARE(zeilen, 5);
        // The window may still wait to be activated again; its focus widget
        // is the tree all the same.
        QM_TRY_COMPARE(f->focusWidget(), static_cast<QWidget *>(f->tvTreeView));
    }

    void escSchliesst_data()
    {
        QTest::addColumn<bool>("liste");
        QTest::newRow("im Textfeld") << false;
        QTest::newRow("in der Liste") << true;
    }
    void escSchliesst()
    {
        QFETCH(bool, liste);
        Notausgang notausgang;
        auto f = oeffnen();
        QVERIFY(f);
        bool gefunden = false;
        QWidget *eltern = nullptr;
        bool modal = false;
        am_modalen_Dialog<frmOrdnersuchen>(
            [&](frmOrdnersuchen *d) {
                eltern = d->parentWidget();
                modal = d->isModal();
                d->cmdSuchen->click();
                QWidget *w = liste ? static_cast<QWidget *>(d->List1) : d->txttext;
                w->setFocus();
                QTest::keyClick(w, Qt::Key_Escape);
            },
            &gefunden);
        frmOrdnersuchen::Zeigen();
        QVERIFY(gefunden);
        QVERIFY(!notausgang.ausgeloest);
        QCOMPARE(eltern, f.get());
        QVERIFY(modal);
    }
};

QTEST_MAIN(TestFrmOrdnersuchen)
#include "tst_frmordnersuchen.moc"
