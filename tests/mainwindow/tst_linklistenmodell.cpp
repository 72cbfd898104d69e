// The order of the link list after a click on a column header.
#include "mainwindow/LinklistenModell.h"

#include <QLocale>
#include <QTest>

class TestLinklistenModell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program runs in German whatever the system says.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Titles and addresses sort as a reader looks them up: case does not
    // count, "Ä" stands among the A's, and equal keys keep the order of the
    // file whichever way the column runs.
    void sortieren_data()
    {
        QTest::addColumn<int>("spalte");  // 0 title, 1 url
        QTest::addColumn<int>("folge");   // 0 ascending, 1 descending
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QStringList>("gezeigt");
        const QStringList gemischt{QStringLiteral("Bravo"), QStringLiteral("Charlie"), QStringLiteral("alpha")};
        QTest::newRow("Titel ohne Groß und klein")
            << 0 << 0 << gemischt
            << QStringList{QStringLiteral("alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")};
        QTest::newRow("Titel absteigend")
            << 0 << 1 << gemischt
            << QStringList{QStringLiteral("Charlie"), QStringLiteral("Bravo"), QStringLiteral("alpha")};
        QTest::newRow("Umlaut bei seinem Grundbuchstaben")
            << 0 << 0 << QStringList{QStringLiteral("Zebra"), QStringLiteral("Äpfel"), QStringLiteral("birne")}
            << QStringList{QStringLiteral("Äpfel"), QStringLiteral("birne"), QStringLiteral("Zebra")};
        const QStringList gleich{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                 QStringLiteral("BETA")};
        QTest::newRow("gleiche Titel in Dateifolge")
            << 0 << 0 << gleich
            << QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Beta"),
                           QStringLiteral("BETA")};
        QTest::newRow("gleiche Titel absteigend in Dateifolge")
            << 0 << 1 << gleich
            << QStringList{QStringLiteral("beta"), QStringLiteral("Beta"), QStringLiteral("BETA"),
                           QStringLiteral("Alpha")};
        QTest::newRow("Url ohne Groß und klein")
            << 1 << 0
            << QStringList{QStringLiteral("http://Bravo.example/"), QStringLiteral("http://charlie.example/"),
                           QStringLiteral("http://alpha.example/")}
            << QStringList{QStringLiteral("http://alpha.example/"), QStringLiteral("http://Bravo.example/"),
                           QStringLiteral("http://charlie.example/")};
    }
    void sortieren()
    {
        QFETCH(int, spalte);
        QFETCH(int, folge);
        QFETCH(QStringList, texte);
        QFETCH(QStringList, gezeigt);
        Linkliste_t liste;
        for (const QString &t : texte) {
            Linkeintrag e;
            e.Titel = spalte == 0 ? t : QStringLiteral("Titel");
            e.Url = spalte == 1 ? t : QStringLiteral("http://x.example/");
            liste.append(e);
        }
        LinklistenModell modell(&liste);
        modell.neu_aufbauen();
        modell.sort(spalte, folge ? Qt::DescendingOrder : Qt::AscendingOrder);
        QStringList ist;
        for (int r = 0; r < modell.rowCount(); ++r)
            ist << modell.index(r, spalte).data().toString();
        QCOMPARE(ist, gezeigt);
        // Each row still stands for its own record.
        for (int r = 0; r < modell.rowCount(); ++r) {
            const int d = modell.Datensatz(r);
            QCOMPARE(spalte == 0 ? liste.at(d).Titel : liste.at(d).Url, gezeigt.at(r));
        }
    }
};

QTEST_MAIN(TestLinklistenModell)
#include "tst_linklistenmodell.moc"
