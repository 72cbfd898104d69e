#include "mainwindow/Statusfeld.h"

Statusfeld::Statusfeld(QWidget *parent) : Kuerzlabel(Qt::ElideRight, parent) {}

QString Statusfeld::Wert() const
{
    const QString t = text();
    const qsizetype nach = t.indexOf(QStringLiteral(": "));
    return nach < 0 ? t.trimmed() : t.mid(nach + 2).trimmed();
}

int Statusfeld::Wertbreite() const
{
    // The whole width less what the caption and the blanks take.
    const QFontMetrics fm = fontMetrics();
    return sizeHint().width() - (fm.horizontalAdvance(text()) - fm.horizontalAdvance(Wert()));
}

QString Statusfeld::gezeigt() const
{
    const QString ganz = Kuerzlabel::gezeigt();
    if (!m_wertBehalten || ganz == text())
        return ganz;
    return fontMetrics().elidedText(Wert(), Qt::ElideRight, qMax(0, Textflaeche().width()));
}

QSize Statusfeld::minimumSizeHint() const
{
    // Room for "…" alone; the status bar gives what it can spare.
    const QSize voll = QLabel::minimumSizeHint();
    const int rand = contentsRect().isValid() ? width() - Textflaeche().width() : 0;
    return {qMin(voll.width(), fontMetrics().horizontalAdvance(QChar(0x2026)) + qMax(0, rand)),
            voll.height()};
}
