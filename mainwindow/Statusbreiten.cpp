#include "mainwindow/Statusbreiten.h"

#include "mainwindow/Breitenanteil.h"
#include "mainwindow/Statusfeld.h"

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
    Statusbreiten(QStatusBar *leiste, const QList<Statusfeld *> &felder) : QObject(leiste), m_leiste(leiste)
    {
        for (Statusfeld *w : felder)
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
        Statusfeld *w;
        int ganz;        // the width of its whole text
        int wert;        // with its value alone (a panel of free text: its least)
        int mindestens;  // the least it keeps
    };

    // What a panel asks for at each step of giving way: 0 only the free
    // text gives up room, 1 the free text is at its least and the values
    // lose their captions, 2 every panel may shrink to its least.
    static Breitenwunsch Wunsch(const Feld &f, int stufe)
    {
        if (!f.w->behaelt_Wert())
            return stufe == 0 ? Breitenwunsch{f.ganz, f.mindestens} : Breitenwunsch{f.mindestens, f.mindestens};
        return {f.ganz, stufe == 0 ? f.ganz : stufe == 1 ? f.wert : f.mindestens};
    }

    void teilen()
    {
        QLayout *l = m_leiste->layout();
        if (!l)
            return;
        std::vector<Feld> felder;
        int belegt = 0;  // what the panels ask for now, with their present caps
        for (Statusfeld *w : std::as_const(m_felder)) {
            if (!w || w->isHidden())
                continue;
            const int ganz = w->sizeHint().width();
            const int mindestens = qMin(qMax(w->minimumSizeHint().width(), w->minimumWidth()), ganz);
            const int wert = w->behaelt_Wert() ? qBound(mindestens, w->Wertbreite(), ganz) : mindestens;
            felder.push_back({w, ganz, wert, mindestens});
            belegt += qMin(ganz, w->maximumWidth());
        }
        // The bar's width less what its layout needs besides the panels
        // (margins, spacing, the size grip).
        const int frei = m_leiste->width() - (l->sizeHint().width() - belegt);
        // The first step at which the least of every panel fits.
        std::vector<Breitenwunsch> wuensche;
        for (int stufe = 0; stufe <= 2; ++stufe) {
            wuensche.clear();
            int wenigstens = 0;
            for (const Feld &f : felder) {
                wuensche.push_back(Wunsch(f, stufe));
                wenigstens += wuensche.back().mindestens;
            }
            if (wenigstens <= frei)
                break;
        }
        const int anteil = Gemeinsamer_Anteil(wuensche, frei);
        for (size_t i = 0; i < felder.size(); ++i) {
            const Feld &f = felder[i];
            const int breite = qBound(wuensche[i].mindestens, anteil, wuensche[i].ganz);
            const int grenze = breite >= f.ganz ? QWIDGETSIZE_MAX : breite;
            if (f.w->maximumWidth() != grenze)
                f.w->setMaximumWidth(grenze);
        }
    }

    QStatusBar *m_leiste;
    QList<QPointer<Statusfeld>> m_felder;
};

}  // namespace

void Statusbreiten_teilen(QStatusBar *leiste, const QList<Statusfeld *> &felder)
{
    if (leiste)
        new Statusbreiten(leiste, felder);
}
