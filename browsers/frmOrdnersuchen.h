#pragma once
#include <QDialog>

// The folder search: folders of the collection by a part of their path; a
// click on a row selects that folder in the main window. Modal.
class frmOrdnersuchen : public QDialog
{
public:
    explicit frmOrdnersuchen(QWidget *parent = nullptr);
    static void Zeigen();
};
