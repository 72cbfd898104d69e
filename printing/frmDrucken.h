#pragma once
#include "core/Druckliste.h"

#include <QDialog>
#include <QPageLayout>
#include <QStringList>
#include <array>
#include <memory>

class frmmain;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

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
    // The dialog on screen, or null.
    static frmDrucken *Instanz();

    // The entry after the installed printers that writes a PDF file.
    static QString PDF_Eintrag();

    // Index of the first installed printer of exactly this name; 0 when
    // none has it.
    int Druckerindex_suchen(const QString &Name) const;

    // The page every preview and print is laid out on: the chosen printer's
    // page, or what the set-up dialog made of it.
    QPageLayout Seite() const { return m_seite; }

    // What the controls ask for: the listing of the chosen range.
    std::unique_ptr<Druckquelle> Quelle() const;

    void Command1_Click();     // "&Einstellungen"
    void Command2_Click();     // "&Ändern"
    void Command3_Click();     // "&Vorschau"
    void cmddrucken_Click();   // "&Drucken"

    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 3> optBereich{};
    QGroupBox *Frame2 = nullptr;
    std::array<QCheckBox *, 4> chkdrucken{};
    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblSchrift = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *cmddrucken = nullptr;
    QPushButton *cmdabbrechen = nullptr;

    // Closing waits while a print runs.
    void reject() override;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Oberflaeche_aufbauen();
    void Druckerliste_fuellen();
    void Drucker_gewaehlt();
    void Schrift_zeigen();
    void Bereich_geklickt(int index);
    void Felder_geklickt();
    // The preview box at its start size, fitted to the page's proportions;
    // returns the inner size the page is drawn into.
    QSize Vorschau_skalieren();
    bool PDF_gewaehlt() const;
    bool Sammlung_pruefen();


    frmmain *m_haupt;
    QStringList m_druckernamen;  // the installed printers, in the system's order
    std::unique_ptr<QPrinter> m_drucker;
    QPageLayout m_seite;
    bool m_eingerichtet = false;  // the user has set the page up
    bool m_vorschau = false;      // a preview is shown
    bool m_druckt = false;
};
