#pragma once
#include <vector>

// What one part of a row (a list column, a status bar panel) asks for: the
// width of its whole content, and the least it keeps when room is short.
struct Breitenwunsch
{
    int ganz;
    int mindestens;  // not more than ganz
};

// How wide the parts may be so that together they fit `frei`, where the
// widest give up room first: the largest share such that every part, cut
// to the share but kept between its least and its whole width, fits. The
// widest whole width when all fit whole; 0 when not even their least does.
int Gemeinsamer_Anteil(const std::vector<Breitenwunsch> &teile, int frei);
