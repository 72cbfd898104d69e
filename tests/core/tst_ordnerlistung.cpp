// Finding an icon file's entry by name without regard to case, once from a
// fresh listing and once from a listing held for a whole load: both find
// the same.
#include "core/Ordnerlistung.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestOrdnerlistung : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Gives each row its own folder o1, o2, … so earlier rows' files never match.
    int zaehler = 0;

    // File names only, in the order Eintraege_namens returns them.
    static QStringList Namen(const QFileInfoList &l)
    {
        QStringList n;
        for (const QFileInfo &fi : l)
            n << fi.fileName();
        return n;
    }

private slots:
    void eintraegeNamens_data()
    {
        QTest::addColumn<QStringList>("dateien");  // a trailing "/" makes a folder
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("gefunden");
        QTest::newRow("genau") << QStringList{QStringLiteral("stern.ico"), QStringLiteral("mond.ico")}
                               << QStringLiteral("stern.ico") << QStringList{QStringLiteral("stern.ico")};
        QTest::newRow("andere Schreibung") << QStringList{QStringLiteral("Stern.Ico")} << QStringLiteral("STERN.ICO")
                                           << QStringList{QStringLiteral("Stern.Ico")};
        QTest::newRow("Umlaut") << QStringList{QStringLiteral("öl.ico")} << QStringLiteral("ÖL.ICO")
                                << QStringList{QStringLiteral("öl.ico")};
        // "ß" has no capital of one letter; "ẞ" folds to it.
        QTest::newRow("großes Eszett") << QStringList{QStringLiteral("fuß.ico")} << QStringLiteral("FUẞ.ICO")
                                       << QStringList{QStringLiteral("fuß.ico")};
        // The dotless "ı" becomes "I" in capitals but folds to itself.
        QTest::newRow("punktloses i") << QStringList{QStringLiteral("ıcon.ico")} << QStringLiteral("ICON.ICO")
                                      << QStringList{QStringLiteral("ıcon.ico")};
        // Folders are found too, not only files.
        QTest::newRow("Ordner") << QStringList{QStringLiteral("Sub/")} << QStringLiteral("SUB")
                                << QStringList{QStringLiteral("Sub")};
        QTest::newRow("fehlt") << QStringList{QStringLiteral("mond.ico")} << QStringLiteral("STERN.ICO")
                               << QStringList{};
        // A longer name that begins with the wanted one does not match; the whole name has to
        // match.
        QTest::newRow("nur gleich lang") << QStringList{QStringLiteral("stern.ico.bak")} << QStringLiteral("STERN.ICO")
                                         << QStringList{};
    }
    // The same question is asked three times: with no holder, then twice while a listing is held.
    // All three must give the same entries.
    void eintraegeNamens()
    {
        QFETCH(QStringList, dateien);
        QFETCH(QString, name);
        QFETCH(QStringList, gefunden);
        const QString ordner = umgebung.neuer_Ordner(QStringLiteral("o%1").arg(++zaehler)) + QLatin1Char('/');
        for (const QString &d : dateien) {
            if (d.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(ordner + d));
            } else {
                QFile f(ordner + d);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        // Asked before any Ordnerlistung_festhalten exists, so the folder is listed fresh.
        QCOMPARE(Namen(Eintraege_namens(ordner, name)), gefunden);
        // While this object lives, aktiv() reports true; it ends when the function returns.
        const Ordnerlistung_festhalten listung;
        QVERIFY(Ordnerlistung_festhalten::aktiv());
        QCOMPARE(Namen(Eintraege_namens(ordner, name)), gefunden);
        // Asked again, the held listing answers the same.
        QCOMPARE(Namen(Eintraege_namens(ordner, name)), gefunden);
    }

    // With nested holders the listing stays held until the outermost one ends, not when the inner
    // one does.
    void festhaltenEndetMitDemAeusserstenObjekt()
    {
        // Needs no holder still alive from an earlier test; the one in eintraegeNamens ends with
        // its scope.
        QVERIFY(!Ordnerlistung_festhalten::aktiv());
        {
            const Ordnerlistung_festhalten aussen;
            {
                const Ordnerlistung_festhalten innen;
                QVERIFY(Ordnerlistung_festhalten::aktiv());
            }
            QVERIFY(Ordnerlistung_festhalten::aktiv());
        }
        QVERIFY(!Ordnerlistung_festhalten::aktiv());
    }
};

QTEST_MAIN(TestOrdnerlistung)
#include "tst_ordnerlistung.moc"
