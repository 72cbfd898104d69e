#pragma once
#include "platform/Kuerzlabel.h"

#include <QString>

// A label that shows a value (a folder, a path): it never widens its dialog,
// a text too long for it is shortened with "…" in the middle, and the whole
// text is in its tooltip (while shortened) and its accessible name, so a
// screen reader reads the value, after the caption it stands under.
class Wertlabel : public Kuerzlabel
{
public:
    Wertlabel(const QString &beschriftung, QWidget *eltern);
    void Wert_setzen(const QString &wert);
    // The tooltip shown while the whole value fits.
    void Tipp_setzen(const QString &tipp);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void Tipp_anpassen();
    QString m_beschriftung;
    QString m_tipp;
};
