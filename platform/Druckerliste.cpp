#include "platform/Druckerliste.h"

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
std::unique_ptr<Druckerliste> &druckerliste_platz()
{
    static std::unique_ptr<Druckerliste> d;
    return d;
}
}  // namespace

Druckerliste &druckerliste()
{
    auto &d = druckerliste_platz();
    if (!d)
        d = std::make_unique<QtDruckerliste>();
    return *d;
}

void setze_druckerliste(Druckerliste *d)
{
    druckerliste_platz().reset(d);
}

}  // namespace Plattform
