#include "platform/Bildschirmeinpassung.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// Set on a window this code has moved or shrunk.
constexpr const char *Geschoben = "qm_bildschirm_geschoben";

qint64 Flaeche(const QRect &r)
{
    return r.isValid() ? qint64(r.width()) * r.height() : 0;
}

// Fits its window to the screen each time the window is shown.
class Einpasser : public QObject
{
public:
    explicit Einpasser(QWidget *fenster) : QObject(fenster)
    {
        setObjectName(QStringLiteral("Bildschirmeinpassung"));
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (obj != parent())
            return false;
        auto *fenster = static_cast<QWidget *>(obj);
        // A window manager frames a window some time after it is mapped,
        // often after the first turn of the event loop: the window that was
        // fitted without its frame then reaches past the screen by the
        // title bar and borders. The first move or resize that brings the
        // frame fits it once more, frame included.
        if (m_rahmenOffen && (ev->type() == QEvent::Move || ev->type() == QEvent::Resize)
            && Rahmen_bekannt(fenster)) {
            m_rahmenOffen = false;
            // Not while Qt is still handling the event that brought it.
            QTimer::singleShot(0, fenster, [fenster] {
                Bildschirm::einpassen(fenster);
                if (fenster->property(Geschoben).toBool())
                    Bildschirm::ganz_hinein(fenster);
            });
            return false;
        }
        if (ev->type() == QEvent::Show) {
            m_rahmenOffen = !Rahmen_bekannt(fenster);
            Bildschirm::einpassen(fenster);
            // Title bar and borders are known only once the window is on
            // the screen: then it is fitted once more, with them.
            // A window that had to be brought onto the screen goes wholly
            // inside it, frame included.
            QTimer::singleShot(0, fenster, [fenster] {
                const bool geschoben = fenster->property(Geschoben).toBool();
                Bildschirm::einpassen(fenster);
                if (geschoben)
                    Bildschirm::ganz_hinein(fenster);
            });
        }
        return false;
    }

private:
    static bool Rahmen_bekannt(const QWidget *fenster)
    {
        return fenster->frameGeometry() != fenster->geometry();
    }

    bool m_rahmenOffen = false;  // shown, but its frame not yet known
};

}  // namespace

namespace Bildschirm {

QRect eingepasst(const QRect &rahmen, const QRect &verfuegbar)
{
    if (!verfuegbar.isValid() || !rahmen.isValid())
        return rahmen;
    QRect r = rahmen;
    const bool zuGross = r.width() > verfuegbar.width() || r.height() > verfuegbar.height();
    r.setWidth(qMin(r.width(), verfuegbar.width()));
    r.setHeight(qMin(r.height(), verfuegbar.height()));
    const bool meistAusserhalb = 2 * Flaeche(r.intersected(verfuegbar)) < Flaeche(r);
    const bool titelZuHoch = r.top() < verfuegbar.top();
    if (!zuGross && !meistAusserhalb && !titelZuHoch)
        return r;
    const int links = qBound(verfuegbar.left(), r.left(), verfuegbar.right() - r.width() + 1);
    const int oben = qBound(verfuegbar.top(), r.top(), verfuegbar.bottom() - r.height() + 1);
    r.moveTo(links, oben);
    return r;
}

namespace {

// The free area of the screen the window mostly lies on (its own screen
// when it lies on none); invalid without a screen.
QRect Freie_Flaeche(const QWidget *fenster, const QRect &rahmen)
{
    QScreen *bildschirm = nullptr;
    qint64 meiste = 0;
    for (QScreen *s : QGuiApplication::screens()) {
        const qint64 f = Flaeche(s->geometry().intersected(rahmen));
        if (f > meiste) {
            meiste = f;
            bildschirm = s;
        }
    }
    if (!bildschirm)
        bildschirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    return bildschirm ? bildschirm->availableGeometry() : QRect();
}

bool Einpassbar(const QWidget *fenster)
{
    return fenster && fenster->isWindow()
           && !(fenster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void Rahmen_setzen(QWidget *fenster, const QRect &rahmen, const QRect &ziel)
{
    if (ziel == rahmen)
        return;
    // The frame (title bar, borders) stays as thick as it is.
    const QSize rand = rahmen.size() - fenster->geometry().size();
    fenster->resize(ziel.size() - rand);
    fenster->move(ziel.topLeft());
    fenster->setProperty(Geschoben, true);
}

}  // namespace

void einpassen(QWidget *fenster)
{
    if (!Einpassbar(fenster))
        return;
    const QRect rahmen = fenster->frameGeometry();
    Rahmen_setzen(fenster, rahmen, eingepasst(rahmen, Freie_Flaeche(fenster, rahmen)));
}

void ganz_hinein(QWidget *fenster)
{
    if (!Einpassbar(fenster))
        return;
    const QRect rahmen = fenster->frameGeometry();
    const QRect frei = Freie_Flaeche(fenster, rahmen);
    if (!frei.isValid())
        return;
    QRect ziel = eingepasst(rahmen, frei);
    ziel.moveTo(qBound(frei.left(), ziel.left(), frei.right() - ziel.width() + 1),
                qBound(frei.top(), ziel.top(), frei.bottom() - ziel.height() + 1));
    Rahmen_setzen(fenster, rahmen, ziel);
}

void beim_Zeigen_einpassen(QWidget *fenster)
{
    if (!fenster || fenster->findChild<QObject *>(QStringLiteral("Bildschirmeinpassung"),
                                                  Qt::FindDirectChildrenOnly))
        return;
    new Einpasser(fenster);
}

}  // namespace Bildschirm
