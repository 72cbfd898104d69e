#include "mainwindow/Statusfeld.h"

Statusfeld::Statusfeld(QWidget *parent) : Kuerzlabel(Qt::ElideRight, parent) {}

QSize Statusfeld::minimumSizeHint() const
{
    // Room for "…" alone; the status bar gives what it can spare.
    const QSize voll = QLabel::minimumSizeHint();
    const int rand = contentsRect().isValid() ? width() - Textflaeche().width() : 0;
    return {qMin(voll.width(), fontMetrics().horizontalAdvance(QChar(0x2026)) + qMax(0, rand)),
            voll.height()};
}
