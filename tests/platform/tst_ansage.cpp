// Focus reports of a window held back while a guard lives, guards inside
// guards included.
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
        QTest::addColumn<QString>("gehalten");  // windows held, outermost first
        QTest::addColumn<QString>("gemeldet");  // windows whose focus reports still pass
        QTest::newRow("ein Fenster") << "a" << "bc";
        QTest::newRow("zweimal dasselbe") << "aa" << "bc";
        QTest::newRow("zwei Fenster") << "ab" << "c";
        QTest::newRow("drei tief") << "aba" << "c";
    }
    void fokusHalten()
    {
        QFETCH(QString, gehalten);
        QFETCH(QString, gemeldet);
        QWidget fenster[3];
        Mithoerer hoerer;
        // A focus report of each window to the handler installed now, as Qt
        // sends it while a screen reader runs.
        const auto melden = [&] {
            const QAccessible::UpdateHandler h = QAccessible::installUpdateHandler(nullptr);
            QAccessible::installUpdateHandler(h);
            QString r;
            for (QWidget &w : fenster) {
                QAccessibleEvent e(&w, QAccessible::Focus);
                h(&e);
                if (QTestAccessibility::containsEvent(&e))
                    r += QChar(char16_t(u'a' + (&w - fenster)));
            }
            hoerer.vergessen();
            return r;
        };
        std::vector<std::unique_ptr<Ansage::Fokus_halten>> waechter;
        for (QChar k : gehalten)
            waechter.push_back(std::make_unique<Ansage::Fokus_halten>(&fenster[k.unicode() - u'a']));
        QCOMPARE(melden(), gemeldet);
        while (!waechter.empty())
            waechter.pop_back();
        QCOMPARE(melden(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestAnsage)
#include "tst_ansage.moc"
