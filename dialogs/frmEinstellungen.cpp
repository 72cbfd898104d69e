#include "dialogs/frmEinstellungen.h"

#include "mainwindow/frmmain.h"

frmEinstellungen::frmEinstellungen(frmmain *hauptfenster) : QDialog(hauptfenster), m_haupt(hauptfenster)
{
    setWindowTitle(QStringLiteral("erweiterte Einstellungen"));
}

frmEinstellungen::~frmEinstellungen() = default;
