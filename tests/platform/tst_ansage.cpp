// What the program tells a screen reader: a window's focus reports held back
// while a guard lives, guards inside guards included.
#include "platform/Ansage.h"
#include "support/Mithoerer.h"

#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

class TestAnsage : public QObject
{
    Q_OBJECT

private slots:
    void fokusHalten_data()
    {
        QTest::addColumn<QString>("gehalten");    // windows held, outermost first
        QTest::addColumn<QString>("gemeldet");    // windows whose focus still reaches the reader
        QTest::addColumn<QString>("ohneErsten");  // the same once the outermost guard went first ("": not tried)
        QTest::newRow("ein Fenster") << "a" << "bc" << "";
        QTest::newRow("zweimal dasselbe") << "aa" << "bc" << "";
        QTest::newRow("zwei Fenster") << "ab" << "c" << "";
        QTest::newRow("drei tief") << "aba" << "c" << "";
        QTest::newRow("aeusserer endet zuerst") << "ab" << "c" << "ac";
    }
    void fokusHalten()
    {
        QFETCH(QString, gehalten);
        QFETCH(QString, gemeldet);
        QFETCH(QString, ohneErsten);
        QWidget a, b, c;
        const auto fenster = [&](QChar k) { return k == u'a' ? &a : k == u'b' ? &b : &c; };
        auto *feld = new QWidget(&b);
        Mithoerer hoerer;
        // Each window reports a focus change to the handler installed now,
        // as Qt does while a screen reader runs.
        const auto melden = [&] {
            const QAccessible::UpdateHandler h = QAccessible::installUpdateHandler(nullptr);
            QAccessible::installUpdateHandler(h);
            for (QWidget *w : {static_cast<QWidget *>(&a), feld, static_cast<QWidget *>(&c)}) {
                QAccessibleEvent e(w, QAccessible::Focus);
                h(&e);
            }
            QString r;
            for (const QAccessibleEvent *e : QTestAccessibility::events())
                if (e->type() == QAccessible::Focus)
                    r += e->object() == &a ? u'a' : e->object() == feld ? u'b' : u'c';
            hoerer.vergessen();
            return r;
        };
        std::vector<std::unique_ptr<Ansage::Fokus_halten>> waechter;
        for (QChar k : gehalten)
            waechter.push_back(std::make_unique<Ansage::Fokus_halten>(fenster(k)));
        QCOMPARE(melden(), gemeldet);
        if (!ohneErsten.isEmpty()) {
            waechter.front().reset();
            QCOMPARE(melden(), ohneErsten);
        }
        while (!waechter.empty())
            waechter.pop_back();
        // All gone: every report passes again, to the handler from before.
        QCOMPARE(melden(), QStringLiteral("abc"));
        const QAccessible::UpdateHandler jetzt = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(jetzt);
        QVERIFY(jetzt == hoerer.aufnahme());
    }
};

QTEST_MAIN(TestAnsage)
#include "tst_ansage.moc"
