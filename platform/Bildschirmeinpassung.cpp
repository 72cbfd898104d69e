#include "platform/Bildschirmeinpassung.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMargins>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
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
        // Being brought wholly onto the screen belongs to one showing: when
        // the window comes back (opened again, restored from minimised), a
        // place the user has since chosen stays as the rules allow it.
        if (ev->type() == QEvent::Hide)
            fenster->setProperty(Geschoben, false);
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
            Bildschirm::Groesse_nach_Inhalt(fenster);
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
        return !Bildschirm::Rahmenraender(fenster).isNull();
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
    return hineingeschoben(r, verfuegbar);
}

QRect hineingeschoben(const QRect &rahmen, const QRect &verfuegbar)
{
    QRect r = rahmen;
    r.moveTo(qBound(verfuegbar.left(), r.left(), qMax(verfuegbar.left(), verfuegbar.right() - r.width() + 1)),
             qBound(verfuegbar.top(), r.top(), qMax(verfuegbar.top(), verfuegbar.bottom() - r.height() + 1)));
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

// The name of the scroll area a window's contents went into.
constexpr const char *Rollflaeche = "Bildschirmrollflaeche";

// A window whose contents need more room than the screen has (large fonts,
// a high scale factor on a small screen) cannot shrink to it: its contents
// go into a scroll area, so the window fits and every control, its buttons
// at the bottom too, can still be scrolled to. Main windows lay out their
// panes themselves, and message boxes size themselves to the screen and
// build their layout anew on each change: both are left as they are.
void Inhalt_rollbar_machen(QWidget *fenster, const QSize &frei)
{
    QLayout *inhalt = fenster->layout();
    if (!inhalt || qobject_cast<QMainWindow *>(fenster) || fenster->inherits("QMessageBox")
        || fenster->findChild<QScrollArea *>(QString::fromLatin1(Rollflaeche), Qt::FindDirectChildrenOnly))
        return;
    // What the contents need as they are now, not as the layout last
    // worked it out (a text or font changed since is in it).
    inhalt->activate();
    const QSize mindestens = fenster->minimumSize().expandedTo(fenster->minimumSizeHint());
    if (mindestens.width() <= frei.width() && mindestens.height() <= frei.height())
        return;
    auto *flaeche = new QScrollArea(fenster);
    flaeche->setObjectName(QString::fromLatin1(Rollflaeche));
    // Only a frame for the controls: Tab goes from control to control (the
    // area scrolls to each), never to the area itself, which has nothing
    // to do with keys and would be a nameless stop for a screen reader.
    flaeche->setFocusPolicy(Qt::NoFocus);
    flaeche->setAccessibleName(QStringLiteral("Fensterinhalt"));
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    auto *innen = new QWidget(flaeche);
    // Takes the layout with every control in it over from the window.
    innen->setLayout(inhalt);
    flaeche->setWidget(innen);
    fenster->setMinimumSize(0, 0);
    auto *neu = new QVBoxLayout(fenster);
    neu->setContentsMargins(0, 0, 0, 0);
    neu->addWidget(flaeche);
    // Room for the scroll bar beside the controls, where the screen has it,
    // so a window only too high does not scroll sideways as well.
    const int leiste = flaeche->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, flaeche);
    fenster->resize(fenster->width() + leiste, fenster->height());
}

void Rahmen_setzen(QWidget *fenster, const QRect &rahmen, const QSize &rand, const QRect &ziel)
{
    if (ziel == rahmen)
        return;
    // The frame (title bar, borders) stays as thick as it is.
    if (ziel.size() != rahmen.size())
        fenster->resize(ziel.size() - rand);
    fenster->move(ziel.topLeft());
    fenster->setProperty(Geschoben, true);
}

