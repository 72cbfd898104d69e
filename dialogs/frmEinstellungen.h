#pragma once
#include "platform/Schriftwahl.h"

#include <QDialog>
#include <QString>
#include <array>

class frmmain;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// "erweiterte Einstellungen", modal over the main window: the open
// collection's default icons, fonts and hot tracking (its collection file),
// and the hotkey and drag settings of the program (the settings store). OK
// writes and applies everything at once; Cancel writes nothing.
class frmEinstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit frmEinstellungen(frmmain *hauptfenster);
    ~frmEinstellungen() override;

    // Slot k: 0 folder, 1 open folder, 2 link.
    QTabWidget *SSTab1 = nullptr;
    std::array<QLabel *, 3> picSymbol{};
    std::array<QPushButton *, 3> cmdIcons{};
    QCheckBox *Check1 = nullptr;
    // Samples 1 (the link list's font) and 2 (the folder tree's); 0 unused.
    std::array<QLabel *, 3> lblSchrift{};
    std::array<QPushButton *, 3> cmdAendern{};
    QComboBox *cmb1 = nullptr;  // "F1" .. "F12"
    QComboBox *cmb2 = nullptr;  // "keine", "Shift", "Strg", "Alt", "AltGr"
    QCheckBox *chkF12 = nullptr;
    QCheckBox *chkALT = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdabbrechen = nullptr;

    // Picks the icon of slot Index with the icon chooser.
    void cmdIcons_Click(int Index);
    // Takes an icon key for slot Index, as the chooser returns it; a key
    // whose file is missing gives the slot's own built-in picture.
    void Symbol_uebernehmen(int Index, const QString &Schluessel);
    // Picks the font of sample Index with the font dialog.
    void cmdÄndern_Click(int Index);
    // Writes and applies everything, then closes; false (dialog stays open,
    // nothing written) when the collection file could not be written.
    bool cmdOK_Click();
    void cmdabbrechen_Click();

    qint16 Symbolnummer(int Index) const { return m_icons.at(Index); }
    QString Symbolname(int Index) const { return m_namen.at(Index); }
    Schriftangabe Schrift(int Index) const { return m_schrift.at(Index); }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void Oberflaeche_aufbauen();
    void Form_Load();
    void Symbol_zeigen(int Index);
    void Schrift_zeigen(int Index);

    frmmain *m_haupt;
    // The collection file as it was when the dialog opened; "" = none.
    QString m_pfad;
    std::array<qint16, 3> m_icons{{1, 2, 3}};
    std::array<QString, 3> m_namen;
    std::array<Schriftangabe, 3> m_schrift;
};
