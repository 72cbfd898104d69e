#include "dialogs/Dialoghilfen.h"
#include "platform/Ansage.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>

int Modal_ueber_Aufrufer(QDialog *dialog)
{
    QWidget *eltern = QApplication::activeModalWidget();
    if (!eltern)
        eltern = QApplication::activeWindow();
    if (eltern == dialog)
        eltern = nullptr;
    if (eltern && eltern->windowHandle()) {
        dialog->winId();
        if (QWindow *fenster = dialog->windowHandle())
            fenster->setTransientParent(eltern->windowHandle());
    }
    const int ergebnis = dialog->exec();
    if (QWindow *fenster = dialog->windowHandle())
        fenster->setTransientParent(nullptr);
    return ergebnis;
}

Knopfsperre::Knopfsperre(QPushButton *knopf) : m_knopf(knopf), m_fenster(knopf->window())
{
    Ansage::Fokus_halten still(m_fenster);
    knopf->setEnabled(false);
    m_fenster->setEnabled(false);
}

Knopfsperre::~Knopfsperre()
{
    if (m_fenster)
        m_fenster->setEnabled(true);
    if (m_knopf) {
        m_knopf->setEnabled(true);
        m_knopf->setFocus();
    }
}

namespace {
class Seitenwechsel : public QObject
{
public:
    explicit Seitenwechsel(QTabWidget *reiter) : QObject(reiter), m_reiter(reiter) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only the keys that reach the tab widget from a control of its
        // page: the tab bar keeps the focus when it turns the page itself.
        if (o != m_reiter || e->type() != QEvent::KeyPress
            || !(static_cast<QKeyEvent *>(e)->modifiers() & Qt::ControlModifier))
            return false;
        QWidget *vorher = QApplication::focusWidget();
        const int seite = m_reiter->currentIndex();
        {
            Ansage::Fokus_halten still(m_reiter->window());
            static_cast<QObject *>(m_reiter)->event(e);
        }
        QWidget *jetzt = QApplication::focusWidget();
        if (m_reiter->currentIndex() != seite && jetzt && jetzt != vorher) {
            QAccessibleEvent fokus(jetzt, QAccessible::Focus);
            Ansage::melden(&fokus);
        }
        // Whether the key was taken decides whether it goes on to the
        // widget's parents.
        return true;
    }

private:
    QTabWidget *m_reiter;
};
}  // namespace

void Seitenwechsel_ohne_Umweg(QTabWidget *reiter)
{
    reiter->installEventFilter(new Seitenwechsel(reiter));
}

QLabel *Beschriftung(const QString &text, const QString &name, QWidget *eltern)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

QPushButton *Knopf(const QString &text, const QString &name, const QString &zugang, QWidget *eltern)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAccessibleName(zugang);
    b->setAutoDefault(false);
    return b;
}

Wertlabel::Wertlabel(const QString &beschriftung, QWidget *eltern)
    : QLabel(eltern), m_beschriftung(beschriftung)
{
    setTextFormat(Qt::PlainText);
    // Asks for the room a short value needs (sizeHint), so a dialog opens
    // wide enough to show one whole, but may be shortened down to its
    // minimum.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(beschriftung.trimmed());
}

void Wertlabel::Wert_setzen(const QString &wert)
{
    setText(wert);
    setAccessibleName(m_beschriftung.isEmpty() ? wert : m_beschriftung + wert);
    Tipp_anpassen();
    update();
}

void Wertlabel::Tipp_setzen(const QString &tipp)
{
    m_tipp = tipp;
    Tipp_anpassen();
}

bool Wertlabel::gekuerzt() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize Wertlabel::sizeHint() const
{
    // As wide as a short value: a long one is shortened, not given room.
    const QSize s = QLabel::sizeHint();
    return {std::min(s.width(), fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24), s.height()};
}

QSize Wertlabel::minimumSizeHint() const
{
    const QSize s = QLabel::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("x…x")) + frameWidth() * 2, s.height()};
}

void Wertlabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString t = fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width());
    style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), t, foregroundRole());
}

void Wertlabel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    Tipp_anpassen();
}

void Wertlabel::Tipp_anpassen()
{
    setToolTip(gekuerzt() ? text() : m_tipp);
}
