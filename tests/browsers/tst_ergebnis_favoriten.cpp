// The results window's list of favourites: what the rows say, where they
// will be filed, and the window around them after the progress window's job.
#include "browsers/frmErgebnis.h"
#include "browsers/Ergebnismodell.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Ergebnisfenster.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <optional>

using namespace Sammlungsbau;

namespace {

// A shortcut file whose single URL= line holds the given address.
void Verknuepfung(const QString &pfad, const QString &url)
{
    Testumgebung::datei_schreiben(pfad, "[InternetShortcut]\r\nURL=" + url.toUtf8() + "\r\n");
}

}  // namespace

// Each row writes shortcut files into a fresh favourites folder, opens the list through Zeigen,
// and checks each row's title, URL and target folder, and what is selected.
class TstErgebnisFavoriten : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    QString qkd, reisen;
    int zaehler = 0;

private slots:
    // A new collection per row, with folder "Reisen" holding one link, so the tree has a subfolder
    // to select.
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        reisen = ordner(qkd, QStringLiteral("Reisen"));
        links(reisen, Zeile(QStringLiteral("http://r/"), QStringLiteral("Rom")));
    }
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    // Each row is "title|URL|target folder". The title is the file name without ".url". Files at
    // the root come first, then subfolders by name, and the folder "Links.dat" is filed as
    // "_Links.dat".
    void fuellen_data()
    {
        QTest::addColumn<bool>("inReisen");    // the main tree's selected folder
        QTest::addColumn<QStringList>("baum"); // shortcut files below the favourites folder
        QTest::addColumn<QStringList>("zeilen");
        const QStringList baum{"b.url", "a.url", "News/n.url", "Links.dat/x.url"};
        QTest::newRow("Wurzel gewaehlt")
            << false << baum
            << QStringList{"a|http://a.url/|Bookmarks\\", "b|http://b.url/|Bookmarks\\",
                           "x|http://Links.dat/x.url/|Bookmarks\\_Links.dat\\",
                           "n|http://News/n.url/|Bookmarks\\News\\"};
        // With "Reisen" selected, every target folder moves below "Bookmarks\Reisen\".
        QTest::newRow("Unterordner gewaehlt")
            << true << baum
            << QStringList{"a|http://a.url/|Bookmarks\\Reisen\\", "b|http://b.url/|Bookmarks\\Reisen\\",
                           "x|http://Links.dat/x.url/|Bookmarks\\Reisen\\_Links.dat\\",
                           "n|http://News/n.url/|Bookmarks\\Reisen\\News\\"};
        QTest::newRow("leer") << true << QStringList{} << QStringList{};
    }

    // Through the progress window's job, as the import menu opens it.
    void fuellen()
    {
        QFETCH(bool, inReisen);
        QFETCH(QStringList, baum);
        QFETCH(QStringList, zeilen);
        // Uses the number that init has just counted up, so every row gets its own folder.
        const QString fav = umgebung.neuer_Ordner(QStringLiteral("fav%1").arg(zaehler));
        for (const QString &d : baum)
            Verknuepfung(fav + QLatin1Char('/') + d, QStringLiteral("http://%1/").arg(d));
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        if (inReisen)
            QVERIFY(Ordner_anklicken(*f, reisen));

        QStringList gesehen;
        QString caption;
        QList<int> markiert;
        bool mehrfach = false;
        bool getan = false;
        Notausgang notaus;
        nach_dem_Fuellen([&](frmErgebnis *e) {
            caption = e->windowTitle();
            for (int i = 0; i < e->modell->anzahl(); ++i)
                gesehen << QStringList{e->modell->text(i, 0), e->modell->text(i, 1), e->modell->text(i, 2)}
                               .join(QLatin1Char('|'));
            for (const QModelIndex &i : e->lv1->selectionModel()->selectedRows())
                markiert << i.row();
            mehrfach = e->lv1->selectionMode() == QAbstractItemView::ExtendedSelection;
        }, &getan);
        // Mode 3 with fav as the folder to read. The call returns after the progress window's job,
        // so the callback has run by then.
        frmErgebnis::Zeigen(3, f.get(), fav);
        QVERIFY(getan);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(gesehen, zeilen);
        QCOMPARE(caption, QStringLiteral("Internet Explorer Favoriten [Einträge: %1]").arg(zeilen.size()));
        // The first row is preselected, and nothing is when the list is empty.
        QCOMPARE(markiert, zeilen.isEmpty() ? QList<int>{} : QList<int>{0});
        QVERIFY(mehrfach);
    }
};

QTEST_MAIN(TstErgebnisFavoriten)
#include "tst_ergebnis_favoriten.moc"
