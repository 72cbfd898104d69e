#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class frmmain;

// "Web-Browser hinzufügen", modal over the main window: the program file of
// a browser and its label. OK adds the browser at the end of the main
// window's browser list and browser box, in the same order, and closes;
// Abbrechen and the close box add nothing.
class frmBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit frmBrowser(frmmain *hauptfenster);
    ~frmBrowser() override;

    QLineEdit *txtPfad = nullptr;
    QPushButton *Command1 = nullptr;  // "&Durchsuchen"
    QLineEdit *txtBezeichnung = nullptr;
    QPushButton *Command2 = nullptr;  // OK
    QPushButton *Command3 = nullptr;  // "&Abbrechen"

    // Handlers (public so tests can drive them).
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The first input the browser list cannot take, said to the user, with
    // the focus on its field; false when there is none. `pfad` is the path
    // as it will be stored.
    bool Eingabe_abgelehnt(const QString &pfad, const QString &bezeichnung);
    void Ablehnen(const QString &text, QLineEdit *feld);

    frmmain *m_haupt;
    bool m_vorschlagGesetzt = false;
};
