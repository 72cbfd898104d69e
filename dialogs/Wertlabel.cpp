#include "dialogs/Wertlabel.h"

#include <algorithm>

Wertlabel::Wertlabel(const QString &beschriftung, QWidget *eltern)
    : Kuerzlabel(Qt::ElideMiddle, eltern), m_beschriftung(beschriftung)
{
    // Asks for the room a short value needs (sizeHint), so a dialog opens
    // wide enough to show one whole, but may be shortened down to its
    // minimum.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(beschriftung.trimmed());
}

void Wertlabel::Wert_setzen(const QString &wert)
{
    setText(wert);
    setAccessibleName(m_beschriftung.isEmpty() ? wert : m_beschriftung + wert);
    Tipp_anpassen();
    update();
}

void Wertlabel::Tipp_setzen(const QString &tipp)
{
    m_tipp = tipp;
    Tipp_anpassen();
}

QSize Wertlabel::sizeHint() const
{
    // As wide as a short value: a long one is shortened, not given room.
    const QSize s = QLabel::sizeHint();
    return {std::min(s.width(), fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24), s.height()};
}

QSize Wertlabel::minimumSizeHint() const
{
    const QSize s = QLabel::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("x…x")) + frameWidth() * 2, s.height()};
}

void Wertlabel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    Tipp_anpassen();
}

void Wertlabel::Tipp_anpassen()
{
    setToolTip(gekuerzt() ? text() : m_tipp);
}
