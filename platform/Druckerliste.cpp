/*
 * Reaches the system's printers through QPrinterInfo and shows Qt's page set-up dialog for a
 * printer. The fake counts set-up calls and answers with einrichten_bestaetigt.
 * Plattform::druckerliste() returns the instance its Dienstplatz holds, which setze_druckerliste
 * replaces.
 */
#include "platform/Druckerliste.h"

#include "platform/basis/Dienstplatz.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

QStringList QtDruckerliste::namen() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtDruckerliste::standard() const
{
    return QPrinterInfo::defaultPrinterName();
}

bool QtDruckerliste::einrichten(QWidget *eltern, QPrinter &drucker)
{
    QPageSetupDialog dialog(&drucker, eltern);
    return dialog.exec() == QDialog::Accepted;
}

bool FakeDruckerliste::einrichten(QWidget *, QPrinter &)
{
    ++einrichten_aufrufe;
    return einrichten_bestaetigt;
}

namespace Plattform {

namespace {
Dienstplatz<Druckerliste, QtDruckerliste> druckerliste_platz;
}  // namespace

Druckerliste &druckerliste()
{
    return druckerliste_platz.holen();
}

void setze_druckerliste(Druckerliste *d)
{
    druckerliste_platz.setzen(d);
}

}  // namespace Plattform
