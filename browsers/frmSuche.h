#pragma once
#include <QDialog>

// The search dialog: finds links by title, address or information, in the
// current folder or in all folders, in the main window or in the results
// window. One instance, modeless over the main window.
class frmSuche : public QDialog
{
public:
    explicit frmSuche(QWidget *parent = nullptr);
    static void Zeigen();
};
