#pragma once
#include "mainwindow/Dialogfabrik.h"

// The dialogs of this library, as the main window opens them.
class Standarddialoge : public Dialogfabrik
{
public:
    void Startbildschirm() override;
    void Info() override;
};
