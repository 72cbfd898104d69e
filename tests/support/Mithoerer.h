#pragma once
#include "platform/Ansage.h"

#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>
#include <QtTest/qtestaccessible.h>

// Qt's recorder of accessibility events, fed with what the program
// announces, and beside it what a screen reader read for each event at the
// time. Qt itself hands no event on while no screen reader bridge runs (so
// never under the offscreen platform); the program's own announcements
// reach the recorder all the same. Cleared on creation, detached when gone.
class Mithoerer
{
public:
    Mithoerer()
    {
        QTestAccessibility::initialize();
        // The recorder's handler is the one installed now.
        m_aufnahme = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(m_aufnahme);
        Ansage::Hoerer_setzen([this](QAccessibleEvent *e) {
            m_aufnahme(e);
            QAccessibleInterface *i = e->accessibleInterface();
            m_gehoert.append({e->object(), e->type(), i ? i->text(QAccessible::Name) : QString(),
                              i ? i->text(QAccessible::Description) : QString()});
        });
        QTestAccessibility::clearEvents();
    }
    ~Mithoerer()
    {
        Ansage::Hoerer_setzen({});
        QTestAccessibility::clearEvents();
    }
    Mithoerer(const Mithoerer &) = delete;
    Mithoerer &operator=(const Mithoerer &) = delete;

    // The recorder's handler: what passes it is recorded.
    QAccessible::UpdateHandler aufnahme() const { return m_aufnahme; }

    // What a screen reader read, at the time, for each event of the type
    // about the object (or one of its children), oldest first.
    QList<QString> namen(QObject *o, QAccessible::Event typ) const
    {
        QList<QString> r;
        for (const Gehoert &g : m_gehoert)
            if (g.objekt == o && g.typ == typ)
                r << g.name;
        return r;
    }
    // What was announced through the controls of the window (Ansage::sagen),
    // oldest first.
    QList<QString> gesagt(QWidget *fenster) const
    {
        QList<QString> r;
        for (const Gehoert &g : m_gehoert) {
            auto *w = qobject_cast<QWidget *>(g.objekt);
            if (g.typ == QAccessible::DescriptionChanged && w && w->window() == fenster)
                r << g.beschreibung;
        }
        return r;
    }
    void vergessen()
    {
        m_gehoert.clear();
        QTestAccessibility::clearEvents();
    }

private:
    struct Gehoert
    {
        QObject *objekt;
        QAccessible::Event typ;
        QString name;
        QString beschreibung;
    };
    QAccessible::UpdateHandler m_aufnahme = nullptr;
    QList<Gehoert> m_gehoert;
};

// For as long as it lives, each move of the keyboard focus is reported as Qt
// reports it while a screen reader runs (never on the offscreen screen): a
// focus event for the widget that got it, to the handler installed at that
// moment, where the program may hold it back.
class Fokuswechsel_melden
{
public:
    Fokuswechsel_melden()
    {
        m_verbindung = QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *neu) {
            if (!neu)
                return;
            const QAccessible::UpdateHandler h = QAccessible::installUpdateHandler(nullptr);
            QAccessible::installUpdateHandler(h);
            if (!h)
                return;
            QAccessibleEvent e(neu, QAccessible::Focus);
            h(&e);
        });
    }
    ~Fokuswechsel_melden() { QObject::disconnect(m_verbindung); }
    Fokuswechsel_melden(const Fokuswechsel_melden &) = delete;
    Fokuswechsel_melden &operator=(const Fokuswechsel_melden &) = delete;

    // The widgets of the window that focus events were recorded for, oldest
    // first.
    static QList<QWidget *> gemeldet(QWidget *fenster)
    {
        QList<QWidget *> r;
        for (const QAccessibleEvent *e : QTestAccessibility::events()) {
            auto *w = qobject_cast<QWidget *>(e->object());
            if (e->type() == QAccessible::Focus && w && w->window() == fenster)
                r << w;
        }
        return r;
    }

private:
    QMetaObject::Connection m_verbindung;
};
