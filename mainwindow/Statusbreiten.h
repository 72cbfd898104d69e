#pragma once
#include <QList>

class QStatusBar;
class Statusfeld;

// Shares the status bar's width among its panels. While not every panel's
// whole text fits, the panels of free text (the information) give up room
// first, down to their least; then the panels of a value drop their
// captions; only then do the widest panels give up room, sharing what is
// left evenly. Left to itself the bar would take the same few letters from
// every panel, and a date would read "Erstellt am: …".
void Statusbreiten_teilen(QStatusBar *leiste, const QList<Statusfeld *> &felder);
