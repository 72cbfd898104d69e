// The results window's import modes: the marked rows go into the
// collection, the main window shows the progress in its caption, what was
// left out is reported once, and a row's target folder can be changed.
#include "browsers/frmErgebnis.h"
#include "core/LinksDat.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Ergebnisfenster.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <optional>

using namespace Sammlungsbau;

namespace {

// Takes messages as the fake does and notes whether the progress window was
// still on screen at each.
class Fortschrittszeuge : public FakeMeldungsdienst
{
public:
    int zeigen(const QString &text, int stil, const QString &titel, QWidget *eltern) override
    {
        fortschrittOffen << frmladen::Instanz().isVisible();
        return FakeMeldungsdienst::zeigen(text, stil, titel, eltern);
    }
    QList<bool> fortschrittOffen;
};

}  // namespace

class TestErgebnisImport : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    QString qkd, daten_, reisen, italien;
    int zaehler = 0;

    // A window of an import mode holding rows "title|url|display path".
    static void fuellen(frmErgebnis &e, int modus, const QStringList &zeilen)
    {
        e.Anwendung = modus;
        e.Form_Load();
        QList<Ergebniszeile> z;
        for (const QString &t : zeilen) {
            const QStringList f = t.split(QLatin1Char('|'));
            Ergebniszeile r;
            r.eintrag.Titel = f.value(0);
            r.eintrag.Url = f.value(1);
            r.ordnertext = f.value(2);
            z << r;
        }
        e.modell->Zeilen_setzen(z);
        e.lv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

    static void markieren(frmErgebnis &e, const QList<int> &zeilen) { Ergebniszeilen_markieren(e, zeilen); }

    static QStringList Spalte(const frmErgebnis &e, int spalte)
    {
        QStringList r;
        for (int i = 0; i < e.modell->anzahl(); ++i)
            r << e.modell->text(i, spalte);
        return r;
    }

    // "title|url" of every record of a folder.
    static QStringList Datensaetze(const QString &ordner)
    {
        Linkliste_t l;
        LinksDat::lesen(ordner + QStringLiteral("Links.dat"), l);
        QStringList r;
        for (const Linkeintrag &x : l)
            r << x.Titel + QLatin1Char('|') + x.Url;
        return r;
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        daten_ = daten(qkd);
        reisen = ordner(qkd, QStringLiteral("Reisen"));
        italien = ordner(qkd, QStringLiteral("Reisen/Italien"));
        links(reisen, Zeile(QStringLiteral("http://alt.example/"), QStringLiteral("Alt")));
    }
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    void nur_markierte_Zeilen_data()
    {
        QTest::addColumn<int>("modus");
        QTest::newRow("Favoriten") << 3;
        QTest::newRow("Lesezeichendatei") << 4;
        QTest::newRow("Browserfenster") << 5;
    }
    void nur_markierte_Zeilen()
    {
        QFETCH(int, modus);
        auto f = Hauptfenster_oeffnen({qkd});
        const QString normal = QStringLiteral("Quellmark - ") + f->Pfad();
        QCOMPARE(f->windowTitle(), normal);
        QStringList titel;
        connect(f.get(), &QWidget::windowTitleChanged, this, [&](const QString &t) { titel << t; });

        frmErgebnis e;
        fuellen(e, modus, {"Eins|http://eins/|Bookmarks\\Reisen\\", "Zwei|http://zwei/|Bookmarks\\Reisen\\",
                           "Drei|http://drei/|Bookmarks\\Neu\\"});
        markieren(e, {1});
        e.Eintrag_Hinzufügen();

        QCOMPARE(Datensaetze(reisen), (QStringList{"Alt|http://alt.example/", "Zwei|http://zwei/"}));
        QVERIFY(!QFileInfo::exists(daten_ + QStringLiteral("Neu")));
        QVERIFY(titel.size() >= 3);
        QCOMPARE(titel.first(), QStringLiteral("Quellmark [Fortschritt: 0%]"));
        QCOMPARE(titel.at(titel.size() - 2), QStringLiteral("Quellmark [Fortschritt: 100%]"));
        QCOMPARE(titel.last(), normal);
        QCOMPARE(f->windowTitle(), normal);
        // Nothing left out, nothing to report.
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    // What could not be imported is told in one message after the import.
    void Bericht()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        Testumgebung::datei_schreiben(daten_ + QStringLiteral("Block"), "keine Linkdatei");
        frmErgebnis e;
        fuellen(e, 4, {"ohne||Bookmarks\\Reisen\\", "auch ohne||Bookmarks\\", "x|http://x/|Bookmarks\\Block\\",
                       "gut|http://gut/|Bookmarks\\Reisen\\Italien\\"});
        e.alles_Markieren();
        e.Eintrag_Hinzufügen();

        QCOMPARE(Datensaetze(italien), QStringList{"gut|http://gut/"});
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        const Meldungsaufruf m = fake->meldungen->aufrufe.first();
        QCOMPARE(m.stil, 48);
        QVERIFY2(m.text.contains(QStringLiteral("2 Einträge ohne Url")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("Bookmarks\\Block\\")), qPrintable(m.text));
        QVERIFY(!m.text.contains(QStringLiteral("Italien")));
    }

    // Through OK, as the user does it: the report comes once the progress
    // window has closed, not over it.
    void Bericht_erst_nach_dem_Fortschrittsfenster()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        auto *zeuge = new Fortschrittszeuge;
        Plattform::setze_meldungen(zeuge);
        frmErgebnis e;
        fuellen(e, 4, {"ohne||Bookmarks\\Reisen\\", "gut|http://gut/|Bookmarks\\Reisen\\Italien\\"});
        e.alles_Markieren();
        e.cmdOK_Click();

        QCOMPARE(Datensaetze(italien), QStringList{"gut|http://gut/"});
        QCOMPARE(zeuge->aufrufe.size(), 1);
        QCOMPARE(zeuge->aufrufe.first().text, QStringLiteral("1 Eintrag ohne Url wurde übersprungen."));
        QCOMPARE(zeuge->fortschrittOffen, QList<bool>{false});
    }

    void Zielordner_aendern_data()
    {
        QTest::addColumn<QStringList>("antwort");  // the picker's answer; none = cancelled
        QTest::addColumn<QStringList>("erwartet");
        const QStringList alt{"Bookmarks\\A\\", "Bookmarks\\B\\", "Bookmarks\\C\\"};
        QTest::newRow("gewählt") << QStringList{"Reisen/Italien/"}
                                 << QStringList{"Bookmarks\\A\\", "Bookmarks\\Reisen\\Italien\\", "Bookmarks\\C\\"};
        QTest::newRow("Wurzel") << QStringList{""}
                                << QStringList{"Bookmarks\\A\\", "Bookmarks\\", "Bookmarks\\C\\"};
        QTest::newRow("abgebrochen") << QStringList{} << alt;
    }
    void Zielordner_aendern()
    {
        QFETCH(QStringList, antwort);
        QFETCH(QStringList, erwartet);
        auto f = Hauptfenster_oeffnen({qkd});
        for (const QString &a : antwort)
            aufrufe.zielordner << daten_ + a;

        frmErgebnis e;
        fuellen(e, 3, {"a|http://a/|Bookmarks\\A\\", "b|http://b/|Bookmarks\\B\\", "c|http://c/|Bookmarks\\C\\"});
        e.show();
        // Two rows marked, the current one among them: only the current
        // row changes.
        markieren(e, {0, 1});
        e.lv1->selectionModel()->setCurrentIndex(e.modell->index(1, 0), QItemSelectionModel::NoUpdate);
        e.mZielordner_ändern->trigger();

        QCOMPARE(aufrufe.captions, QStringList{"Bitte neuen Zielordner wählen"});
        QCOMPARE(Spalte(e, 2), erwartet);
        QCOMPARE(Spalte(e, 0), (QStringList{"a", "b", "c"}));
        QCOMPARE(e.markierte_Zeilen(), (QList<int>{0, 1}));
        QCOMPARE(e.lv1->currentIndex().row(), 1);

        // The import takes the new folder.
        markieren(e, {1});
        e.Eintrag_Hinzufügen();
        const QString ziel = antwort.isEmpty() ? daten_ + QStringLiteral("B/") : daten_ + antwort.first();
        QCOMPARE(Datensaetze(ziel), QStringList{"b|http://b/"});
    }

    // OK in an import mode: the import, the tree read again with the new
    // folder, and the folder shown before shown again.
    void OK_importiert()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        QVERIFY(Ordner_anklicken(*f, reisen));
        QVERIFY(!Ordnerknoten(*f, daten_ + QStringLiteral("Neu/Tiefer/")));

        frmErgebnis e;
        fuellen(e, 3, {"n|http://n/|Bookmarks\\Neu\\Tiefer\\", "r|http://r/|Bookmarks\\Reisen\\"});
        e.show();
        e.alles_Markieren();
        Notausgang notaus;
        e.cmdOK->click();
        QVERIFY(!notaus.ausgeloest);
        QVERIFY(!e.isVisible());

        QCOMPARE(Datensaetze(daten_ + QStringLiteral("Neu/Tiefer/")), QStringList{"n|http://n/"});
        QVERIFY(Ordnerknoten(*f, daten_ + QStringLiteral("Neu/Tiefer/")));
        QCOMPARE(f->aktueller_Ordner(), reisen);
        // The folder shown is read again: the main list has the new link.
        QStringList liste;
        for (const Linkeintrag &x : f->Linkliste)
            liste << x.Titel;
        QCOMPARE(liste, (QStringList{"Alt", "r"}));
    }
};

QTEST_MAIN(TestErgebnisImport)
#include "tst_ergebnis_import.moc"
