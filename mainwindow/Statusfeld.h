#pragma once
#include <QLabel>

// A panel of the status bar. Its text is shown whole when it fits and
// otherwise ends in "…" at a letter, never cut through one; text() stays
// the whole text (so do the accessible name and tool tip the window gives
// it). It can be squeezed as narrow as the window needs.
class Statusfeld : public QLabel
{
public:
    explicit Statusfeld(QWidget *parent = nullptr);

    // What the panel shows at its present width.
    QString gezeigt() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // Where the text goes: inside frame, margin and indent, as a label
    // lays it out.
    QRect Textflaeche() const;
};
