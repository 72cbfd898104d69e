/*
 * Opens the print dialog over the main window, and does nothing while no main window exists.
 */
#include "app/Programmfabrik.h"

#include "mainwindow/frmmain.h"
#include "printing/frmDrucken.h"

void Programmfabrik::Drucken()
{
    if (frmmain *f = frmmain::Instanz())
        frmDrucken::oeffnen(f);
}
