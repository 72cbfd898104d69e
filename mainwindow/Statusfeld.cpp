#include "mainwindow/Statusfeld.h"

#include <QPainter>
#include <QStyle>

Statusfeld::Statusfeld(QWidget *parent) : QLabel(parent)
{
    // Texts come from the records: "<b>" in an information is text.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QRect Statusfeld::Textflaeche() const
{
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int einzug = indent();
    if (einzug < 0 && frameWidth())
        einzug = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (einzug > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + einzug);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - einzug);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + einzug);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - einzug);
    }
    return r;
}

QString Statusfeld::gezeigt() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, Textflaeche().width()));
}

QSize Statusfeld::minimumSizeHint() const
{
    // Room for "…" alone; the status bar gives what it can spare.
    const QSize voll = QLabel::minimumSizeHint();
    const int rand = contentsRect().isValid() ? width() - Textflaeche().width() : 0;
    return {qMin(voll.width(), fontMetrics().horizontalAdvance(QChar(0x2026)) + qMax(0, rand)),
            voll.height()};
}

void Statusfeld::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&p, Textflaeche(), int(a) | Qt::TextForceLeftToRight, palette(), isEnabled(),
                          gezeigt(), foregroundRole());
}
