// The dead-link check's progress in entries: answers out of order, links
// filed twice, addresses that are not asked for, folder after folder.
#include "core/Totlinkfortschritt.h"

#include <QTest>

class TestTotlinkfortschritt : public QObject
{
    Q_OBJECT

private slots:
    void zaehlen_data()
    {
        QTest::addColumn<QList<QStringList>>("ordner");  // paths below http://h/ ("ftp:" as it is)
        QTest::addColumn<QStringList>("erledigt");
        QTest::addColumn<QList<int>>("stand");  // checked, of all, folder, checked in it
        const QStringList sieben{"1", "2", "3", "4", "5", "6", "7"};
        // Six of seven answered, "5" still open: 6 of 7 checked, all in folder 1.
        QTest::newRow("eins noch offen") << QList<QStringList>{sieben} << QStringList{"1", "2", "3", "4", "6", "7"}
                                         << QList<int>{6, 7, 1, 6};
        // An address filed twice counts twice, so the single answer for "a" checks both copies: 2
        // of 3.
        QTest::newRow("zweimal abgelegt") << QList<QStringList>{{"a", "a", "b"}} << QStringList{"a"}
                                          << QList<int>{2, 3, 1, 2};
        // The ftp address is not counted in the total, so one answer finishes everything: 1 of 1.
        QTest::newRow("nicht gefragt") << QList<QStringList>{{"ftp://x/", "a"}} << QStringList{"a"}
                                       << QList<int>{1, 1, 1, 1};
        // "d" answers early but the current folder only moves once folder 1 is done: 3 of 4,
        // folder 2 with 1 checked.
        QTest::newRow("erster Ordner fertig") << QList<QStringList>{{"a"}, {"b", "c"}, {"d"}}
                                              << QStringList{"d", "a", "b"} << QList<int>{3, 4, 2, 1};
        // The empty middle folder is passed over and the last folder stays current: folder 3, 1
        // checked.
        QTest::newRow("alles fertig") << QList<QStringList>{{"a"}, {}, {"b"}} << QStringList{"b", "a"}
                                      << QList<int>{2, 2, 3, 1};
    }
    void zaehlen()
    {
        QFETCH(QList<QStringList>, ordner);
        QFETCH(QStringList, erledigt);
        QFETCH(QList<int>, stand);
        const auto adresse = [](const QString &p) { return p.contains(u':') ? p : QStringLiteral("http://h/") + p; };
        Totlinkfortschritt f;
        for (const QStringList &o : ordner) {
            QStringList a;
            for (const QString &p : o)
                a << adresse(p);
            f.Ordner_hinzufuegen(a);
        }
        // Answers go in one at a time, in the row's order, which need not be the filing order.
        for (const QString &p : erledigt)
            f.erledigt({adresse(p)});
        QCOMPARE((QList<int>{f.geprueft(), f.gesamt(), f.Ordner(), f.geprueft_im_Ordner()}), stand);
        QCOMPARE(f.Ordneranzahl(), ordner.size());
    }
};

QTEST_MAIN(TestTotlinkfortschritt)
#include "tst_totlinkfortschritt.moc"
