#include "dialogs/Standarddialoge.h"

#include "dialogs/frmINFO.h"

void Standarddialoge::Startbildschirm()
{
    frmINFO f;
    f.Info = false;
    f.Zeigen();
}

void Standarddialoge::Info()
{
    frmINFO f;
    f.Info = true;
    f.Zeigen();
}
