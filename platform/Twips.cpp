/*
 * Converts between twips and pixels with the primary screen's logical dots per inch, separately
 * for each axis. It falls back to 96 dpi when there is no GUI application, no primary screen, or a
 * resolution that is not positive and finite. The screen is asked anew at each conversion, so a
 * change of resolution shows at the next call.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

namespace {

constexpr double twips_pro_Zoll = 1440.0;
constexpr double vorgabe_dpi = 96.0;

QScreen *hauptbildschirm()
{
    // Without a QGuiApplication there are no screens to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::primaryScreen();
}

double pro_Pixel(bool waagrecht)
{
    double dpi = vorgabe_dpi;
    if (const QScreen *s = hauptbildschirm())
        dpi = waagrecht ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    if (!(dpi > 0.0) || !std::isfinite(dpi))
        dpi = vorgabe_dpi;
    // At 96 dpi this gives 1440 / 96 = 15 twips per pixel; at 144 dpi it gives 10.
    return twips_pro_Zoll / dpi;
}

// Stored placements come from a file: a wild value must not overflow.
int runden(double wert)
{
    if (std::isnan(wert))
        return 0;
    constexpr double oben = std::numeric_limits<int>::max();
    constexpr double unten = std::numeric_limits<int>::min();
    // Values at or beyond the int range clamp to its ends, so 1e12 gives INT_MAX; lround rounds
    // halves away from zero, so 7.5 gives 8.
    if (wert >= oben)
        return std::numeric_limits<int>::max();
    if (wert <= unten)
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::lround(wert));
}

} // namespace

namespace Twips {

double pro_Pixel_X()
{
    return pro_Pixel(true);
}

double pro_Pixel_Y()
{
    return pro_Pixel(false);
}

int zu_Pixel_X(double twips)
{
    return runden(twips / pro_Pixel_X());
}

int zu_Pixel_Y(double twips)
{
    return runden(twips / pro_Pixel_Y());
}

double von_Pixel_X(int pixel)
{
    return pixel * pro_Pixel_X();
}

double von_Pixel_Y(int pixel)
{
    return pixel * pro_Pixel_Y();
}

} // namespace Twips