// Fits the window into the free area of its screen; ganz: wholly inside,
// frame included, wherever it lies.
void anpassen(QWidget *fenster, bool ganz)
{
    if (!Einpassbar(fenster))
        return;
    const QRect frei = Freie_Flaeche(fenster, fenster->geometry());
    if (!frei.isValid())
        return;
    const QMargins rand = Rahmenraender(fenster);
    const QSize randgroesse(rand.left() + rand.right(), rand.top() + rand.bottom());
    Inhalt_rollbar_machen(fenster, frei.size() - randgroesse);
    const QRect rahmen = fenster->geometry().marginsAdded(rand);
    const QRect ziel = eingepasst(rahmen, frei);
    Rahmen_setzen(fenster, rahmen, randgroesse, ganz ? hineingeschoben(ziel, frei) : ziel);
}

}  // namespace

QMargins Rahmenraender(const QWidget *fenster)
{
    const QRect innen = fenster->geometry();
    const QRect aussen = fenster->frameGeometry();
    const QMargins rand(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                        aussen.bottom() - innen.bottom());
    const QRect frei = Freie_Flaeche(fenster, innen);
    if (rand.left() < 0 || rand.top() < 0 || rand.right() < 0 || rand.bottom() < 0 || !frei.isValid())
        return {};
    // While a window manager is still framing a window, Qt may measure a
    // frame that is not the final one yet (one the size of the screen
    // around a small window): fitted to that, the window would shrink to a
    // few scroll bars. Title bar and borders never take that much room.
    if (4 * (rand.left() + rand.right()) > frei.width() || 4 * (rand.top() + rand.bottom()) > frei.height())
        return {};
    return rand;
}

void Groesse_nach_Inhalt(QWidget *fenster)
{
    QLayout *inhalt = fenster ? fenster->layout() : nullptr;
    // Only a window that took the size of its contents (Qt's adjustSize,
    // which gives no window more than two thirds of the screen): one sized
    // by its program, a main window and a message box keep theirs, and so
    // does a layout whose height follows its width, which adjustSize
    // works out itself.
    if (!inhalt || !Einpassbar(fenster) || fenster->testAttribute(Qt::WA_Resized)
        || qobject_cast<QMainWindow *>(fenster) || fenster->inherits("QMessageBox") || inhalt->hasHeightForWidth())
        return;
    const QRect frei = Freie_Flaeche(fenster, fenster->geometry());
    if (!frei.isValid())
        return;
    inhalt->activate();
    const QMargins rand = Rahmenraender(fenster);
    const QSize raum = frei.size() - QSize(rand.left() + rand.right(), rand.top() + rand.bottom());
    const QSize groesse = fenster->sizeHint().boundedTo(raum).expandedTo(fenster->size());
    if (groesse == fenster->size())
        return;
    fenster->resize(groesse);
    // Still sized by its contents: shown again, it is sized anew.
    fenster->setAttribute(Qt::WA_Resized, false);
}

void einpassen(QWidget *fenster)
{
    anpassen(fenster, false);
}

void ganz_hinein(QWidget *fenster)
{
    anpassen(fenster, true);
}

void beim_Zeigen_einpassen(QWidget *fenster)
{
    if (!fenster || fenster->findChild<QObject *>(QStringLiteral("Bildschirmeinpassung"),
                                                  Qt::FindDirectChildrenOnly))
        return;
    new Einpasser(fenster);
}

namespace {

// Gives every top-level window its fitting the first time it is shown.
class Alle_Fenster : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::Show && obj->isWidgetType()) {
            auto *w = static_cast<QWidget *>(obj);
            const Qt::WindowType art = w->windowType();
            if (w->isWindow() && (art == Qt::Window || art == Qt::Dialog))
                beim_Zeigen_einpassen(w);
        }
        return false;
    }
};

}  // namespace

void alle_Fenster_einpassen()
{
    if (!qApp || qApp->findChild<QObject *>(QStringLiteral("Alle_Fenster_einpassen"), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new Alle_Fenster(qApp);
    filter->setObjectName(QStringLiteral("Alle_Fenster_einpassen"));
    qApp->installEventFilter(filter);
}

}  // namespace Bildschirm
