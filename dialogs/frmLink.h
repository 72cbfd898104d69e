#pragma once
#include "core/Linkeintrag.h"
#include "dialogs/Dialoghilfen.h"
#include "dialogs/Symboldownload.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmmain;

// The link dialog: adds a link to the folder shown in the main window, or
// changes the selected link. It writes the result itself through the main
// window's store operations. One instance at a time: Instanz() creates it,
// and it is discarded when it closes, so every use starts from the design
// values.
class frmLink : public QDialog, public Symboldialog
{
public:
    explicit frmLink(QWidget *parent = nullptr);
    ~frmLink() override;
    static frmLink &Instanz();
    static bool vorhanden();

    // Public fields, as the main window prepares them.
    qint16 SelectSymbol = 0;
    QString Änderung;              // state at the last apply; "" before the first
    bool IV = false;               // stay above all windows
    bool Iconname_überspringen = false;
    bool LinkFehler = false;
    // The browser label to show: Laden fills cmbBrowser with "Vorgabe" and
    // the main window's browsers and chooses this one, adding it when the
    // list has no such label (the combo box cannot be typed into).
    QString Browser = QStringLiteral("Vorgabe");

    // Mode is the caption: "Hinzufügen" or "Ändern".
    void Laden();
    void getURL(const QString &Browser);
    int Zeigen();  // modal; returns when the dialog has closed

    // Controls.
    QLineEdit *txtTitel = nullptr;
    QLineEdit *txtUrl = nullptr;
    QLineEdit *txtInfo = nullptr;
    QComboBox *cmbBrowser = nullptr;
    Wertlabel *lblOrdner = nullptr;
    QPushButton *cmdAendern = nullptr;     // "&Ändern": target folder
    QLabel *picSymbol = nullptr;
    QPushButton *cmdSymbol = nullptr;
    std::array<QRadioButton *, 2> optIcon{};
    QLineEdit *txtIconUrl = nullptr;
    QLineEdit *txtIconname = nullptr;
    Wertlabel *lblSymbolordner = nullptr;
    QPushButton *cmdPfad = nullptr;
    QPushButton *Command1 = nullptr;       // "Std": icon folder itself
    QPushButton *cmdDownload = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdUebernehmen = nullptr; // "&Übernehmen"
    QPushButton *cmdabbrechen = nullptr;

    // Handlers (public so tests can drive them).
    void cmdÜbernehmen_Click();
    void cmdOK_Click();
    void cmdabbrechen_Click();
    void cmdÄndern_Click();
    void cmdSymbol_Click();
    void cmdPfad_Click();
    void Command1_Click();
    void cmdDownload_Click();
    void Uebernehmen_freigeben();
    // What the handlers do once their picker has answered (public so tests
    // can stand in for the modal pickers):
    // the main tree's selected folder becomes the target;
    void Zielordner_uebernehmen();
    // an icon key from the icon chooser becomes the link's icon;
    void Symbol_uebernehmen(const QString &schluessel);
    // a folder path from the folder picker becomes the icon sub-folder
    // (ignored unless it lies inside the icon folder).
    void Symbolunterordner_uebernehmen(const QString &pfad);
    // Where a download goes, without ".ico": the icon sub-folder (found
    // without regard to case) and the cleaned icon name; "" when the name is
    // empty, "." or "..".
    QString Symbolzieldatei() const;
    // The icon sub-folder as shown: parts joined by "\" with one at the end
    // ("sub\" from a key); "" = the icon folder itself.
    QString Unterordner() const { return m_unterordner; }

    QString Zielordner() const { return m_zielordner; }
    QString Startordner() const { return m_startordner; }
    int Starteintrag() const { return m_starteintrag; }

    // Symboldialog
    QWidget *Fenster() override { return this; }
    QString Seitenadresse() const override;
    QString Symboladresse() const override;
    QString Symbolname() const override;
    void Symbolname_fokussieren() override;
    void Download_sperren(bool gesperrt) override;
    void Symbol_zeigen(int index, qint16 bild) override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *e) override;

private:
    void Symbolname_setzen();
    void Schliessen_aufraeumen();
    bool Aenderungsmodus() const;
    QString Zustand() const;
    Linkeintrag Eintrag_bauen() const;
    int Startdatensatz_finden(const Linkliste_t &liste) const;
    bool Neu_speichern(frmmain *haupt, const Linkeintrag &neu);
    bool Aendern_speichern(frmmain *haupt, const Linkeintrag &neu);
    bool Verschieben(frmmain *haupt, const Linkeintrag &neu);
    void Symbolbild_zeigen();
    void Symbolordner_anzeigen();
    QString Symbolunterordner_pfad() const;
    void Link_uebernehmen(const QString &url, const QString &titel);

    QString m_startordner;
    QString m_zielordner;
    int m_starteintrag = -1;   // record index of the link being changed
    int m_startposition = -1;
    Linkeintrag m_startdatensatz;  // that record as it was read (or last written)
    bool m_abgebrochen = false;
    // Add mode once a link is written: the dialog stands for that record,
    // and an apply under its title and address in its folder changes it.
    bool m_angelegt = false;
    QString m_unterordner;      // icon sub-folder below the icon folder, "" = itself
    QList<QLabel *> m_feldlabels;  // labels whose click selects their field
};
