#pragma once

// The layout arithmetic and the stored placements are in twips (1440 per
// inch). These convert with the screen's logical resolution (15 twips per
// pixel at 96 dpi). Without a screen, 96 dpi is assumed.
namespace Twips {
double pro_Pixel_X();
double pro_Pixel_Y();
int zu_Pixel_X(double twips);
int zu_Pixel_Y(double twips);
double von_Pixel_X(int pixel);
double von_Pixel_Y(int pixel);
}
