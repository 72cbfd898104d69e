#pragma once
#include "dialogs/Dialoghilfen.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The icon chooser: the three built-in images or the icon files of one
// folder of the icon folder. Returns the icon key in selSymbol: "F_CLOSE",
// "F_OPEN", "LINK" for the built-in images, else the file's path below the
// icon folder in the stored key form, upper case with "\" between the parts
// ("SUB\STERN.ICO"; a file of the icon folder itself: "STERN.ICO"), which
// Icon_laden resolves. Only files that load as pictures are listed.
class frmImageList : public QDialog
{
public:
    explicit frmImageList(QWidget *parent = nullptr);
    static frmImageList &Instanz();

    QString selSymbol;       // result: key of the clicked icon
    bool Abbrechen = true;   // result: closed without a click on an icon
    QString Ordner;          // folder listed (ends in "/"), "Standart", or "" = the icon folder
    bool Neustart = false;   // result: closed to switch the folder; show again
    bool IV = false;         // stay above all windows

    // Shows the window modally; returns when it has closed.
    void Zeigen();
    // Shows it again while Neustart is set; true when an icon was chosen.
    bool Waehlen();

    QListWidget *ListView1 = nullptr;
    Wertlabel *lblOrdner = nullptr;
    QPushButton *cmdAendern = nullptr;

    // Fills the list from Ordner. A sub-folder is found without regard to
    // case; a folder that is no longer inside the icon folder falls back to
    // the icon folder itself.
    void Symbole_auflisten();
    void ListView1_Click(QListWidgetItem *item);
    // The item under the mouse: selected, and shown in caption and window icon.
    void ListView1_MouseMove(QListWidgetItem *item);
    // Caption "[file name]" and window icon for the icon the cursor is on.
    void Symbol_beschreiben(QListWidgetItem *item);
    void cmdÄndern_Click();

    // Item data role holding the icon key.
    static constexpr int SchluesselRolle = 0x0100;

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Form_Load();
    bool m_geklickt = false;
};
