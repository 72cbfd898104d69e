#pragma once
#include <QTest>

// How long a test waits for what comes in its own time: a window shown, a
// timer, another process, an answer over the network. On a loaded machine
// (a parallel ctest on a busy box) that can take many seconds. Every wait
// ends as soon as its condition holds, so a long limit costs nothing when
// all is well; it only decides how soon a real failure is reported.
inline constexpr int Wartezeit = 30000;

// True once `bedingung` holds or the test has already failed elsewhere (in a
// callback), false when the limit has passed.
#define QM_WARTEN_BIS(bedingung)                                                                             \
    QTest::qWaitFor([&] { return (QTest::runningTest() && QTest::currentTestFailed()) || bool(bedingung); }, \
                    Wartezeit)

// QTRY_VERIFY, QTRY_VERIFY2 and QTRY_COMPARE with that limit. Unlike those
// they do not wait twice the limit again after a timeout to tell how late
// the condition would have held: a failing wait costs the limit and no more,
// which keeps a failing test program well inside ctest's limit.
#define QM_TRY_VERIFY(expr)                     \
    do {                                        \
        (void)QM_WARTEN_BIS(expr);              \
        QVERIFY(expr);                          \
    } while (false)

#define QM_TRY_VERIFY2(expr, meldung)           \
    do {                                        \
        (void)QM_WARTEN_BIS(expr);              \
        QVERIFY2(expr, meldung);                \
    } while (false)

#define QM_TRY_COMPARE(ist, soll)               \
    do {                                        \
        (void)QM_WARTEN_BIS((ist) == (soll));   \
        QCOMPARE(ist, soll);                    \
    } while (false)
