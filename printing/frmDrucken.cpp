#include "printing/frmDrucken.h"

#include "mainwindow/frmmain.h"

#include <QPointer>

namespace {
QPointer<frmDrucken> &offenes()
{
    static QPointer<frmDrucken> d;
    return d;
}
}  // namespace

frmDrucken::frmDrucken(frmmain *hauptfenster) : QDialog(hauptfenster), m_haupt(hauptfenster)
{
    setWindowTitle(QStringLiteral("Drucken"));
    setAttribute(Qt::WA_DeleteOnClose);
}

frmDrucken::~frmDrucken() = default;

frmDrucken *frmDrucken::oeffnen(frmmain *hauptfenster)
{
    QPointer<frmDrucken> &d = offenes();
    if (!d)
        d = new frmDrucken(hauptfenster);
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}
