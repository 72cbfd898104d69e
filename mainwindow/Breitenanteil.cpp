#include "mainwindow/Breitenanteil.h"

#include <QtGlobal>

namespace {

qint64 Belegt(const std::vector<Breitenwunsch> &teile, int anteil)
{
    qint64 summe = 0;
    for (const Breitenwunsch &t : teile)
        summe += qBound(t.mindestens, anteil, t.ganz);
    return summe;
}

}  // namespace

int Gemeinsamer_Anteil(const std::vector<Breitenwunsch> &teile, int frei)
{
    int anteil = 0;
    for (const Breitenwunsch &t : teile)
        anteil = qMax(anteil, t.ganz);
    if (Belegt(teile, anteil) <= frei)
        return anteil;
    // The room taken grows with the share: the largest share that fits is
    // found by halving.
    int unten = 0;
    while (unten < anteil) {
        const int mitte = unten + (anteil - unten + 1) / 2;
        if (Belegt(teile, mitte) <= frei)
            unten = mitte;
        else
            anteil = mitte - 1;
    }
    return anteil;
}
