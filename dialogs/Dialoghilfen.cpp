/*
 * Dialog helpers: a modal dialog is tied to the window that opened it, a busy button disables its
 * whole window for the guard's lifetime, and a tab widget's Ctrl page changes announce the control
 * that takes focus; labels and buttons get object and accessible names.
 */
#include "dialogs/Dialoghilfen.h"
#include "core/Bildliste.h"
#include "core/Sammlung.h"
#include "platform/Ansage.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>


int Modal_ueber_Aufrufer(QDialog *dialog)
{
    // The parent is the modal widget on top, else the active window, and never the dialog itself.
    QWidget *eltern = QApplication::activeModalWidget();
    if (!eltern)
        eltern = QApplication::activeWindow();
    if (eltern == dialog)
        eltern = nullptr;
    if (eltern && eltern->windowHandle()) {
        // winId() creates the native window, so windowHandle() is not null before exec() shows it.
        dialog->winId();
        if (QWindow *fenster = dialog->windowHandle())
            fenster->setTransientParent(eltern->windowHandle());
    }
    const int ergebnis = dialog->exec();
    // The link is undone so a later exec() picks its parent anew.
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
        // Focus returns to the button only after it and its window are enabled again, since a
        // disabled widget cannot take focus.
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
            // The event goes to the tab widget directly, past this filter, so the widget turns the
            // page itself; comparing the focus before and after shows whether a control moved in.
            static_cast<QObject *>(m_reiter)->event(e);
        }
        QWidget *jetzt = QApplication::focusWidget();
        // Announced only when the page changed and another widget now has focus.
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
    // The filter is a child of the tab widget and is deleted with it.
    reiter->installEventFilter(new Seitenwechsel(reiter));
}

void Symbolbild_setzen(QLabel *bild, int nummer, const QString &zweck)
{
    const Bildliste &liste = Sammlung().ILSymbole;
    const QIcon icon = liste.bild(nummer);
    // A null icon clears the picture rather than showing a stale one.
    bild->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32, 32));
    // Images 1 to 3 are drawn by the program: their keys name no file.
    const QString name = icon.isNull() ? QStringLiteral("kein Symbol")
                         : nummer <= 3 ? QStringLiteral("Standardsymbol")
                                       : liste.schluessel(nummer);
    bild->setAccessibleName(name);
    bild->setAccessibleDescription(zweck);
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
    // Without auto-default the button does not become the dialog's default button when it takes
    // focus.
    b->setAutoDefault(false);
    return b;
}

