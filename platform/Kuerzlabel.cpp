/*
 * Draws a label's text shortened to the room it has: the text area is worked out the way a label
 * places its text, the shortened string is computed from that area's width, and painting draws
 * that string in place of the whole text.
 */
#include "platform/Kuerzlabel.h"

#include <QPainter>
#include <QStyle>

Kuerzlabel::Kuerzlabel(Qt::TextElideMode art, QWidget *parent) : QLabel(parent), m_art(art)
{
    // The texts come from records and paths: "<b>" in them is text.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QRect Kuerzlabel::Textflaeche() const
{
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int einzug = indent();
    // A negative indent with a frame means half the width of an "x", less the margin, as a plain
    // label does it: with margin 0 and an "x" 8 pixels wide, the indent is 4.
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

QString Kuerzlabel::gezeigt() const
{
    return fontMetrics().elidedText(text(), m_art, qMax(0, Textflaeche().width()));
}

void Kuerzlabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&p, Textflaeche(), int(a) | Qt::TextForceLeftToRight, palette(), isEnabled(),
                          gezeigt(), foregroundRole());
}
