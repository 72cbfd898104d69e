#pragma once
#include <QList>

class QStatusBar;
class QWidget;

// Shares the status bar's width among its panels. While not every panel's
// whole text fits, the widest panels give up room first and share what is
// left evenly: a short text (the number of entries, a date) stays whole
// and a long one (the information) is shortened. Left to itself the bar
// would take the same few letters from every panel.
void Statusbreiten_teilen(QStatusBar *leiste, const QList<QWidget *> &felder);
