#pragma once
#include <QDialog>

class frmmain;

// "erweiterte Einstellungen", modal over the main window.
class frmEinstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit frmEinstellungen(frmmain *hauptfenster);
    ~frmEinstellungen() override;

private:
    frmmain *m_haupt;
};
