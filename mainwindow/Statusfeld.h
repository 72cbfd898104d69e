#pragma once
#include "platform/Kuerzlabel.h"

// A panel of the status bar. Its text is shown whole when it fits and
// otherwise ends in "…" (the accessible name and tool tip the window gives
// it keep the whole text). It can be squeezed as narrow as the window needs.
class Statusfeld : public Kuerzlabel
{
public:
    explicit Statusfeld(QWidget *parent = nullptr);

    // A panel of a caption and a value ("Erstellt am: 24.12.1999"), the
    // only place that shows that value: short of room it shows the value
    // alone rather than the caption, and the status bar keeps room for the
    // value before it gives any to panels of free text.
    void Wert_behalten(bool ja) { m_wertBehalten = ja; }
    bool behaelt_Wert() const { return m_wertBehalten; }
    // The value: the text after the caption's ": ", without blanks around it.
    QString Wert() const;
    // How wide the panel is with its value alone.
    int Wertbreite() const;

    QString gezeigt() const override;
    QSize minimumSizeHint() const override;

private:
    bool m_wertBehalten = false;
};
