// The guards that keep the open collection out of reach of commands that
// throw folders away or write into them.
#include "core/Sammlungsschutz.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Plattform.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>

// Each test gets its own folder from init(), holding a freshly built collection, free folders and
// three links, plus a fake bin installed into Plattform. m_korb then shows which paths the guards
// threw away.
class TstSammlungsschutz : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Counts init() calls, so every test gets new names such as b1 and korb1 and never sees files
    // a previous test renamed or emptied.
    int m_nr = 0;
    QString m_basis;  // holds the collection "samm/Links.qkd" and free folders
    // The path of the collection file, which is passed to the guards as the open collection.
    QString m_qkd;
    // The unique_ptr is moved into Plattform in init(), so this raw pointer does not own the bin.
    // It is only read to inspect weggeworfen or to set scheitern.
    FakePapierkorb *m_korb = nullptr;

    // Replaces the placeholders of a row: {B} the test's folder, {HOME} the
    // home folder, {TMP} the folder that holds the home folder.
    QString einsetzen(QString pfad) const
    {
        pfad.replace(QLatin1String("{B}"), m_basis);
        pfad.replace(QLatin1String("{HOME}"), QDir::homePath());
        pfad.replace(QLatin1String("{TMP}"), m_umgebung.pfad());
        return pfad;
    }

