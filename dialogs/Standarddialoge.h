#pragma once
#include "mainwindow/Dialogfabrik.h"

class frmLink;

// The dialogs of this library, as the main window opens them.
class Standarddialoge : public Dialogfabrik
{
public:
    void Startbildschirm() override;
    void Info() override;
    void Link_hinzufuegen(const Linkvorgabe &v) override;
    void Link_aendern() override;
    void Ordnerverwaltung(bool hinzufuegen) override;
    QString Zielordner_waehlen(const QString &caption) override;
    void Einstellungen() override;
    void Browser_hinzufuegen() override;

    // The link dialog prepared as the main window opens it, not yet shown:
    // for a new link, and for the selected link (null when none is selected).
    static frmLink &Link_zum_Hinzufuegen(const Linkvorgabe &v);
    static frmLink *Link_zum_Aendern();
};
