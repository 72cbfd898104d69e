#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include "core/Ordnersuche.h"

#include <QDir>
#include <QtTest>

class TstOrdnersuche : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    int zaehler = 0;

    // A collection whose data folder is called "Reisedaten", so that a text
    // from the data folder's own path would match every folder:
    //   Arbeit, bilder, Kreide, Musik [alt], Preise, Reisen, Reisen/Italien,
    //   Reisen/Ärmelkanal
    // "Preise" holds both "Links.dat" and "LINKS.DAT".
    QString neue_Sammlung()
    {
        const QString qkd = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)),
                                                  QStringLiteral("Reisedaten"));
        for (const char *o : {"Reisen/Italien", "Reisen/Ärmelkanal", "Kreide", "bilder", "Musik [alt]", "Arbeit"})
            Sammlungsbau::ordner(qkd, QString::fromUtf8(o));
        const QString preise = Sammlungsbau::ordner(qkd, QStringLiteral("Preise"));
        Sammlungsbau::links(preise, Sammlungsbau::Zeile(QStringLiteral("https://a.example/"), QStringLiteral("A")));
        Testumgebung::datei_schreiben(preise + QStringLiteral("LINKS.DAT"),
                                      Sammlungsbau::Zeile(QStringLiteral("https://b.example/"), QStringLiteral("B")));
        return Sammlungsbau::daten(qkd);
    }

private slots:
    void suchen_data();
    void suchen();
    void fehlender_Datenordner();
};

void TstOrdnersuche::suchen_data()
{
    QTest::addColumn<QString>("muster");
    QTest::addColumn<QStringList>("pfade");  // below the data folder, in display notation

    const QStringList alle{"", "Arbeit\\", "bilder\\", "Kreide\\", "Musik [alt]\\", "Preise\\",
                           "Reisen\\", "Reisen\\Italien\\", "Reisen\\Ärmelkanal\\"};
    // In the tree's order: by name without regard to case, each folder
    // before its sub-folders; "Preise" once.
    QTest::newRow("Stern allein") << "*" << alle;
    QTest::newRow("nur Sterne") << "***" << alle;
    QTest::newRow("Teil eines Namens")
        << "rei" << QStringList{"Kreide\\", "Preise\\", "Reisen\\", "Reisen\\Italien\\", "Reisen\\Ärmelkanal\\"};
    QTest::newRow("Stern in der Mitte")
        << "Rei*en" << QStringList{"Reisen\\", "Reisen\\Italien\\", "Reisen\\Ärmelkanal\\"};
    QTest::newRow("Stern vorn und hinten") << "*TALIEN*" << QStringList{"Reisen\\Italien\\"};
    QTest::newRow("Stern über Ordnergrenzen") << "sen*kanal" << QStringList{"Reisen\\Ärmelkanal\\"};
    QTest::newRow("Umlaut ohne Rücksicht auf Groß und Klein") << "äRMEL" << QStringList{"Reisen\\Ärmelkanal\\"};
    QTest::newRow("Pfad mit Backslash") << "reisen\\italien" << QStringList{"Reisen\\Italien\\"};
    QTest::newRow("Pfad mit Schrägstrich") << "reisen/italien" << QStringList{"Reisen\\Italien\\"};
    QTest::newRow("Ende eines Namens") << "talien\\" << QStringList{"Reisen\\Italien\\"};
    QTest::newRow("Klammern ohne Sonderbedeutung") << "[alt]" << QStringList{"Musik [alt]\\"};
    QTest::newRow("Fragezeichen ohne Sonderbedeutung") << "Musik?" << QStringList{};
    QTest::newRow("kein Treffer") << "Flughafen" << QStringList{};
    QTest::newRow("leerer Text") << "" << QStringList{};
    // The data folder's own name and path take no part.
    QTest::newRow("Name des Datenordners") << "Reisedaten" << QStringList{};
    QTest::newRow("Teil des Datenordners") << "daten" << QStringList{};
    QTest::newRow("Datenordner mit Stern") << "Reise*daten" << QStringList{};
    QTest::newRow("Wurzelname") << "Bookmarks" << QStringList{};
}

void TstOrdnersuche::suchen()
{
    QFETCH(QString, muster);
    QFETCH(QStringList, pfade);
    const QString daten = neue_Sammlung();
    const QList<Ordnertreffer> treffer = Ordner_suchen(daten, muster);
    QStringList anzeige;
    for (const Ordnertreffer &t : treffer) {
        anzeige << t.anzeige;
        // The key is the folder itself, not something made from the text.
        QString relativ = t.anzeige.mid(QStringLiteral("Bookmarks\\").size());
        relativ.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QCOMPARE(t.schluessel, daten + relativ);
        QVERIFY(QDir(t.schluessel).exists());
    }
    QStringList erwartet;
    for (const QString &p : pfade)
        erwartet << QStringLiteral("Bookmarks\\") + p;
    QCOMPARE(anzeige, erwartet);
    // The data folder given without its "/" finds the same.
    QCOMPARE(Ordner_suchen(daten.chopped(1), muster).size(), treffer.size());
}

void TstOrdnersuche::fehlender_Datenordner()
{
    const QString daten = neue_Sammlung();
    QVERIFY(Ordner_suchen(daten + QStringLiteral("fehlt/"), QStringLiteral("*")).isEmpty());
    QVERIFY(Ordner_suchen(QString(), QStringLiteral("*")).isEmpty());
}

QTEST_GUILESS_MAIN(TstOrdnersuche)
#include "tst_ordnersuche.moc"
