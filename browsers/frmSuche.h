#pragma once
#include "core/Linksuche.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The search dialog: finds links by title, address or information, in the
// current folder or in all folders, in the main window or in the results
// window. One instance, modeless over the main window.
class frmSuche : public QDialog
{
    Q_OBJECT
public:
    explicit frmSuche(QWidget *parent = nullptr);
    ~frmSuche() override;
    // Shows the one instance over the main window (created on first use).
    static void Zeigen();
    // The instance on screen, or null.
    static frmSuche *Instanz();

    // What the controls ask for now.
    Suchkriterien Kriterien() const;

    // A new search from the beginning: the first hit of the current folder
    // or of the first folder (in tree order) that holds one.
    void cmdSuchen_Click();
    // The hit after the last one, folder after folder in tree order; only
    // the folder with the hit is loaded into the main window.
    void cmdWeitersuchen_Click();

    void done(int r) override;

    QLabel *Label1 = nullptr;
    QLineEdit *txtSuchen = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QCheckBox *, 3> chkBereich{};  // Titel, Url, Url Info
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 2> optBereich{};  // current folder, all folders
    QCheckBox *chkschreiben = nullptr;
    QCheckBox *chkEL = nullptr;
    QPushButton *cmdSuchen = nullptr;
    QPushButton *cmdWeitersuchen = nullptr;
    QPushButton *cmdabbrechen = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void txtSuchen_Change();
    void Weiter();
    void Ende_der_Suche();
    // The hit just selected in the main list: told to a screen reader (the
    // dialog keeps the focus) and not hidden under this dialog.
    void Treffer_zeigen();
    // The buttons after a hit, the focus on "Weitersuchen" where a button
    // had it, and the hit told by its title and folder.
    void Treffer_melden();
    // The caption: "Suchen", with what the end of a series found.
    void Titel_setzen(const QString &zusatz);
    void Einstellung_speichern();

    // The series that "&Suchen" started and "&Weitersuchen" goes on with:
    // what is looked for and where, fixed when it starts.
    Suchkriterien m_kriterien;
    bool m_alle = false;
    QStringList m_ordner;         // folder keys in tree order (one: the current folder)
    Suchposition m_pos;           // all folders: where the walk stands
    int m_naechster = 0;          // current folder: record to go on at
    QString m_trefferOrdner;      // the last hit, for the return at the end
    int m_trefferDatensatz = -1;
    bool m_gespeichert = false;
    bool m_vomKnopf = false;      // the series goes on from a button the user pressed
    bool m_sucht = false;         // a walk runs
};
