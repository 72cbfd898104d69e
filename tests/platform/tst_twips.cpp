/*
 * Tests Twips, which converts between twips and pixels at 1440 twips per inch, taking the factor
 * from the primary screen's logical dpi. main measures the factor before any application object
 * exists, when 96 dpi must be assumed. The slots check the screen factor, rounding to the nearest
 * pixel with halves away from zero, the round trip from pixels, and clamping of NaN, infinite and
 * huge values.
 */
#include "support/Testumgebung.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Measured in main() before the application object exists.
double ohne_Anwendung_X = 0;
double ohne_Anwendung_Y = 0;
int ohne_Anwendung_Pixel = 0;

double dpi_X()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

double dpi_Y()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

} // namespace

class TstTwips : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    // Before an application exists the factor is 1440 / 96 = 15 twips per pixel, so one inch is 96
    // pixels.
    void ohne_Anwendung_96_dpi()
    {
        QCOMPARE(ohne_Anwendung_X, 15.0);
        QCOMPARE(ohne_Anwendung_Y, 15.0);
        QCOMPARE(ohne_Anwendung_Pixel, 96);
    }

    void faktor_vom_Bildschirm()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        QCOMPARE(Twips::pro_Pixel_X(), 1440.0 / dpi_X());
        QCOMPARE(Twips::pro_Pixel_Y(), 1440.0 / dpi_Y());
        // The fixed 15 is only expected when the screen really has 96 dpi.
        if (qFuzzyCompare(dpi_X(), 96.0))
            QCOMPARE(Twips::pro_Pixel_X(), 15.0);
    }

    void zu_Pixel_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixel_bei_96");

        QTest::newRow("null") << 0.0 << 0;
        QTest::newRow("ein Zoll") << 1440.0 << 96;
        QTest::newRow("ein Pixel") << 15.0 << 1;
        // At 15 twips per pixel, 7.4 / 15 = 0.493 rounds to 0, 7.5 / 15 = 0.5 rounds to 1, and
        // 22.6 / 15 = 1.507 rounds to 2.
        QTest::newRow("knapp unter halb") << 7.4 << 0;
        QTest::newRow("halb rundet auf") << 7.5 << 1;
        QTest::newRow("über halb") << 22.6 << 2;
        QTest::newRow("Fensterbreite") << 9600.0 << 640;
        // 3217.5 / 15 = 214.5, which rounds up to 215.
        QTest::newRow("Single-Wert") << 3217.5 << 215;
        QTest::newRow("negativ") << -1440.0 << -96;
        // -7.5 / 15 = -0.5 rounds away from zero to -1, matching std::lround.
        QTest::newRow("negativ halb") << -7.5 << -1;
    }

    void zu_Pixel()
    {
        QFETCH(double, twips);
        QFETCH(int, pixel_bei_96);
        if (!qFuzzyCompare(dpi_X(), 96.0) || !qFuzzyCompare(dpi_Y(), 96.0)) {
            // Another screen: the rows hold for 96 dpi only; check the rule.
            QCOMPARE(Twips::zu_Pixel_X(twips), int(std::lround(twips * dpi_X() / 1440.0)));
            QCOMPARE(Twips::zu_Pixel_Y(twips), int(std::lround(twips * dpi_Y() / 1440.0)));
            return;
        }
        QCOMPARE(Twips::zu_Pixel_X(twips), pixel_bei_96);
        QCOMPARE(Twips::zu_Pixel_Y(twips), pixel_bei_96);
    }

    void von_Pixel_data()
    {
        QTest::addColumn<int>("pixel");
        QTest::newRow("null") << 0;
        QTest::newRow("eins") << 1;
        QTest::newRow("Fenster") << 800;
        QTest::newRow("negativ") << -3;
    }

    void von_Pixel()
    {
        QFETCH(int, pixel);
        QCOMPARE(Twips::von_Pixel_X(pixel), pixel * 1440.0 / dpi_X());
        QCOMPARE(Twips::von_Pixel_Y(pixel), pixel * 1440.0 / dpi_Y());
        // There and back again gives the same pixel.
        QCOMPARE(Twips::zu_Pixel_X(Twips::von_Pixel_X(pixel)), pixel);
        QCOMPARE(Twips::zu_Pixel_Y(Twips::von_Pixel_Y(pixel)), pixel);
    }

    void unsinnige_Werte_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixel");
        // NaN gives 0, and values beyond the int range clamp to its limits instead of overflowing.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("riesig") << 1e300 << std::numeric_limits<int>::max();
        QTest::newRow("riesig negativ") << -1e300 << std::numeric_limits<int>::min();
        QTest::newRow("unendlich") << std::numeric_limits<double>::infinity()
                                   << std::numeric_limits<int>::max();
    }

    void unsinnige_Werte()
    {
        QFETCH(double, twips);
        QFETCH(int, pixel);
        QCOMPARE(Twips::zu_Pixel_X(twips), pixel);
        QCOMPARE(Twips::zu_Pixel_Y(twips), pixel);
    }
};

int main(int argc, char **argv)
{
    // Measured here because the application object, once built, supplies a screen and the fallback
    // can no longer be observed.
    ohne_Anwendung_X = Twips::pro_Pixel_X();
    ohne_Anwendung_Y = Twips::pro_Pixel_Y();
    ohne_Anwendung_Pixel = Twips::zu_Pixel_X(1440.0);
    QApplication app(argc, argv);
    TstTwips test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twips.moc"
