#pragma once
#include "dialogs/Dialoghilfen.h"
#include "dialogs/Symboldownload.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// The folder dialog: creates a folder below the folder selected in the main
// tree, or renames the selected folder and changes its two icons. It does the
// work on disk and in the main tree itself.
class frmOrdnerVerwaltung : public QDialog, public Symboldialog
{
public:
    explicit frmOrdnerVerwaltung(QWidget *parent = nullptr);

    bool Hinzufügen = false;  // true: new folder; false: change the selected one
    quint8 SymbolIndex = 0;   // icon box that last got the focus

    int Zeigen();  // prepares from the main window, shows modally
    // Prepares the dialog from the main window's selected folder without
    // showing it (Zeigen does this first; tests call it and then show the
    // dialog without a modal loop). False when no folder is selected: the
    // dialog then has nothing to act on.
    bool Vorbereiten();

    QLineEdit *Text1 = nullptr;
    std::array<QLabel *, 2> picSymbol{};
    std::array<QPushButton *, 2> cmdIcon{};
    std::array<QPushButton *, 2> cmdStandartSymbol{};
    Wertlabel *lblSymbolordner = nullptr;
    QPushButton *cmdPfad = nullptr;
    QPushButton *Command3 = nullptr;  // "Std": icon folder itself
    QLineEdit *txtIconUrl = nullptr;
    QLineEdit *txtIconname = nullptr;
    QPushButton *cmdDownload = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Abbrechen

    void Command1_Click();
    void cmdIcon_Click(int Index);
    void cmdStandartSymbol_Click(int Index);
    void cmdPfad_Click();
    void Command3_Click();
    void cmdDownload_Click();
    void OK_Schalter_pruefen();
    std::array<qint16, 2> Symbolnummern() const { return m_symbolnummern; }
    // The icon sub-folder below the icon folder as shown ("sub\", "" = the
    // icon folder itself) and the icon the download row is for.
    QString Unterordner() const { return m_unterordner; }
    int aktuellesSymbol() const { return m_aktuellesSymbol; }

    // The file (without ".ico") an icon download for that sub-folder and
    // file name goes to: the sub-folder is found below the icon folder part
    // by part without regard to case, the name loses a four-character
    // extension and is cleaned. "" with a German reason when the name is
    // empty, "." or "..", or the sub-folder would leave the icon folder or
    // does not exist.
    static QString Symbolziel(const QString &Symbolordner, const QString &Unterordner,
                              const QString &Dateiname, QString *fehler = nullptr);

    // Symboldialog
    QWidget *Fenster() override { return this; }
    QString Seitenadresse() const override { return {}; }
    QString Symboladresse() const override;
    QString Symbolname() const override;
    void Symbolname_fokussieren() override;
    void Download_sperren(bool gesperrt) override;
    void Symbol_zeigen(int index, qint16 bild) override;

protected:
    void showEvent(QShowEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void Form_Load();
    void Symbol_anzeigen(int Index);
    bool Ordner_hinzufuegen();
    bool Ordner_aendern();
    QString Zustand() const;
    bool beide_Standard() const;
    bool Name_pruefen(QString &Name);
    bool Symbole_schreiben(const QString &ini) const;
    void Symbolordner_zeigen();

    std::array<qint16, 2> m_symbolnummern{{0, 0}};
    QString m_startzustand;
    bool m_geaendert = false;
    int m_aktuellesSymbol = 0;
    QString m_unterordner;
    bool m_vorschlagGesetzt = false;
    bool m_bereit = false;
    QString m_schluessel;  // key of the main tree's node the dialog acts on
};
