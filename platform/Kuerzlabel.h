#pragma once
#include <QLabel>

// A label whose text, when it does not fit, is shortened with "…" at a
// letter (at its end or in its middle) instead of being cut through one.
// text() stays the whole text.
class Kuerzlabel : public QLabel
{
public:
    explicit Kuerzlabel(Qt::TextElideMode art, QWidget *parent = nullptr);

    // What the label shows at its present width.
    virtual QString gezeigt() const;
    bool gekuerzt() const { return gezeigt() != text(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    // Where the text goes: inside frame, margin and indent, as a label
    // lays it out.
    QRect Textflaeche() const;

private:
    Qt::TextElideMode m_art;
};
