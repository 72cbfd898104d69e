#pragma once
#include <QDialog>

class frmmain;

// The print dialog ("Drucken"), modeless: range, fields, printer, font,
// preview of page 1, and printing with progress and cancel.
class frmDrucken : public QDialog
{
    Q_OBJECT
public:
    explicit frmDrucken(frmmain *hauptfenster);
    ~frmDrucken() override;

    // Opens the dialog over the main window, or brings the open one to the
    // front; it deletes itself when closed.
    static frmDrucken *oeffnen(frmmain *hauptfenster);

private:
    frmmain *m_haupt;
};
