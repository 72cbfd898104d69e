/*
 * Shows the program's artwork, with its version and a homepage link, in a frameless modal window
 * that is either a start screen or an about window. The artwork is painted once into a pixmap on a
 * label, and the version label and the link button sit on that label as children. Zeigen must be
 * used to open it: Form_Load resets the state, fits the window to the picture, and, for the start
 * screen, starts a 500 ms single-shot timer that loads the icons, refreshes the main window and
 * accepts. Clicks and closing keys end only the about window, while closeEvent and reject keep the
 * start screen open until m_fertig is set.
 */
#include "dialogs/frmINFO.h"

#include "core/Sammlung.h"
#include "mainwindow/frmmain.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

QPixmap Kunstwerk()
{
    // The link button and the version label are laid over this fixed 404×331 picture, so text
    // moved here means moving their geometries too. The link text at y 286 lies inside the
    // button's rectangle, 284 to 312.
    QPixmap bild(404, 331);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, 0, 331);
    verlauf.setColorAt(0.0, QColor(60, 40, 190));
    verlauf.setColorAt(1.0, QColor(60, 150, 190));
    p.fillRect(bild.rect(), verlauf);

    // A stylised folder with a link chain on it.
    QPainterPath ordner;
    ordner.moveTo(122, 92);
    ordner.lineTo(180, 92);
    ordner.lineTo(196, 108);
    ordner.lineTo(282, 108);
    ordner.lineTo(282, 196);
    ordner.lineTo(122, 196);
    ordner.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 20), 2));
    p.setBrush(QColor(250, 205, 80));
    p.drawPath(ordner);
    p.setPen(QPen(QColor(40, 80, 170), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(158, 136, 48, 26), 13, 13);
    p.drawRoundedRect(QRectF(196, 136, 48, 26), 13, 13);

    p.setPen(Qt::white);
    QFont titel(QStringLiteral("DejaVu Sans"));
    titel.setPixelSize(38);
    titel.setBold(true);
    p.setFont(titel);
    p.drawText(QRect(0, 18, 404, 60), Qt::AlignCenter, QStringLiteral("Quellmark"));
    QFont klein(QStringLiteral("DejaVu Sans"));
    klein.setPixelSize(14);
    p.setFont(klein);
    p.drawText(QRect(0, 210, 404, 24), Qt::AlignCenter,
               QStringLiteral("Ihre Links, in Ordnern gesammelt"));
    klein.setUnderline(true);
    p.setFont(klein);
    p.drawText(QRect(0, 286, 404, 24), Qt::AlignCenter, frmINFO::Homepage());
    return bild;
}

// The homepage link over the artwork, which draws its text: a button that
// shows nothing but its focus, so the keyboard and a screen reader reach it.
class Verweis : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Without focus nothing is drawn, and the link text painted into the artwork shows
        // through.
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Space is the button's own key; Return and Enter open a link too.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
};

// The press and release handlers both use this test, so the set of pressed keys stays consistent.
bool Schliesstaste(int taste)
{
    return taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Escape;
}

}  // namespace

frmINFO::frmINFO(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmINFO"));
    setWindowTitle(QStringLiteral("Quellmark"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Quellmark"));
    Picture1->setPixmap(Kunstwerk());
    // A mouse release anywhere on the picture reaches Picture1_Click through eventFilter.
    Picture1->installEventFilter(this);

    lblVersion = new QLabel(Picture1);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSize(12);
    lblVersion->setFont(f);
    QPalette pal = lblVersion->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    lblVersion->setPalette(pal);
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setGeometry(0, 244, 404, 28);
    // A click on the version text falls through to the picture, so it closes the about window like
    // any other click.
    lblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *verweis = new Verweis(Picture1);
    Image1 = verweis;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Homepage öffnen"));
    Image1->setAccessibleDescription(Homepage());
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setGeometry(92, 284, 220, 28);
    Image1->setFocusPolicy(Qt::StrongFocus);
    // This fires for a mouse click, for Space, and for Return or Enter through Verweis.
    connect(verweis, &QAbstractButton::clicked, this, [this] { Image1_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    setFocusPolicy(Qt::StrongFocus);
}

QString frmINFO::Versionstext(int major, int minor, int revision)
{
    // Minor and revision are joined with no separator: 2, 0, 15 gives "2.015".
    return QStringLiteral("%1.%2%3").arg(major).arg(minor).arg(revision);
}

QString frmINFO::Homepage()
{
    return QStringLiteral("https://quellmark.example.org/");
}

void frmINFO::Form_Load()
{
    m_fertig = false;
    m_laedt = false;
    Picture1->move(0, 0);
    Picture1->resize(Picture1->pixmap().size());
    setFixedSize(Picture1->size());
    lblVersion->setText(Versionstext(QM_VERSION_MAJOR, QM_VERSION_MINOR, QM_VERSION_PATCH));
    // Closing keys recorded in an earlier showing must not count now.
    m_gedrueckt.clear();
    // The window itself has the focus, not the link: Return closes it.
    setFocus(Qt::OtherFocusReason);
    // Only the start screen loads; the about window waits for the user.
    if (!Info)
        Timer1->start();
}

int frmINFO::Zeigen()
{
    Form_Load();
    return exec();
}

void frmINFO::Timer1_Timer()
{
    Timer1->stop();
    // laedt() reports true while the icons load and the main window refreshes.
    m_laedt = true;
    Symbole_laden(false);
    if (frmmain *f = frmmain::Instanz())
        f->Aktualisieren();
    m_laedt = false;
    // m_fertig is set before done, so the guards in closeEvent and reject no longer hold the
    // window.
    m_fertig = true;
    done(QDialog::Accepted);
}

void frmINFO::Picture1_Click()
{
    // On the start screen, clicks and closing keys do nothing.
    if (Info) {
        m_fertig = true;
        done(QDialog::Accepted);
    }
}

void frmINFO::Image1_Click()
{
    if (frmmain *f = frmmain::Instanz())
        f->Url_öffnen(Homepage(), QStringLiteral("mit Std. Br. in neuen F. öffnen"));
}

bool frmINFO::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::MouseButtonRelease) {
        if (obj == Picture1) {
            Picture1_Click();
            // Returning true consumes the release.
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void frmINFO::mouseReleaseEvent(QMouseEvent *e)
{
    Picture1_Click();
    // This covers releases on the dialog outside the picture.
    QDialog::mouseReleaseEvent(e);
}

void frmINFO::keyPressEvent(QKeyEvent *e)
{
    // Enter and Esc act when released (QDialog would close on the press),
    // and only when pressed here: the Return that chose the menu entry is
    // still down when the window opens, and a held key repeats its press.
    if (Schliesstaste(e->key())) {
        // Only a fresh press is recorded. A repeat of a held key is not.
        if (!e->isAutoRepeat())
            m_gedrueckt.insert(e->key());
        // Accepting the press keeps QDialog from closing on it.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmINFO::keyReleaseEvent(QKeyEvent *e)
{
    // remove succeeds only for a key pressed while the window was open. A Return already held when
    // the window opened finds no entry, so its release closes nothing.
    if (Schliesstaste(e->key()) && !e->isAutoRepeat() && m_gedrueckt.remove(e->key()))
        Picture1_Click();
    QDialog::keyReleaseEvent(e);
}

void frmINFO::closeEvent(QCloseEvent *e)
{
    // The start screen closes only when loading is over.
    if (!Info && !m_fertig) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmINFO::reject()
{
    // Other paths to reject, such as Esc not caught by keyPressEvent, are ignored on the start
    // screen until loading ends.
    if (Info || m_fertig)
        QDialog::reject();
}
