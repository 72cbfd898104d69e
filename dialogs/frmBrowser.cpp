#include "dialogs/frmBrowser.h"

#include "mainwindow/frmmain.h"

frmBrowser::frmBrowser(frmmain *hauptfenster) : QDialog(hauptfenster), m_haupt(hauptfenster)
{
    setWindowTitle(QStringLiteral("Web-Browser hinzufügen"));
}

frmBrowser::~frmBrowser() = default;
