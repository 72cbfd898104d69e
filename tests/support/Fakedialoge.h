#pragma once
#include "core/Sammlung.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/frmmain.h"

#include <QList>
#include <QStringList>
#include <functional>

// Records what the main window asks of the dialogs, and answers the picker
// with what the test queued.
struct Aufrufe
{
    QStringList namen;
    QList<Linkvorgabe> vorgaben;
    QStringList zielordner;   // answers of the picker, taken from the front; none = cancel
    QStringList captions;     // captions the picker was opened with
    QStringList pfade;        // paths the results window was opened with
    // Runs while the folder search is "open" (where the focus is then).
    std::function<void()> beim_Ordner_suchen;
};

// The dialog factory of the window tests: the start screen loads the
// collection at once, every other window is only recorded.
//
// Header-only: only the main window and dialog tests link the main window.
class Fakedialoge : public Dialogfabrik
{
public:
    explicit Fakedialoge(Aufrufe *a) : m_a(a) {}
    void Startbildschirm() override
    {
        Symbole_laden(false);
        frmmain::Instanz()->Aktualisieren();
    }
    void Info() override { m_a->namen << QStringLiteral("Info"); }
    void Link_hinzufuegen(const Linkvorgabe &v) override
    {
        m_a->namen << QStringLiteral("Link_hinzufuegen");
        m_a->vorgaben << v;
    }
    void Link_aendern() override { m_a->namen << QStringLiteral("Link_aendern"); }
    void Ordnerverwaltung(bool hinzufuegen) override
    {
        m_a->namen << (hinzufuegen ? QStringLiteral("Ordner_neu") : QStringLiteral("Ordner_aendern"));
    }
    QString Zielordner_waehlen(const QString &caption) override
    {
        m_a->namen << QStringLiteral("Zielordner_waehlen");
        m_a->captions << caption;
        return m_a->zielordner.isEmpty() ? QString() : m_a->zielordner.takeFirst();
    }
    void Suchen() override { m_a->namen << QStringLiteral("Suchen"); }
    void Ordner_suchen() override
    {
        m_a->namen << QStringLiteral("Ordner_suchen");
        if (m_a->beim_Ordner_suchen)
            m_a->beim_Ordner_suchen();
    }
    void Ergebnis(int Modus, const QString &Pfad = {}) override
    {
        m_a->namen << QStringLiteral("Ergebnis %1").arg(Modus);
        m_a->pfade << Pfad;
    }
    void Einstellungen() override { m_a->namen << QStringLiteral("Einstellungen"); }
    void Browser_hinzufuegen() override { m_a->namen << QStringLiteral("Browser_hinzufuegen"); }
    void Drucken() override { m_a->namen << QStringLiteral("Drucken"); }

private:
    Aufrufe *m_a;
};
