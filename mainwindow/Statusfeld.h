#pragma once
#include "platform/Kuerzlabel.h"

// A panel of the status bar. Its text is shown whole when it fits and
// otherwise ends in "…" (the accessible name and tool tip the window gives
// it keep the whole text). It can be squeezed as narrow as the window needs.
class Statusfeld : public Kuerzlabel
{
public:
    explicit Statusfeld(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
};
