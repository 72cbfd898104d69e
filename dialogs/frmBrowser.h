#pragma once
#include <QDialog>

class frmmain;

// "Web-Browser hinzufügen", modal over the main window.
class frmBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit frmBrowser(frmmain *hauptfenster);
    ~frmBrowser() override;

private:
    frmmain *m_haupt;
};
