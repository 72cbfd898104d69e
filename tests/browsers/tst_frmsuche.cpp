// The search dialog: what counts as a hit, how "&Suchen" and
// "&Weitersuchen" walk the collection in the main window, the button states,
// the stored field choice and the hand-over to the results window.
#include "browsers/Fensterfabrik.h"
#include "browsers/frmErgebnis.h"
#include "browsers/frmSuche.h"
#include "core/Programmeinstellungen.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Mithoerer.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

namespace {

QString Einstellung_lesen()
{
    return Plattform::einstellungen().lesen(QString::fromLatin1(Einstellung::Sektion),
                                            QStringLiteral("chkSuchbereich"), QStringLiteral("-"));
}

// Where the main window stands: "<folder below the data folder>#<record>".
QString Stand(frmmain &f, const QString &daten)
{
    return f.aktueller_Ordner().mid(daten.size()) + QLatin1Char('#')
           + QString::number(f.ausgewaehlter_Datensatz());
}

}  // namespace

class TestFrmSuche : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    QString qkd, daten, a, B, Bx, c;
    int zaehler = 0;

    std::unique_ptr<frmmain> oeffnen() { return Hauptfenster_zeigen({qkd}); }
    // The dialog as the main window opens it, with the text and choices set.
    static frmSuche *Dialog(const QString &text, const QString &felder, bool alle, bool gross = false)
    {
        frmSuche::Zeigen();
        frmSuche *d = frmSuche::Instanz();
        if (!d)
            return nullptr;
        for (int i = 0; i < 3; ++i)
            d->chkBereich[i]->setChecked(felder.mid(i, 1) == QLatin1String("1"));
        d->optBereich[alle ? 1 : 0]->setChecked(true);
        d->chkschreiben->setChecked(gross);
        d->txtSuchen->setText(text);
        return d;
    }
    static QString Knoepfe(frmSuche *d)
    {
        return QStringLiteral("%1%2").arg(d->cmdSuchen->isEnabled() ? 'S' : '-')
            .arg(d->cmdWeitersuchen->isEnabled() ? 'W' : '-');
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        daten = Sammlungsbau::daten(qkd);
        // Tree order (names without regard to case): a, B, B/x, c. Sorted
        // with regard to case it would be B, B/x, a, c.
        a = ordner(qkd, QStringLiteral("a"));
        B = ordner(qkd, QStringLiteral("B"));
        Bx = ordner(qkd, QStringLiteral("B/x"));
        c = ordner(qkd, QStringLiteral("c"));
        links(daten, Zeile(QStringLiteral("http://wurzel.example/"), QStringLiteral("Start")));
        links(a, Zeile(QStringLiteral("http://x.example/"), QStringLiteral("Anfang"))
                     + Zeile(QStringLiteral("http://rom.example/"), QStringLiteral("REISE nach Rom"))
                     + Zeile(QStringLiteral("http://reise.example/"), QStringLiteral("Karte"))
                     + Zeile(QStringLiteral("http://notiz.example/"), QStringLiteral("Notiz"),
                             QStringLiteral("Vorgabe"), QStringLiteral("Reisetipps")));
        links(B, Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Bahn")));
        links(Bx, Zeile(QStringLiteral("http://x1.example/"), QStringLiteral("Reise in den Norden")));
        links(c, Zeile(QStringLiteral("http://c0.example/"), QStringLiteral("Reise ans Meer"))
                     + Zeile(QStringLiteral("http://c1.example/"), QStringLiteral("Wetter"))
                     + Zeile(QStringLiteral("http://c2.example/"), QStringLiteral("Noch eine Reise")));
    }
    void cleanup()
    {
        if (frmSuche *d = frmSuche::Instanz())
            delete d;
        Dialoge::setze_fabrik(nullptr);
    }

    // ------------------------------------------------------------ matching

    void trefferImAktuellenOrdner_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("felder");  // Titel, Url, Url Info
        QTest::addColumn<bool>("gross");
        QTest::addColumn<int>("treffer");     // record selected; -1 none
        QTest::newRow("klein findet groß") << QStringLiteral("reise") << QStringLiteral("100") << false << 1;
        QTest::newRow("mit Schreibung nicht") << QStringLiteral("reise") << QStringLiteral("100") << true << -1;
        QTest::newRow("mit Schreibung gleich") << QStringLiteral("REISE") << QStringLiteral("100") << true << 1;
        QTest::newRow("Url ohne Url-Feld") << QStringLiteral("reise.example") << QStringLiteral("100") << false << -1;
        QTest::newRow("Url mit Url-Feld") << QStringLiteral("reise.example") << QStringLiteral("010") << false << 2;
        QTest::newRow("Info mit Info-Feld") << QStringLiteral("tipps") << QStringLiteral("001") << false << 3;
        QTest::newRow("Info ohne Info-Feld") << QStringLiteral("tipps") << QStringLiteral("110") << false << -1;
        QTest::newRow("kein Feld") << QStringLiteral("reise") << QStringLiteral("000") << false << -1;
    }
    void trefferImAktuellenOrdner()
    {
        QFETCH(QString, text);
        QFETCH(QString, felder);
        QFETCH(bool, gross);
        QFETCH(int, treffer);
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        frmSuche *d = Dialog(text, felder, false, gross);
        QVERIFY(d);
        QCOMPARE(Knoepfe(d), QStringLiteral("S-"));
        const QString vorher = Stand(*f, daten);
        d->cmdSuchen->click();
        // No hit leaves the main window as it was.
        QCOMPARE(Stand(*f, daten), treffer >= 0 ? QStringLiteral("a/#%1").arg(treffer) : vorher);
        QCOMPARE(Knoepfe(d), treffer >= 0 ? QStringLiteral("-W") : QStringLiteral("S-"));
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    // The fields are taken when a search starts: unticking "Titel" makes the
    // next search pass over titles.
    void felderGeltenAbDerNaechstenSuche()
    {
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        frmSuche *d = Dialog(QStringLiteral("reise"), QStringLiteral("110"), false);
        d->cmdSuchen->click();
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#1"));
        d->chkBereich[0]->setChecked(false);
        // The boxes do not touch the buttons; the running series goes on
        // with what it started with.
        QCOMPARE(Knoepfe(d), QStringLiteral("-W"));
        d->cmdWeitersuchen->click();
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#2"));
        d->txtSuchen->setText(QStringLiteral("reis"));
        d->cmdSuchen->click();
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#2"));
        d->cmdWeitersuchen->click();
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#2"));
        QCOMPARE(Knoepfe(d), QStringLiteral("S-"));
    }

    // ------------------------------------------------------------ find next

    // All folders, in tree order: only the folders with a hit are loaded,
    // one after the other; at the end the last hit stays.
    void weitersuchenUeberOrdnerInBaumreihenfolge()
    {
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(daten));
        QStringList besucht;
        connect(f->tvTreeView, &QTreeWidget::currentItemChanged, this, [&](QTreeWidgetItem *k) {
            if (k)
                besucht << k->data(0, Knotenrolle::Schluessel).toString().mid(daten.size());
        });
        frmSuche *d = Dialog(QStringLiteral("reise"), QStringLiteral("100"), true);
        QStringList staende;
        d->cmdSuchen->click();
        staende << Stand(*f, daten);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Knoepfe(d), QStringLiteral("-W"));
            d->cmdWeitersuchen->click();
            staende << Stand(*f, daten);
        }
        QCOMPARE(staende, (QStringList{QStringLiteral("a/#1"), QStringLiteral("B/x/#0"),
                                       QStringLiteral("c/#0"), QStringLiteral("c/#2"),
                                       QStringLiteral("c/#2")}));
        QCOMPARE(besucht, (QStringList{QStringLiteral("a/"), QStringLiteral("B/x/"), QStringLiteral("c/")}));
        QCOMPARE(Knoepfe(d), QStringLiteral("S-"));
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    // The user went elsewhere before the last find-next: when it finds no
    // more, the view goes back to the last hit.
    void amEndeZurueckZumLetztenTreffer()
    {
        auto f = oeffnen();
        QVERIFY(f);
        frmSuche *d = Dialog(QStringLiteral("noch eine"), QStringLiteral("100"), true);
        d->cmdSuchen->click();
        QCOMPARE(Stand(*f, daten), QStringLiteral("c/#2"));
        QVERIFY(Ordner_anklicken(*f, B));
        d->cmdWeitersuchen->click();
        QCOMPARE(Stand(*f, daten), QStringLiteral("c/#2"));
        QCOMPARE(Knoepfe(d), QStringLiteral("S-"));
    }

    // The dialog stays in front while the hit is selected in the main list:
    // it moves out of the way when it stands over the hit's row.
    void trefferNichtVerdeckt_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QString>("text");
        QTest::newRow("aktueller Ordner") << false << QStringLiteral("Notiz");
        QTest::newRow("alle Ordner") << true << QStringLiteral("Meer");
    }
    void trefferNichtVerdeckt()
    {
        QFETCH(bool, alle);
        QFETCH(QString, text);
        auto f = oeffnen();
        QVERIFY(f);
        f->setGeometry(20, 20, 760, 520);
        QVERIFY(Ordner_anklicken(*f, a));
        frmSuche *d = Dialog(text, QStringLiteral("100"), alle);
        QTreeView *liste = f->lvListView;
        d->move(liste->viewport()->mapToGlobal(QPoint(0, 0)));
        d->cmdSuchen->click();
        const QModelIndex treffer = liste->currentIndex();
        QVERIFY(treffer.isValid());
        QCOMPARE(treffer.data().toString().contains(text), true);
        const QRect r = liste->visualRect(treffer);
        const QRect zeile(liste->viewport()->mapToGlobal(QPoint(0, r.top())),
                          QSize(liste->viewport()->width(), r.height()));
        QVERIFY2(!d->frameGeometry().intersects(zeile),
                 qPrintable(QStringLiteral("Dialog %1,%2 %3x%4 über der Zeile bei y=%5")
                                .arg(d->frameGeometry().x()).arg(d->frameGeometry().y())
                                .arg(d->frameGeometry().width()).arg(d->frameGeometry().height())
                                .arg(zeile.y())));
        QVERIFY(d->isVisible());
    }

    // The dialog keeps the focus: its caption, which a screen reader reads,
    // tells when a search has found nothing (more). Pressed with the keys,
    // each hit and the end are told through the focused control, and the
    // focus never stays on a button that went off.
    void endeWirdGesagt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weiter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("gesagt");
        QTest::newRow("nichts gefunden") << QStringLiteral("gibt es nicht") << 0
                                         << QStringLiteral("Suchen [keine Treffer]")
                                         << QStringList{QStringLiteral("keine Treffer")};
        QTest::newRow("nach dem letzten Treffer")
            << QStringLiteral("Anfang") << 1 << QStringLiteral("Suchen [keine weiteren Treffer]")
            << QStringList{QStringLiteral("Treffer: Anfang, Ordner: Bookmarks\\a\\"),
                           QStringLiteral("keine weiteren Treffer")};
    }
    void endeWirdGesagt()
    {
        QFETCH(QString, text);
        QFETCH(int, weiter);
        QFETCH(QString, name);
        QFETCH(QStringList, gesagt);
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(Ordner_anklicken(*f, a));
        frmSuche *d = Dialog(text, QStringLiteral("100"), false);
        const auto gelesen = [d] {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(d);
            return i ? i->text(QAccessible::Name) : QString();
        };
        Mithoerer hoerer;
        d->cmdSuchen->setFocus();
        QTest::keyClick(d->cmdSuchen, Qt::Key_Space);
        for (int i = 0; i < weiter; ++i) {
            QCOMPARE(gelesen(), QStringLiteral("Suchen"));
            QCOMPARE(d->focusWidget(), d->cmdWeitersuchen);
            QTest::keyClick(d->cmdWeitersuchen, Qt::Key_Space);
        }
        QCOMPARE(gelesen(), name);
        QCOMPARE(d->focusWidget(), d->txtSuchen);
        QCOMPARE(hoerer.gesagt(d), gesagt);
        // Told when it comes, not only there for who asks.
        QCOMPARE(hoerer.namen(d, QAccessible::NameChanged), QList<QString>{name});
        // A new text is a new search: the caption says nothing of the old one.
        d->txtSuchen->setText(QStringLiteral("neu"));
        QCOMPARE(gelesen(), QStringLiteral("Suchen"));
        QCOMPARE(hoerer.namen(d, QAccessible::NameChanged), (QList<QString>{name, QStringLiteral("Suchen")}));
    }

    // The focus stays in the dialog: each hit is told as the main list's
    // new selection, by the hit's title.
    void trefferWirdAngesagt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QStringList>("titel");  // search, then find-next until the end
        QTest::newRow("aktueller Ordner") << QStringLiteral("reise") << false
                                          << QStringList{QStringLiteral("REISE nach Rom")};
        QTest::newRow("alle Ordner") << QStringLiteral("reise") << true
                                     << QStringList{QStringLiteral("REISE nach Rom"),
                                                    QStringLiteral("Reise in den Norden"),
                                                    QStringLiteral("Reise ans Meer"),
                                                    QStringLiteral("Noch eine Reise")};
    }
    void trefferWirdAngesagt()
    {
        QFETCH(QString, text);
        QFETCH(bool, alle);
        QFETCH(QStringList, titel);
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        frmSuche *d = Dialog(text, QStringLiteral("100"), alle);
        QVERIFY(d);
        Mithoerer hoerer;
        d->cmdSuchen->click();
        while (d->cmdWeitersuchen->isEnabled())
            d->cmdWeitersuchen->click();
        QCOMPARE(hoerer.namen(f->lvListView, QAccessible::Selection), titel);
    }

    // The user types on in the search field while hits are shown behind
    // it: the main window's tree and list, whose new current rows Qt
    // reports as focus changes whether they hold the focus or not, must
    // not tell a screen reader the focus went there.
    void fokusBleibtImSuchfeld_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<int>("treffer");
        // "reise" in titles: one in folder a, four in the whole tree.
        QTest::newRow("aktueller Ordner") << false << 1;
        QTest::newRow("alle Ordner") << true << 4;
    }
    void fokusBleibtImSuchfeld()
    {
        QFETCH(bool, alle);
        QFETCH(int, treffer);
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        frmSuche *d = Dialog(QStringLiteral("reise"), QStringLiteral("100"), alle);
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d, Wartezeit));
        d->activateWindow();
        d->txtSuchen->setFocus();
        QM_TRY_COMPARE(QApplication::focusWidget(), d->txtSuchen);
        Mithoerer hoerer;
        // Each new current row reported as Qt's views report it with a
        // screen reader running (not at all on the offscreen screen): as a
        // focus change, to the handler installed at that moment.
        int gemeldet = 0;
        const auto melden = [&gemeldet](QAbstractItemView *v, const QModelIndex &zeile) {
            if (!zeile.isValid())
                return;
            ++gemeldet;
            const QAccessible::UpdateHandler h = QAccessible::installUpdateHandler(nullptr);
            QAccessible::installUpdateHandler(h);
            QAccessibleEvent e(v, QAccessible::Focus);
            e.setChild(zeile.row());
            h(&e);
        };
        for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(f->tvTreeView),
                                     static_cast<QAbstractItemView *>(f->lvListView)})
            connect(v->selectionModel(), &QItemSelectionModel::currentChanged, d,
                    [v, melden](const QModelIndex &zeile) { melden(v, zeile); });
        d->cmdSuchen->click();
        while (d->cmdWeitersuchen->isEnabled())
            d->cmdWeitersuchen->click();
        // The hits were shown (and told as the list's selection)...
        QCOMPARE(hoerer.namen(f->lvListView, QAccessible::Selection).size(), treffer);
        QVERIFY(gemeldet >= treffer);
        QCOMPARE(QApplication::focusWidget(), d->txtSuchen);
        // ...and no focus change was told from the main window.
        QStringList fokus_dort;
        for (const QAccessibleEvent *e : QTestAccessibility::events()) {
            auto *w = qobject_cast<QWidget *>(e->object());
            if (e->type() == QAccessible::Focus && w && w->window() == f.get())
                fokus_dort << w->objectName();
        }
        QCOMPARE(fokus_dort, QStringList{});
    }

    void suchenBeginntVonVorn_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QStringList>("staende");  // search, find-next, search again
        QTest::newRow("aktueller Ordner")
            << false << QStringList{QStringLiteral("a/#1"), QStringLiteral("a/#2"), QStringLiteral("a/#1")};
        QTest::newRow("alle Ordner")
            << true << QStringList{QStringLiteral("a/#1"), QStringLiteral("a/#2"), QStringLiteral("a/#1")};
    }
    void suchenBeginntVonVorn()
    {
        QFETCH(bool, alle);
        QFETCH(QStringList, staende);
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        frmSuche *d = Dialog(QStringLiteral("reise"), QStringLiteral("110"), alle);
        QStringList ist;
        d->cmdSuchen->click();
        ist << Stand(*f, daten);
        d->cmdWeitersuchen->click();
        ist << Stand(*f, daten);
        // Walk on to another folder, so that starting over shows.
        if (alle) {
            d->cmdWeitersuchen->click();
            QCOMPARE(Stand(*f, daten), QStringLiteral("B/x/#0"));
        }
        d->chkschreiben->setChecked(true);
        d->chkschreiben->setChecked(false);
        QCOMPARE(Knoepfe(d), QStringLiteral("S-"));
        d->cmdSuchen->click();
        ist << Stand(*f, daten);
        QCOMPARE(ist, staende);
    }

    // Enter runs the search only while its button is on.
    void enterNachTrefferTutNichts()
    {
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        frmSuche *d = Dialog(QStringLiteral("reise"), QStringLiteral("100"), false);
        QTest::keyClick(d->txtSuchen, Qt::Key_Return);
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#1"));
        f->Datensatz_auswaehlen(0);
        QTest::keyClick(d->txtSuchen, Qt::Key_Return);
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#0"));
        QCOMPARE(Knoepfe(d), QStringLiteral("-W"));
        QTest::keyClick(d->txtSuchen, Qt::Key_E);
        QTest::keyClick(d->txtSuchen, Qt::Key_Backspace);
        QCOMPARE(Knoepfe(d), QStringLiteral("S-"));
        QTest::keyClick(d->txtSuchen, Qt::Key_Return);
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#1"));
    }

    void leererTextTutNichts()
    {
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        f->Datensatz_auswaehlen(3);
        frmSuche *d = Dialog(QString(), QStringLiteral("111"), true);
        d->cmdSuchen->click();
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#3"));
        QCOMPARE(Knoepfe(d), QStringLiteral("S-"));
    }

    // ------------------------------------------------------------ setting

    void suchbereichGespeichert_data()
    {
        QTest::addColumn<QString>("gespeichert");  // "" = none yet
        QTest::addColumn<QString>("geladen");
        QTest::addColumn<QString>("gesetzt");
        QTest::newRow("erstes Mal nur Titel") << QString() << QStringLiteral("100") << QStringLiteral("101");
        QTest::newRow("Url und Info") << QStringLiteral("011") << QStringLiteral("011") << QStringLiteral("010");
        QTest::newRow("keins") << QStringLiteral("000") << QStringLiteral("000") << QStringLiteral("111");
    }
    void suchbereichGespeichert()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, geladen);
        QFETCH(QString, gesetzt);
        if (!gespeichert.isEmpty())
            Plattform::einstellungen().schreiben(QString::fromLatin1(Einstellung::Sektion),
                                                 QStringLiteral("chkSuchbereich"), gespeichert);
        auto f = oeffnen();
        QVERIFY(f);
        frmSuche::Zeigen();
        QPointer<frmSuche> d = frmSuche::Instanz();
        QVERIFY(d);
        QString ist;
        for (QCheckBox *c : d->chkBereich)
            ist += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(ist, geladen);
        for (int i = 0; i < 3; ++i)
            d->chkBereich[i]->setChecked(gesetzt.mid(i, 1) == QLatin1String("1"));
        QTest::keyClick(d->txtSuchen, Qt::Key_Escape);
        QCOMPARE(Einstellung_lesen(), gesetzt);
        QM_TRY_VERIFY(!d);
        // Opened again, the dialog shows what was stored.
        frmSuche::Zeigen();
        d = frmSuche::Instanz();
        QVERIFY(d);
        ist.clear();
        for (QCheckBox *c : d->chkBereich)
            ist += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(ist, gesetzt);
    }

    // One dialog, modeless over the main window.
    void einzigeInstanzUeberDemHauptfenster()
    {
        auto f = oeffnen();
        QVERIFY(f);
        frmSuche::Zeigen();
        frmSuche *d = frmSuche::Instanz();
        QVERIFY(d);
        frmSuche::Zeigen();
        QCOMPARE(frmSuche::Instanz(), d);
        QCOMPARE(d->parentWidget(), f.get());
        QVERIFY(!d->isModal());
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Suchen"));
        d->cmdabbrechen->click();
        QVERIFY(!d->isVisible());
    }

    // The main window closed while the dialog is open keeps the boxes too.
    void mitDemHauptfensterGeschlossen()
    {
        auto f = oeffnen();
        QVERIFY(f);
        frmSuche *d = Dialog(QStringLiteral("x"), QStringLiteral("001"), false);
        QVERIFY(d);
        f.reset();
        QVERIFY(!frmSuche::Instanz());
        QCOMPARE(Einstellung_lesen(), QStringLiteral("001"));
    }

    // The program's own factory: the toolbar button shows this dialog.
    void ueberDieFensterfabrik()
    {
        auto f = oeffnen();
        QVERIFY(f);
        Dialoge::setze_fabrik(new Fensterfabrik);
        f->tbButtons[13]->trigger();
        QM_TRY_VERIFY(frmSuche::Instanz() && frmSuche::Instanz()->isVisible());
        QCOMPARE(frmSuche::Instanz()->parentWidget(), f.get());
    }

    // ------------------------------------------------------------ results window

    void ergebnisFenster_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<int>("modus");
        QTest::newRow("aktueller Ordner") << false << 1;
        QTest::newRow("alle Ordner") << true << 2;
    }
    void ergebnisFenster()
    {
        QFETCH(bool, alle);
        QFETCH(int, modus);
        Notausgang notausgang;
        auto f = oeffnen();
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(a));
        // A series in the main window before, to its end.
        frmSuche *d = Dialog(QStringLiteral("Reise"), QStringLiteral("011"), alle, true);
        d->cmdSuchen->click();
        while (d->cmdWeitersuchen->isEnabled())
            d->cmdWeitersuchen->click();
        QVERIFY(d->windowTitle() != QStringLiteral("Suchen"));
        QVERIFY(f->Ordner_auswaehlen(a));
        f->Datensatz_auswaehlen(0);
        d->chkEL->setChecked(true);
        int gesehen = -1;
        Suchkriterien k;
        QWidget *eltern = nullptr;
        QTimer wache;
        connect(&wache, &QTimer::timeout, this, [&] {
            auto *e = qobject_cast<frmErgebnis *>(QApplication::activeModalWidget());
            if (!e)
                return;
            gesehen = e->Anwendung;
            k = e->Suche;
            eltern = e->parentWidget();
            wache.stop();
            e->reject();
        });
        wache.start(10);
        d->cmdSuchen->click();
        QVERIFY(!notausgang.ausgeloest);
        QCOMPARE(gesehen, modus);
        QCOMPARE(eltern, d);
        QCOMPARE(k.text, QStringLiteral("Reise"));
        QVERIFY(k.grossKlein);
        QCOMPARE(k.felder, (std::array<bool, 3>{{false, true, true}}));
        // A new search: the end of the one before is no longer in the caption.
        QCOMPARE(d->windowTitle(), QStringLiteral("Suchen"));
        // The main window is left as it was.
        QCOMPARE(Stand(*f, daten), QStringLiteral("a/#0"));
    }
};

QTEST_MAIN(TestFrmSuche)
#include "tst_frmsuche.moc"
