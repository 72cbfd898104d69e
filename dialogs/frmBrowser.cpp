#include "dialogs/frmBrowser.h"

#include "core/Nachschlagen.h"
#include "dialogs/Dialoghilfen.h"
#include "mainwindow/frmmain.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString Eingabefehler = QStringLiteral("Eingabe Fehler");
const QString Vorgabe = QStringLiteral("Vorgabe");

// The path as it is stored: absolute and without "." or ".." steps, so one
// program cannot be entered twice under two spellings. Links are kept: a
// link such as /usr/bin/firefox follows the installed version.
QString Pfad_bereinigen(const QString &eingabe)
{
    return QDir::cleanPath(QFileInfo(eingabe).absoluteFilePath());
}

bool Pfad_eingetragen(const QList<Browsereintrag> &liste, const QString &pfad)
{
    if (Browser_suchen(liste, pfad, false) >= 0)
        return true;
    // Entries from older settings may be spelled differently; the built-in
    // codes ("Std", "nStd") are no paths and stay as they are.
    for (const Browsereintrag &b : liste)
        if (QDir::isAbsolutePath(b.Pfad) && QDir::cleanPath(b.Pfad) == pfad)
            return true;
    return false;
}

bool Bezeichnung_eingetragen(const QList<Browsereintrag> &liste, const QString &bezeichnung)
{
    if (Browser_suchen(liste, bezeichnung, true) >= 0)
        return true;
    // Links name their browser by label; two labels that differ only in case
    // would be one in the link dialog's box.
    for (const Browsereintrag &b : liste)
        if (b.Bezeichnung.trimmed().compare(bezeichnung, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

frmBrowser::frmBrowser(frmmain *hauptfenster) : QDialog(hauptfenster), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Web-Browser hinzufügen"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *Label1 = Beschriftung(QStringLiteral("Pfad:"), QStringLiteral("Label1"), this);
    txtPfad = new QLineEdit(this);
    txtPfad->setObjectName(QStringLiteral("txtPfad"));
    txtPfad->setAccessibleName(QStringLiteral("Pfad"));
    txtPfad->setToolTip(QStringLiteral("Geben sie hier den Pfad des Webbrowsers ein"));
    txtPfad->setMinimumWidth(320);
    Label1->setBuddy(txtPfad);
    Command1 = Knopf(QStringLiteral("&Durchsuchen"), QStringLiteral("Command1"),
                     QStringLiteral("Durchsuchen"), this);

    auto *Label2 = Beschriftung(QStringLiteral("Bezeichnung (z.B. Netscape):"),
                                QStringLiteral("Label2"), this);
    txtBezeichnung = new QLineEdit(this);
    txtBezeichnung->setObjectName(QStringLiteral("txtBezeichnung"));
    txtBezeichnung->setAccessibleName(QStringLiteral("Bezeichnung"));
    txtBezeichnung->setToolTip(QStringLiteral("Geben sie hier die Bezeichnung des Webbrowsers ein"));
    Label2->setBuddy(txtBezeichnung);

    Command2 = Knopf(QStringLiteral("OK"), QStringLiteral("Command2"), QStringLiteral("OK"), this);
    Command2->setDefault(true);
    Command3 = Knopf(QStringLiteral("&Abbrechen"), QStringLiteral("Command3"),
                     QStringLiteral("Abbrechen"), this);

    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0, 1, 2);
    raster->addWidget(txtPfad, 1, 0);
    raster->addWidget(Command1, 1, 1);
    raster->addWidget(Label2, 2, 0, 1, 2);
    raster->addWidget(txtBezeichnung, 3, 0, 1, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command2);
    knoepfe->addWidget(Command3);
    raster->addLayout(knoepfe, 4, 0, 1, 2);
    raster->setColumnStretch(0, 1);

    setTabOrder(txtPfad, Command1);
    setTabOrder(Command1, txtBezeichnung);
    setTabOrder(txtBezeichnung, Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { reject(); });
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first showing: a label the user typed stays when the window
    // comes back (after a message, say).
    if (!e->spontaneous() && !m_vorschlagGesetzt) {
        m_vorschlagGesetzt = true;
        Form_Activate();
    }
}

void frmBrowser::Form_Activate()
{
    txtBezeichnung->setText(QStringLiteral("Netscape"));
    txtBezeichnung->selectAll();
    txtPfad->setFocus();
}

void frmBrowser::Command1_Click()
{
    // Programs carry no extension here; any file may be one.
    // The search starts beside the path typed so far, else where programs
    // are installed.
    QString start;
    const QString bisher = txtPfad->text().trimmed();
    const QString ordner = bisher.isEmpty() ? QString() : QFileInfo(Pfad_bereinigen(bisher)).absolutePath();
    if (!ordner.isEmpty() && QFileInfo(ordner).isDir())
        start = ordner;
    else if (QFileInfo(QStringLiteral("/usr/bin")).isDir())
        start = QStringLiteral("/usr/bin");
    const QString datei = Plattform::dateidialoge().datei_oeffnen(
        this, QStringLiteral("Öffnen"), QStringLiteral("Programme|*"), start);
    if (!datei.isEmpty())
        txtPfad->setText(datei);
}

void frmBrowser::Ablehnen(const QString &text, QLineEdit *feld)
{
    Meldung(text, 64, Eingabefehler, this);
    feld->setFocus();
    feld->selectAll();
}

bool frmBrowser::Eingabe_abgelehnt(const QString &pfad, const QString &bezeichnung)
{
    static const QList<Browsereintrag> keine;
    const QList<Browsereintrag> &liste = m_haupt ? m_haupt->Browserliste : keine;

    if (pfad.isEmpty()) {
        Ablehnen(QStringLiteral("Sie müssen einen Pfad eingeben."), txtPfad);
        return true;
    }
    const QFileInfo datei(pfad);
    if (!datei.exists()) {
        Ablehnen(QStringLiteral("Die angegebene Datei existiert nicht."), txtPfad);
        return true;
    }
    if (datei.isDir()) {
        Ablehnen(QStringLiteral("Der angegebene Pfad ist ein Ordner, keine Programmdatei."), txtPfad);
        return true;
    }
    if (!datei.isFile() || !datei.isExecutable()) {
        Ablehnen(QStringLiteral("Die angegebene Datei ist kein ausführbares Programm."), txtPfad);
        return true;
    }
    // The settings store the paths one after the other, each ended by "|".
    if (pfad.contains(QLatin1Char('|'))) {
        Ablehnen(QStringLiteral("Der Pfad darf das Zeichen \"|\" nicht enthalten."), txtPfad);
        return true;
    }
    if (Pfad_eingetragen(liste, pfad)) {
        Ablehnen(QStringLiteral("Der Pfad ist bereits eingetragen"), txtPfad);
        return true;
    }

    if (bezeichnung.isEmpty()) {
        Ablehnen(QStringLiteral("Sie müssen eine Bezeichnung eingeben."), txtBezeichnung);
        return true;
    }
    // "|" ends a label in the settings, and a link's file quotes its
    // browser's label.
    if (bezeichnung.contains(QLatin1Char('|')) || bezeichnung.contains(QLatin1Char('"'))) {
        Ablehnen(QStringLiteral("Die Bezeichnung darf weder \"|\" noch Anführungszeichen enthalten."),
                 txtBezeichnung);
        return true;
    }
    // A link with the browser "Vorgabe" opens in the browser chosen in the
    // main window; a browser of that name could never be chosen for a link.
    if (bezeichnung.compare(Vorgabe, Qt::CaseInsensitive) == 0) {
        Ablehnen(QStringLiteral("Die Bezeichnung \"Vorgabe\" ist für den im Hauptfenster "
                                "gewählten Browser vorbehalten."),
                 txtBezeichnung);
        return true;
    }
    if (Bezeichnung_eingetragen(liste, bezeichnung)) {
        Ablehnen(QStringLiteral("Die Bezeichnung ist bereits eingetragen"), txtBezeichnung);
        return true;
    }
    return false;
}

void frmBrowser::Command2_Click()
{
    const QString eingabe = txtPfad->text().trimmed();
    const QString pfad = eingabe.isEmpty() ? QString() : Pfad_bereinigen(eingabe);
    const QString bezeichnung = txtBezeichnung->text().trimmed();
    if (Eingabe_abgelehnt(pfad, bezeichnung))
        return;

    if (m_haupt) {
        // The box's item data is the entry's index in the list, as the main
        // window fills it; both grow at the end and keep one order.
        m_haupt->Browserliste.append({bezeichnung, pfad});
        m_haupt->Combo1->addItem(bezeichnung, int(m_haupt->Browserliste.size() - 1));
    }
    accept();
}