private slots:
    void init()
    {
        // A new folder per test matters: beruehrt renames Symbole, and leerenOhneOffeneSammlung
        // empties samm.
        m_basis = m_umgebung.neuer_Ordner(QStringLiteral("b%1").arg(++m_nr));
        m_qkd = Sammlungsbau::anlegen(m_basis + QStringLiteral("/samm"));
        Sammlungsbau::links(Sammlungsbau::ordner(m_qkd, QStringLiteral("Reisen")),
                            Sammlungsbau::Zeile(QStringLiteral("http://a.example/"), QStringLiteral("A")));
        Testumgebung::datei_schreiben(m_basis + QStringLiteral("/samm/Symbole/STERN.ICO"), "ico");
        QDir().mkpath(m_basis + QStringLiteral("/samm/Andere"));
        QDir().mkpath(m_basis + QStringLiteral("/frei"));
        // tief points inside the data folder, frei/daten points at the data folder itself, and
        // zeiger.qkd points at the collection file. The rows reach protected paths through these
        // links.
        QFile::link(m_basis + QStringLiteral("/samm/Links/Reisen"), m_basis + QStringLiteral("/tief"));
        QFile::link(m_basis + QStringLiteral("/samm/Links"), m_basis + QStringLiteral("/frei/daten"));
        QFile::link(m_qkd, m_basis + QStringLiteral("/zeiger.qkd"));
        // The bin's folder lies under m_umgebung.pfad(), so leerenAbgelehnt's snapshot also covers
        // the bin's contents.
        auto korb = std::make_unique<FakePapierkorb>(m_umgebung.neuer_Ordner(QStringLiteral("korb%1").arg(m_nr)));
        m_korb = korb.get();
        // Installed before every test, so Ordnerinhalt_leeren throws into the fake and never into
        // the real bin.
        Plattform::setze_papierkorb(std::move(korb));
    }

    // Rows say whether a path touches the open collection: its file, the data folder of the same
    // base name, the icon folder, anything below them, or any folder holding them. Prefixes count
    // only as whole path components, which is why Linksammlung and Links.qkd.bak are false. Paths
    // need not exist below a protected folder.
    void beruehrt_data()
    {
        QTest::addColumn<QString>("symbolname");  // the icon folder's name on disk
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("erwartet");
        const QString S = QStringLiteral("Symbole");
        QTest::newRow("die Datei") << S << "{B}/samm/Links.qkd" << true;
        QTest::newRow("Datenordner") << S << "{B}/samm/Links" << true;
        QTest::newRow("Datenordner mit Strich") << S << "{B}/samm/Links/" << true;
        QTest::newRow("im Datenordner") << S << "{B}/samm/Links/Reisen/Links.dat" << true;
        QTest::newRow("neu tief im Datenordner") << S << "{B}/samm/Links/neu/tief/X.qkd" << true;
        QTest::newRow("Symbolordner") << S << "{B}/samm/Symbole" << true;
        QTest::newRow("im Symbolordner") << S << "{B}/samm/Symbole/STERN.ICO" << true;
        // The icon folder is renamed to this spelling first. It is still recognised under whatever
        // case it has on disk.
        QTest::newRow("Symbolordner gross") << "SYMBOLE" << "{B}/samm/SYMBOLE/neu" << true;
        QTest::newRow("Symbolordner klein") << "symbole" << "{B}/samm/symbole" << true;
        QTest::newRow("hält alle drei") << S << "{B}/samm" << true;
        QTest::newRow("hält sie weiter oben") << S << "{B}" << true;
        QTest::newRow("Wurzel") << S << "/" << true;
        QTest::newRow("über Verweis hinein") << S << "{B}/tief/neu.qkd" << true;
        // tief resolves to samm/Links/Reisen before ".." is applied, so the path ends at
        // samm/Links/Neu.qkd, inside the data folder.
        QTest::newRow("über Verweis und zurück") << S << "{B}/tief/../Neu.qkd" << true;
        QTest::newRow("Verweis auf die Datei") << S << "{B}/zeiger.qkd" << true;
        QTest::newRow("Punkte im Pfad") << S << "{B}/frei/../samm/./Links" << true;
        QTest::newRow("Nachbardatei") << S << "{B}/samm/Andere.qkd" << false;
        QTest::newRow("Nachbarordner") << S << "{B}/samm/Andere" << false;
        QTest::newRow("gleicher Anfang") << S << "{B}/samm/Linksammlung" << false;
        QTest::newRow("gleicher Anfang der Datei") << S << "{B}/samm/Links.qkd.bak" << false;
        // Links is a real folder here, so ".." leads to samm and the result samm/Andere lies
        // outside.
        QTest::newRow("aus dem Datenordner heraus") << S << "{B}/samm/Links/../Andere" << false;
        QTest::newRow("anderer Ordner") << S << "{B}/frei/X.qkd" << false;
        QTest::newRow("fehlt ganz") << S << "{B}/gibtsnicht/a/b.qkd" << false;
        // On disk the folder is still Symbole. A differently cased name that does not exist is not
        // taken for it.
        QTest::newRow("anders geschriebener, fehlender Symbolordner") << S << "{B}/samm/SYMBOLE" << false;
    }
    void beruehrt()
    {
        QFETCH(QString, symbolname);
        QFETCH(QString, pfad);
        QFETCH(bool, erwartet);
        // Only rows with another spelling rename the folder, and the test expects that rename to
        // succeed.
        if (symbolname != QLatin1String("Symbole"))
            QVERIFY(QDir().rename(m_basis + QStringLiteral("/samm/Symbole"),
                                  m_basis + QStringLiteral("/samm/") + symbolname));
        QCOMPARE(beruehrt_Sammlung(einsetzen(pfad), m_qkd), erwartet);
        // With no collection open nothing is protected.
        QVERIFY(!beruehrt_Sammlung(einsetzen(pfad), QString()));
    }

    void leerenAbgelehnt_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::newRow("nicht eingestellt") << "";
        QTest::newRow("nur Leerzeichen") << "   ";
        QTest::newRow("relativ") << "frei";
        QTest::newRow("fehlt") << "{B}/gibtsnicht";
        QTest::newRow("eine Datei") << "{B}/samm/Links.qkd";
        QTest::newRow("Wurzel") << "/";
        QTest::newRow("persönlicher Ordner") << "{HOME}";
        QTest::newRow("hält den persönlichen Ordner") << "{TMP}";
        QTest::newRow("Datenordner") << "{B}/samm/Links";
        QTest::newRow("im Datenordner") << "{B}/samm/Links/Reisen";
        QTest::newRow("Symbolordner") << "{B}/samm/Symbole";
        QTest::newRow("hält die Sammlung") << "{B}/samm";
        QTest::newRow("Verweis in den Datenordner") << "{B}/tief";
        // "frei" exists beside it: trimmed, the path would name that one.
        QTest::newRow("Leerzeichen am Ende") << "{B}/frei ";
        QTest::newRow("Leerzeichen am Anfang") << " {B}/frei";
    }
    // Every row must be refused before anything is thrown away. The bleibt.txt files give a
    // wrongly accepted row something to delete, and the snapshot taken before the call must equal
    // the one taken after.
    void leerenAbgelehnt()
    {
        QFETCH(QString, ordner);
        Testumgebung::datei_schreiben(QDir::homePath() + QStringLiteral("/bleibt.txt"), "x");
        Testumgebung::datei_schreiben(m_basis + QStringLiteral("/frei/bleibt.txt"), "x");
        // The folder "frei " with its trailing space really exists, so the "Leerzeichen am Ende"
        // row is refused for its spacing, not because the folder is missing.
        Testumgebung::datei_schreiben(m_basis + QStringLiteral("/frei /bleibt.txt"), "x");
        const QStringList vorher = Testumgebung::Bestand(m_umgebung.pfad());
        const Ordnerleerung e = Ordnerinhalt_leeren(einsetzen(ordner), m_qkd);
        QVERIFY(e.abgelehnt);
        QVERIFY(!e.meldung.isEmpty());
        QVERIFY(e.nicht_geloescht.isEmpty());
        QVERIFY(m_korb->weggeworfen.isEmpty());
        QCOMPARE(Testumgebung::Bestand(m_umgebung.pfad()), vorher);
    }

    // Each top-level entry, hidden files and links included, must go to the bin as one item. For a
    // link, the link itself goes, not its target. daten is the link from init() to samm/Links.
    void leerenWirftAllesWegUndFolgtKeinemVerweis()
    {
        const QString ordner = m_basis + QStringLiteral("/frei");
        Testumgebung::datei_schreiben(ordner + QStringLiteral("/a.txt"), "a");
        Testumgebung::datei_schreiben(ordner + QStringLiteral("/.versteckt"), "v");
        Testumgebung::datei_schreiben(ordner + QStringLiteral("/unter/b.txt"), "b");
        const QString draussen = m_umgebung.neuer_Ordner(QStringLiteral("draussen%1").arg(m_nr));
        Testumgebung::datei_schreiben(draussen + QStringLiteral("/wichtig.txt"), "w");
        QFile::link(draussen, ordner + QStringLiteral("/nach_draussen"));
        QFile::link(draussen + QStringLiteral("/wichtig.txt"), ordner + QStringLiteral("/datei_verweis"));
        const QStringList sammlung = Testumgebung::Bestand(m_basis + QStringLiteral("/samm"));

        // The trailing slash is accepted.
        const Ordnerleerung e = Ordnerinhalt_leeren(ordner + QLatin1Char('/'), m_qkd);
        QVERIFY2(!e.abgelehnt, qPrintable(e.meldung));
        QVERIFY(e.nicht_geloescht.isEmpty());
        // Only the contents go; the emptied folder itself remains.
        QVERIFY(QFileInfo(ordner).isDir());
        QCOMPARE(Testumgebung::Bestand(ordner), QStringList());
        QStringList erwartet;
        for (const char *n : {"a.txt", ".versteckt", "unter", "nach_draussen", "datei_verweis", "daten"})
            erwartet << ordner + QLatin1Char('/') + QLatin1String(n);
        QStringList geworfen = m_korb->weggeworfen;
        // The order in which entries are thrown is not fixed, so both lists are sorted.
        std::sort(erwartet.begin(), erwartet.end());
        std::sort(geworfen.begin(), geworfen.end());
        QCOMPARE(geworfen, erwartet);
        // What the links pointed at, the collection included, is untouched.
        QCOMPARE(Testumgebung::datei_lesen(draussen + QStringLiteral("/wichtig.txt")), QByteArray("w"));
        QCOMPARE(Testumgebung::Bestand(m_basis + QStringLiteral("/samm")), sammlung);
    }

    // With scheitern set, every throw into the bin fails. The call is then not refused, but it
    // must list each entry in nicht_geloescht, give a message and leave both files in place.
    void leerenSammeltWasBlieb()
    {
        const QString ordner = m_umgebung.neuer_Ordner(QStringLiteral("voll%1").arg(m_nr));
        Testumgebung::datei_schreiben(ordner + QStringLiteral("/a.txt"), "a");
        Testumgebung::datei_schreiben(ordner + QStringLiteral("/.b"), "b");
        m_korb->scheitern = true;
        const Ordnerleerung e = Ordnerinhalt_leeren(ordner, m_qkd);
        QVERIFY(!e.abgelehnt);
        QStringList bleibt = e.nicht_geloescht;
        std::sort(bleibt.begin(), bleibt.end());
        QCOMPARE(bleibt, (QStringList{ordner + QStringLiteral("/.b"), ordner + QStringLiteral("/a.txt")}));
        QVERIFY(!e.meldung.isEmpty());
        QCOMPARE(Testumgebung::Bestand(ordner), (QStringList{QStringLiteral(".b=62"), QStringLiteral("a.txt=61")}));
    }

    // An empty collection path protects nothing, so even the folder holding the built collection
    // is emptied completely.
    void leerenOhneOffeneSammlung()
    {
        // Nothing open: a folder that holds some collection is only a folder.
        const Ordnerleerung e = Ordnerinhalt_leeren(m_basis + QStringLiteral("/samm"), QString());
        QVERIFY(!e.abgelehnt);
        QCOMPARE(Testumgebung::Bestand(m_basis + QStringLiteral("/samm")), QStringList());
    }
};

QTEST_MAIN(TstSammlungsschutz)
#include "tst_sammlungsschutz.moc"
