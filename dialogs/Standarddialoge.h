#pragma once
#include "mainwindow/Dialogfabrik.h"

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
};
