#include "mainwindow/Statusbreiten.h"

#include "mainwindow/Breitenanteil.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

#include <vector>

namespace {

class Statusbreiten : public QObject
{
public:
    Statusbreiten(QStatusBar *leiste, const QList<QWidget *> &felder) : QObject(leiste), m_leiste(leiste)
    {
        for (QWidget *w : felder)
            m_felder.append(w);
        leiste->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // A panel's new text or its showing or hiding asks the bar for a
        // new layout; so does a new width of the bar.
        if (obj == m_leiste && (ev->type() == QEvent::Resize || ev->type() == QEvent::LayoutRequest))
            teilen();
        return false;
    }

private:
    struct Feld
    {
        QWidget *w;
        int ganz;        // the width of its whole text
        int mindestens;  // the least it keeps
    };

    void teilen()
    {
        QLayout *l = m_leiste->layout();
        if (!l)
            return;
        std::vector<Feld> felder;
        int belegt = 0;  // what the panels ask for now, with their present caps
        for (QWidget *w : std::as_const(m_felder)) {
            if (!w || w->isHidden())
                continue;
            const int ganz = w->sizeHint().width();
            const int mindestens = qMax(w->minimumSizeHint().width(), w->minimumWidth());
            felder.push_back({w, ganz, qMin(mindestens, ganz)});
            belegt += qMin(ganz, w->maximumWidth());
        }
        // The bar's width less what its layout needs besides the panels
        // (margins, spacing, the size grip).
        const int frei = m_leiste->width() - (l->sizeHint().width() - belegt);
        std::vector<Breitenwunsch> wuensche;
        int alles = 0;
        for (const Feld &f : felder) {
            wuensche.push_back({f.ganz, f.mindestens});
            alles = qMax(alles, f.ganz);
        }
        const int anteil = Gemeinsamer_Anteil(wuensche, frei);
        for (const Feld &f : felder) {
            const int grenze = anteil >= alles || anteil >= f.ganz ? QWIDGETSIZE_MAX
                                                                   : qBound(f.mindestens, anteil, f.ganz);
            if (f.w->maximumWidth() != grenze)
                f.w->setMaximumWidth(grenze);
        }
    }

    QStatusBar *m_leiste;
    QList<QPointer<QWidget>> m_felder;
};

}  // namespace

void Statusbreiten_teilen(QStatusBar *leiste, const QList<QWidget *> &felder)
{
    if (leiste)
        new Statusbreiten(leiste, felder);
}
