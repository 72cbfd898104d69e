// The results window over the cache and cookies folders: what it lists,
// how the dates sort, and what OK deletes.
#include "browsers/frmErgebnis.h"
#include "core/Sammlung.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmmain.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Spezialordner.h"
#include "support/Fakedialoge.h"
#include "support/Ergebnisfenster.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

// The separator expected between copied entries on the clipboard.
const QString CRLF = QStringLiteral("\r\n");

// A local date and time, which the list shows as "dd.MM.yyyy hh:mm:ss".
QDateTime zeit(int j, int mo, int t, int h, int mi, int s)
{
    return QDateTime(QDate(j, mo, t), QTime(h, mi, s));
}

// A file with its last access and last change.
QString Eintrag(const QString &pfad, const QByteArray &inhalt, const QDateTime &zugriff, const QDateTime &aenderung)
{
    Testumgebung::datei_schreiben(pfad, inhalt);
    // The file is opened again after writing, because setFileTime needs an open file. If opening
    // fails the times stay as written, and the date comparisons then fail.
    QFile f(pfad);
    if (f.open(QIODevice::ReadWrite)) {
        f.setFileTime(zugriff, QFileDevice::FileAccessTime);
        f.setFileTime(aenderung, QFileDevice::FileModificationTime);
    }
    return pfad;
}

}  // namespace

// init builds fresh cache and cookies folders for every test function and row. Each test fills a
// frmErgebnis in mode 16 (cache) or 17 (cookies) and checks its rows, its sorting, copying, or
// deleting through OK.
class TestErgebnisCache : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    // Points into the object that Plattform owns after init. It is valid only until cleanup
    // replaces that object.
    FakeSpezialordner *ordner = nullptr;
    // Filled by the fake dialog factory that init installs.
    Aufrufe aufrufe;
    QString qkd, cache, cookies;
    // Numbers the folders t1, t2, … so no test sees files left by an earlier one.
    int zaehler = 0;

    // The display texts of one column, in the order the view shows them.
    static QStringList Spalte(const frmErgebnis &e, int spalte = 0) { return Ergebnisspalte(e, spalte); }

    static void markieren(frmErgebnis &e, const QList<int> &zeilen) { Ergebniszeilen_markieren(e, zeilen); }

    // The flag given to Cache_auflisten is true only in mode 17, the cookies list.
    static void fuellen(frmErgebnis &e, int modus)
    {
        e.Anwendung = modus;
        e.Form_Load();
        e.Cache_auflisten(modus == 17);
    }

    static void klicken(frmErgebnis &e, int spalte)
    {
        // sectionViewportPosition gives the section's left edge within the header's viewport. The
        // click lands 5 px to the right of it and 5 px from the top.
        const int x = e.lv1->header()->sectionViewportPosition(spalte) + 5;
        QTest::mouseClick(e.lv1->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    }

private slots:
    // A new fake platform, fake special folders and fake dialogs for each test, so answers and
    // recorded calls never carry over.
    void init()
    {
        fake.emplace(umgebung);
        auto s = std::make_unique<FakeSpezialordner>();
        ordner = s.get();
        // The special folders now belong to Plattform; ordner keeps only a pointer to them.
        Plattform::setze_spezialordner(std::move(s));
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        const QString basis = umgebung.neuer_Ordner(QStringLiteral("t%1").arg(++zaehler));
        qkd = Sammlungsbau::anlegen(basis + QStringLiteral("/samm"));
        cache = umgebung.neuer_Ordner(QStringLiteral("t%1/Cache").arg(zaehler));
        cookies = umgebung.neuer_Ordner(QStringLiteral("t%1/Cookies").arg(zaehler));
        // Key 32 gives the cache folder and 33 the cookies folder. Tests change these entries to
        // point the lists elsewhere.
        ordner->ordner.insert(32, cache);
        ordner->ordner.insert(33, cookies);
        // Three cache files of different kinds: a plain binary file, a ".url" shortcut with a URL=
        // line, and a text file one folder down whose only line is a URL. Each has its own access
        // and change times.
        Eintrag(cache + QStringLiteral("/a.bin"), "bin", zeit(2021, 1, 5, 6, 7, 8), zeit(2019, 4, 1, 0, 0, 0));
        Eintrag(cache + QStringLiteral("/b.url"), "[InternetShortcut]\r\nURL=http://b.example/\r\n",
                zeit(2020, 3, 10, 11, 12, 13), zeit(2021, 2, 1, 0, 0, 0));
        Eintrag(cache + QStringLiteral("/sub/c"), "https://c.example/seite\n", zeit(2019, 12, 1, 23, 59, 58),
                zeit(2020, 6, 1, 0, 0, 0));
        Eintrag(cookies + QStringLiteral("/keks.txt"), "http://keks.example/\n", zeit(2022, 7, 8, 9, 10, 11),
                zeit(2022, 7, 9, 10, 11, 12));
        // A known text, so a copy that does nothing can be told apart from one that copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    }
    // Resets both factories, so the next init installs fresh ones and ordner never outlives its
    // object.
    void cleanup()
    {
        Dialoge::setze_fabrik(nullptr);
        Plattform::setze_spezialordner(nullptr);
    }

    // --------------------------------------------------------------- fill

    void heimWirdNichtGelesen_data()
    {
        QTest::addColumn<QString>("wo");
        QTest::newRow("persönlicher Ordner") << QDir::homePath();
        QTest::newRow("Wurzel") << QStringLiteral("/");
        QTest::newRow("fehlt") << QStringLiteral("/gibt/es/nicht");
    }
    void heimWirdNichtGelesen()
    {
        // A setting naming the home folder or the root would have the list
        // walk the whole disk: nothing is listed, the user is told.
        QFETCH(QString, wo);
        // Points the cache key at the folder of this row, replacing the one that init made.
        ordner->ordner.insert(32, wo);
        auto f = Hauptfenster_oeffnen({qkd});
        frmErgebnis e;
        fuellen(e, 16);
        QCOMPARE(e.modell->anzahl(), 0);
        QVERIFY(e.windowTitle().endsWith(QStringLiteral("[Einträge: 0]")));
        // Exactly one message must arrive, with style 48.
        QM_TRY_COMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 48);
    }

    // A fresh set-up: no folder chosen, the default one not made yet. The
    // list opens empty, without a warning about a missing folder.
    void frischeEinrichtung_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("ordnername");
        QTest::newRow("Cache") << 16 << "Cache [Einträge: 0]" << "Cache";
        QTest::newRow("Cookies") << 17 << "Cookies [Einträge: 0]" << "Cookies";
    }
    // With the special folders removed, the list falls back to its default folder under the
    // program's data folder.
    void frischeEinrichtung()
    {
        QFETCH(int, modus);
        QFETCH(QString, caption);
        QFETCH(QString, ordnername);
        Plattform::setze_spezialordner(nullptr);
        // The program's data folder: the user's data folder and the
        // program's name.
        const QString vorgabe = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                + QLatin1Char('/') + QCoreApplication::applicationName() + QLatin1Char('/')
                                + ordnername;
        // The default folder must be missing at the start. Filling must create it without a
        // message, which is checked at the end.
        QDir(vorgabe).removeRecursively();
        QVERIFY(!QFileInfo::exists(vorgabe));
        auto f = Hauptfenster_oeffnen({qkd});
        frmErgebnis e;
        fuellen(e, modus);
        QVERIFY2(e.windowTitle().endsWith(caption), qPrintable(e.windowTitle()));
        QCOMPARE(e.modell->anzahl(), 0);
        // Lets a queued message arrive before the check that none came.
        QCoreApplication::processEvents();
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        QVERIFY(QFileInfo(vorgabe).isDir());
    }

    // The expected rows in file order. The cache shows a.bin as its own file URL, b.url as its
    // URL= line, and sub/c as its content. Both date columns are in "dd.MM.yyyy hh:mm:ss".
    void fuellen_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("leer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<QStringList>("zugriffe");
        QTest::addColumn<QStringList>("aenderungen");
        QTest::addColumn<QStringList>("dateien");  // below the folder

        QTest::newRow("Cache") << 16 << false << "Internet-Explorer Cache [Einträge: 3]"
                               << QStringList{"{C}/a.bin", "http://b.example/", "https://c.example/seite"}
                               << QStringList{"05.01.2021 06:07:08", "10.03.2020 11:12:13", "01.12.2019 23:59:58"}
                               << QStringList{"01.04.2019 00:00:00", "01.02.2021 00:00:00", "01.06.2020 00:00:00"}
                               << QStringList{"a.bin", "b.url", "sub/c"};
        QTest::newRow("Cookies") << 17 << false << "Internet-Explorer Cookies [Einträge: 1]"
                                 << QStringList{"http://keks.example/"} << QStringList{"08.07.2022 09:10:11"}
                                 << QStringList{"09.07.2022 10:11:12"} << QStringList{"keks.txt"};
        // The folder exists but is empty, unlike the missing folder in frischeEinrichtung.
        QTest::newRow("Cache leer") << 16 << true << "Internet-Explorer Cache [Einträge: 0]" << QStringList{}
                                    << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("Cookies leer") << 17 << true << "Internet-Explorer Cookies [Einträge: 0]" << QStringList{}
                                      << QStringList{} << QStringList{} << QStringList{};
    }
    // Through the menu's way in: the window opens over the main window and
    // its job fills the list.
    void fuellen()
    {
        QFETCH(int, modus);
        QFETCH(bool, leer);
        QFETCH(QString, caption);
        QFETCH(QStringList, eintraege);
        QFETCH(QStringList, zugriffe);
        QFETCH(QStringList, aenderungen);
        QFETCH(QStringList, dateien);

        const QString wurzel = modus == 16 ? cache : cookies;
        // Removed and made again, so the list reads an existing, empty folder.
        if (leer) {
            QVERIFY(QDir(wurzel).removeRecursively());
            QVERIFY(QDir().mkpath(wurzel));
        }
        // For example "{C}/a.bin" becomes the file URL of wurzel + "/a.bin", which is how the list
        // shows a file that holds no address.
        for (QString &e : eintraege)
            if (e.startsWith(QLatin1String("{C}")))
                e = QUrl::fromLocalFile(wurzel + e.mid(3)).toString();
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();

        QString titel;
        QStringList koepfe, spalte1, spalte2, spalte3, pfade;
        QAbstractItemView::SelectionMode auswahl = QAbstractItemView::NoSelection;
        QList<int> markiert;
        bool getan = false;
        Notausgang notaus;
        // Registered before Zeigen, because Zeigen returns only after the window's job has filled
        // the list; getan shows that the callback ran.
        nach_dem_Fuellen([&](frmErgebnis *e) {
            titel = e->windowTitle();
            for (int s = 0; s < e->modell->columnCount(); ++s)
                koepfe << e->modell->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
            spalte1 = Spalte(*e, 0);
            spalte2 = Spalte(*e, 1);
            spalte3 = Spalte(*e, 2);
            // The Ordner role holds each row's full file path, so relativeFilePath turns it into
            // "sub/c" and so on.
            for (int i = 0; i < e->modell->anzahl(); ++i)
                pfade << QDir(wurzel).relativeFilePath(
                    e->modell->index(i, 0).data(Ergebnisrolle::Ordner).toString());
            auswahl = e->lv1->selectionMode();
            markiert = e->markierte_Zeilen();
            QVERIFY(e->lv1->isEnabled());
        }, &getan);
        frmErgebnis::Zeigen(modus, f.get());
        QVERIFY(getan);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(titel, caption);
        QCOMPARE(koepfe, (QStringList{"Eintrag", "lezter Zugriff", "lezte Änderung"}));
        QCOMPARE(spalte1, eintraege);
        QCOMPARE(spalte2, zugriffe);
        QCOMPARE(spalte3, aenderungen);
        QCOMPARE(pfade, dateien);
        QCOMPARE(auswahl, QAbstractItemView::ExtendedSelection);
        // The first row is preselected after filling, and no row is when the list is empty.
        QCOMPARE(markiert, leer ? QList<int>{} : QList<int>{0});
    }

    // ---------------------------------------------------------- sort, copy

    void sortieren()
    {
        frmErgebnis e;
        fuellen(e, 16);
        e.show();
        QCOMPARE(e.modell->anzahl(), 3);
        // As text "05.01.2021" would come before "10.03.2020".
        klicken(e, 1);
        QCOMPARE(Spalte(e, 1),
                 (QStringList{"01.12.2019 23:59:58", "10.03.2020 11:12:13", "05.01.2021 06:07:08"}));
        klicken(e, 1);
        QCOMPARE(Spalte(e, 1),
                 (QStringList{"05.01.2021 06:07:08", "10.03.2020 11:12:13", "01.12.2019 23:59:58"}));
        // A first click on another column sorts it ascending again, oldest change first.
        klicken(e, 2);
        QCOMPARE(Spalte(e, 2),
                 (QStringList{"01.04.2019 00:00:00", "01.06.2020 00:00:00", "01.02.2021 00:00:00"}));
        // The row keeps its file through the sort.
        QCOMPARE(e.modell->index(0, 0).data(Ergebnisrolle::Ordner).toString(), cache + QStringLiteral("/a.bin"));
        klicken(e, 0);
        // a.bin's "file:" URL sorts before the two "http" entries.
        QCOMPARE(Spalte(e, 0).first(), QUrl::fromLocalFile(cache + QStringLiteral("/a.bin")).toString());
    }

    void eintragKopieren_data()
    {
        QTest::addColumn<QList<int>>("markiert");
        QTest::addColumn<QString>("erwartet");  // "" = clipboard left alone
        // Rows 1 and 2 are b.url and sub/c. Their entries are joined with CRLF, with no separator
        // after the last one.
        QTest::newRow("zwei") << QList<int>{1, 2}
                              << QStringLiteral("http://b.example/") + CRLF + QStringLiteral("https://c.example/seite");
        QTest::newRow("keine") << QList<int>{} << QString();
    }
    void eintragKopieren()
    {
        QFETCH(QList<int>, markiert);
        QFETCH(QString, erwartet);
        frmErgebnis e;
        fuellen(e, 16);
        markieren(e, markiert);
        // The menu item's text and visibility are checked before it is triggered directly.
        QCOMPARE(e.mtkopieren->text(), QStringLiteral("Eintrag kopieren"));
        QVERIFY(e.mtkopieren->isVisible());
        e.mtkopieren->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet.isEmpty() ? QStringLiteral("vorher") : erwartet);
    }

    // -------------------------------------------------------------- delete

    void loeschen_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QList<int>>("markiert");
        QTest::addColumn<QStringList>("bleiben");  // files left below the folder
        QTest::addColumn<QString>("meldung");      // part of the report after the job; "" none

        const QStringList alle{"a.bin", "b.url", "sub/c"};
        // Rows 0 and 2 are a.bin and sub/c, so only b.url is left.
        QTest::newRow("Ja") << 16 << "ja" << QList<int>{0, 2} << QStringList{"b.url"} << "";
        QTest::newRow("Cookies Ja") << 17 << "ja" << QList<int>{0} << QStringList{} << "";
        QTest::newRow("Nein") << 16 << "nein" << QList<int>{0, 2} << alle << "";
        QTest::newRow("nichts markiert") << 16 << "nichts" << QList<int>{} << alle << "";
        // a.bin is removed behind the window's back before OK. Its row counts as no failure: no
        // report follows, and b.url is still deleted.
        QTest::newRow("eine schon fort") << 16 << "fort" << QList<int>{0, 1} << QStringList{"sub/c"} << "";
        // The fake trash refuses, so every file stays, and the report names the native path of
        // b.url.
        QTest::newRow("Papierkorb verweigert") << 16 << "korb" << QList<int>{1} << alle
                                               << "Diese Einträge konnten nicht gelöscht werden:\r\n{C}/b.url";
        // Both folder keys now point at the collection's data folder. Nothing is deleted, and the
        // report mentions the open link database.
        QTest::newRow("Ordner zur Sammlung verbogen") << 16 << "sammlung" << QList<int>{0} << alle
                                                      << "gehört zur geöffneten Linkdatenbank";
    }
    void loeschen()
    {
        QFETCH(int, modus);
        QFETCH(QString, fall);
        QFETCH(QList<int>, markiert);
        QFETCH(QStringList, bleiben);
        QFETCH(QString, meldung);

        const QString wurzel = modus == 16 ? cache : cookies;
        // The report shows native separators, so the placeholder is expanded the same way.
        meldung.replace(QLatin1String("{C}"), QDir::toNativeSeparators(wurzel));
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        frmErgebnis e;
        fuellen(e, modus);
        e.show();
        markieren(e, markiert);
        // Only a mode 16 row uses this case, so the path is always the cache folder.
        if (fall == QLatin1String("fort"))
            QVERIFY(QFile::remove(cache + QStringLiteral("/a.bin")));
        if (fall == QLatin1String("korb"))
            fake->korb->scheitern = true;
        if (fall == QLatin1String("sammlung")) {
            // Meanwhile the folder setting was changed to the collection's
            // data folder: the guard refuses, whatever the rows say.
            ordner->ordner.insert(32, Sammlungsbau::daten(qkd));
            ordner->ordner.insert(33, Sammlungsbau::daten(qkd));
        }
        // The collection's links are read before OK and again afterwards; they must be
        // byte-for-byte the same in every case.
        const QByteArray linksVorher = Sammlungsbau::links_lesen(Sammlungsbau::daten(qkd));
        // The one queued answer goes to the confirmation question: No for the "nein" row, Yes for
        // all others.
        fake->meldungen->antworten = {fall == QLatin1String("nein") ? Antwort::Nein : Antwort::Ja};
        e.cmdOK->click();

        // Every file below the folder, hidden ones included, relative and sorted, so the
        // comparison does not depend on the order of the directory walk.
        const auto Bestand = [&] {
            QStringList r;
            QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                r << QDir(wurzel).relativeFilePath(it.next());
            r.sort();
            return r;
        };
        // With no row selected, OK asks nothing and the window stays open.
        if (fall == QLatin1String("nichts")) {
            QVERIFY(fake->meldungen->aufrufe.isEmpty());
            QVERIFY(e.isVisible());
            QCOMPARE(Bestand(), bleiben);
            return;
        }
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
        // The first recorded message is always the confirmation, with style 36.
        const Meldungsaufruf frage = fake->meldungen->aufrufe.first();
        QCOMPARE(frage.text, QStringLiteral("Sollen wirklich alle markierten\r\nEinträge gelöscht werden?"));
        QCOMPARE(frage.titel, QStringLiteral("Wirklich löschen?"));
        QCOMPARE(frage.stil, 36);
        QVERIFY(e.cmdOK->isEnabled());
        // After No the window stays open, only the question was shown, and no file is touched.
        if (fall == QLatin1String("nein")) {
            QVERIFY(e.isVisible());
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            QCOMPARE(Bestand(), bleiben);
            return;
        }
        // After Yes the window closes, whether or not anything could be deleted.
        QVERIFY(!e.isVisible());
        QCOMPARE(Bestand(), bleiben);
        QCOMPARE(Sammlungsbau::links_lesen(Sammlungsbau::daten(qkd)), linksVorher);
        // No report is expected. After pending events have run, the question is still the only
        // message.
        if (meldung.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
            return;
        }
        // The report comes once the job is over, in one message.
        QM_TRY_COMPARE(fake->meldungen->aufrufe.size(), 2);
        const Meldungsaufruf bericht = fake->meldungen->aufrufe.at(1);
        QVERIFY2(bericht.text.contains(meldung), qPrintable(bericht.text));
        QCOMPARE(bericht.stil, 48);
        QCOMPARE(bericht.titel, modus == 16 ? QStringLiteral("Internet-Explorer Cache")
                                            : QStringLiteral("Internet-Explorer Cookies"));
    }
};

QTEST_MAIN(TestErgebnisCache)
#include "tst_ergebnis_cache.moc"
