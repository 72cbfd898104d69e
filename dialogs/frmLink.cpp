/*
 * Adds or changes one link record of the main window's folder lists: title, address, information,
 * browser label and icon. One shared dialog is made on demand by Instanz under the main window and
 * deletes itself in done. Laden records the folder and record the dialog was opened over
 * (m_startordner, m_starteintrag, m_startdatensatz); each apply checks the input, builds a
 * Linkeintrag and either adds it, rewrites it in place or moves it to another folder's file, then
 * takes the written record as its new start record. A snapshot of the fields (Zustand, kept in
 * Änderung after an apply) decides whether the apply button is enabled. The icon part picks an
 * icon through frmImageList or downloads one into a sub-folder of the icon folder.
 */
#include "dialogs/frmLink.h"

#include "core/Browserantwort.h"
#include "core/Dateioperationen.h"
#include "core/LinksDat.h"
#include "core/Nachschlagen.h"
#include "core/Sammlung.h"
#include "core/Ziehdaten.h"
#include "dialogs/Dialoghilfen.h"
#include "dialogs/frmImageList.h"
#include "dialogs/frmOrdner.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/frmmain.h"
#include "platform/Ansage.h"
#include "platform/Meldungen.h"
#include "platform/basis/Browserabfrage.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTime>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The QPointer turns null when the dialog object is destroyed, so after done has deleted it
// Instanz builds a fresh one and vorhanden reports false.
QPointer<frmLink> &GlobaleInstanz()
{
    static QPointer<frmLink> instanz;
    return instanz;
}

const QString Eingabefehler = QStringLiteral("Eingabefehler");
const QString Speicherfehler = QStringLiteral("Fehler beim Speichern");
// Symbolordner_anzeigen appends the current sub-folder in key form to this text, e.g.
// "Symbolordner: Symbole\sub\".
const QString Symbolordnertext = QStringLiteral("Symbolordner: Symbole\\");
const QString Symbolzweck = QStringLiteral("Symbol des Links");

// An icon file name made from a title: cleaned like every name that becomes
// a file; a link without a title gets the neutral "Symbol.ico".
QString Symbolname_aus_Titel(const QString &titel, const QString &endung = QString())
{
    // Title "News" with endung ".ico" becomes "News.ico" before cleaning; getURL and
    // Symbolname_setzen pass no ending and get the cleaned title alone.
    if (titel.isEmpty())
        return QStringLiteral("Symbol.ico");
    QString n = titel + endung;
    Dateiname_bereinigen(n);
    return n;
}

// Control characters (a pasted line break above all) become blanks, as the
// file would store them anyway; the cursor stays where it was.
void Steuerzeichen_ersetzen(QLineEdit *feld)
{
    // Works on a copy, e.g. "a\nb" becomes "a b", and writes back only when something changed.
    QString t = feld->text();
    bool geaendert = false;
    for (QChar &c : t) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QLatin1Char(' ');
            geaendert = true;
        }
    }
    // setText below fires textChanged again, which calls this function again; this early return
    // ends that second call because nothing is left to replace.
    if (!geaendert)
        return;
    // setText puts the cursor at the end, so its old place is saved and restored.
    const int pos = feld->cursorPosition();
    feld->setText(t);
    feld->setCursorPosition(pos);
}

// Icon names lose what a file name may not hold while they are typed or
// pasted. An empty name, "." and ".." are left for the moment (the user may
// be in the middle of typing) and refused when the download starts.
void Symbolname_bereinigen(QLineEdit *feld)
{
    const QString t = feld->text();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
        return;
    // As with control characters, writing back only on a difference ends the re-entry through
    // textChanged.
    QString n = t;
    Dateiname_bereinigen(n);
    if (n == t)
        return;
    // Cleaning can shorten the name, so the old cursor position is clamped: cursor 10 in a name
    // cut to 8 characters ends at 8.
    const int pos = qMin<int>(feld->cursorPosition(), n.size());
    feld->setText(n);
    feld->setCursorPosition(pos);
}

// Selects the whole text with the cursor at its start: a long address
// shows its beginning, not its last characters.
void von_vorn_markieren(QLineEdit *feld)
{
    // setSelection(n, -n) selects backwards from the end to the start, which leaves the cursor,
    // and the visible part, at position 0; an empty field has nothing to select.
    const int n = static_cast<int>(feld->text().size());
    if (n == 0)
        feld->setCursorPosition(0);
    else
        feld->setSelection(n, -n);
}

// Two records equal in all six fields count as the same one; Startdatensatz_finden takes the first
// such match.
bool gleicher_Datensatz(const Linkeintrag &a, const Linkeintrag &b)
{
    // The icon index depends on load order; the stored fields name the record.
    return a.Url == b.Url && a.Titel == b.Titel && a.Webbrowser == b.Webbrowser
           && a.Info == b.Info && a.Datum == b.Datum && a.Zeit == b.Zeit;
}

// The buddy lets the mnemonic move the focus and lets eventFilter find the field when the label is
// clicked; a null field (Label4) leaves the label without one.
QLabel *Feldlabel(const QString &text, QWidget *feld, QWidget *eltern, const char *name)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    // Trimmed so "Url: " is announced as "Url:".
    l->setAccessibleName(text.trimmed());
    if (feld)
        l->setBuddy(feld);
    return l;
}

}  // namespace

// ---------------------------------------------------------------- building

frmLink::frmLink(QWidget *parent) : QDialog(parent)
{
    // Only builds and wires the widgets; the link's data is set by Laden and the caller each time
    // the dialog opens.
    setObjectName(QStringLiteral("frmLink"));
    Ansage::Titel_ansagen(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Hinzufügen"));

    auto textfeld = [this](const char *name, const QString &zugang, const QString &tipp) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setAccessibleName(zugang);
        e->setToolTip(tipp);
        return e;
    };
    auto knopf = [this](const char *name, const QString &text, const QString &zugang) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(zugang);
        // No button becomes the default when focused, so Enter in a field is left to eventFilter,
        // which applies instead of closing.
        b->setAutoDefault(false);
        return b;
    };

    txtTitel = textfeld("txtTitel", QStringLiteral("Titel"),
                        QStringLiteral("geben Sie hier den Titel ein."));
    txtUrl = textfeld("txtUrl", QStringLiteral("Url"), QStringLiteral("geben Sie hier die Url ein."));
    // The address field starts non-empty, so only the title keeps the apply button off in a fresh
    // dialog.
    txtUrl->setText(QStringLiteral("http://www."));
    txtInfo = textfeld("txtInfo", QStringLiteral("Information"),
                       QStringLiteral("hier können Sie zusätzliche Informationen zum Link eingeben"));
    txtTitel->setMinimumWidth(320);

    auto *Label1 = Feldlabel(QStringLiteral("Titel:"), txtTitel, this, "Label1");
    Label1->setToolTip(QStringLiteral("Hier klicken, um den Titeltext zu markieren."));
    auto *Label2 = Feldlabel(QStringLiteral("Url:"), txtUrl, this, "Label2");
    Label2->setToolTip(QStringLiteral("Hier klicken, um den Link-Text zu markieren."));
    auto *Label3 = Feldlabel(QStringLiteral("Information:"), txtInfo, this, "Label3");
    Label3->setToolTip(QStringLiteral("Hier klicken, um den Informationstext zu markieren."));

    // Advanced settings: browser and target folder.
    auto *Frame2 = new QGroupBox(QStringLiteral("erweiterte Einstellungen"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(QStringLiteral("erweiterte Einstellungen"));
    cmbBrowser = new QComboBox(Frame2);
    cmbBrowser->setObjectName(QStringLiteral("cmbBrowser"));
    cmbBrowser->setAccessibleName(QStringLiteral("Web-Browser"));
    cmbBrowser->setEditable(false);
    // A long browser label must not widen the dialog.
    cmbBrowser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbBrowser->setMinimumContentsLength(20);
    cmbBrowser->setToolTip(
        QStringLiteral("wählen sie hier aus mit welchen Webbrowser der Link geöffnet werden soll"));
    auto *Label6 = Feldlabel(QStringLiteral("Web-Browser:"), cmbBrowser, Frame2, "Label6");
    lblOrdner = new Wertlabel(QStringLiteral("Aktueller Ordner: "), Frame2);
    lblOrdner->setObjectName(QStringLiteral("lblOrdner"));
    lblOrdner->Tipp_setzen(QStringLiteral("drücken sie den Button um den Zielordner zu ändern"));
    lblOrdner->setFrameShape(QFrame::StyledPanel);
    lblOrdner->setFrameShadow(QFrame::Sunken);
    auto *Label4 = Feldlabel(QStringLiteral("Aktueller Ordner:"), nullptr, Frame2, "Label4");
    cmdAendern = knopf("cmdAendern", QStringLiteral("&Ändern"), QStringLiteral("Zielordner ändern"));
    cmdAendern->setParent(Frame2);
    auto *g2 = new QGridLayout(Frame2);
    g2->addWidget(Label6, 0, 0);
    g2->addWidget(cmbBrowser, 0, 1, 1, 2);
    g2->addWidget(Label4, 1, 0);
    g2->addWidget(lblOrdner, 1, 1);
    g2->addWidget(cmdAendern, 1, 2);
    g2->setColumnStretch(1, 1);

    // The icon.
    auto *Frame1 = new QGroupBox(QStringLiteral("Symbol"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Symbol"));
    picSymbol = new QLabel(Frame1);
    picSymbol->setObjectName(QStringLiteral("picSymbol"));
    Symbolbild_setzen(picSymbol, 0, Symbolzweck);
    picSymbol->setToolTip(QStringLiteral("Drücken sie auf den Button um das Symbol zu ändern"));
    picSymbol->setFixedSize(40, 40);
    picSymbol->setAlignment(Qt::AlignCenter);
    picSymbol->setFrameShape(QFrame::StyledPanel);
    picSymbol->setFrameShadow(QFrame::Sunken);
    cmdSymbol = knopf("cmdSymbol", QStringLiteral("..."), QStringLiteral("Symbol wählen"));
    cmdSymbol->setParent(Frame1);
    optIcon[0] = new QRadioButton(QStringLiteral("Favicon"), Frame1);
    optIcon[0]->setObjectName(QStringLiteral("optIcon0"));
    optIcon[0]->setAccessibleName(QStringLiteral("Favicon"));
    optIcon[0]->setToolTip(QStringLiteral("Wenn die Internetseite ein Favoriten Icon Downloaden"));
    // Favicon starts checked, matching the disabled icon address field below; the toggled
    // connection keeps the two in step from then on.
    optIcon[0]->setChecked(true);
    optIcon[1] = new QRadioButton(QStringLiteral("Benutzer"), Frame1);
    optIcon[1]->setObjectName(QStringLiteral("optIcon1"));
    optIcon[1]->setAccessibleName(QStringLiteral("Benutzer"));
    optIcon[1]->setToolTip(QStringLiteral("Benutzerdefiniertes Icon Downloaden"));
    txtIconUrl = textfeld("txtIconUrl", QStringLiteral("Url des Symbols"),
                          QStringLiteral("Geben Sie hier die Url des Symbols ein, das Sie laden möchten."));
    txtIconUrl->setParent(Frame1);
    txtIconUrl->setText(QStringLiteral("http://www.wikipedia.org/favicon.ico"));
    txtIconUrl->setEnabled(false);
    auto *Label8 = Feldlabel(QStringLiteral("Url: "), txtIconUrl, Frame1, "Label8");
    Label8->setToolTip(QStringLiteral("Hier klicken, um die Url des Symbols zu markieren."));
    txtIconname = textfeld("txtIconname", QStringLiteral("Dateiname des Symbols"),
                           QStringLiteral("Geben Sie hier einen Dateinamen für das Symbol an, "
                                          "welches Sie laden möchten."));
    txtIconname->setParent(Frame1);
    // Default name; Laden overwrites it through Symbolname_setzen unless Iconname_überspringen is
    // set.
    txtIconname->setText(QStringLiteral("favicon.ico"));
    auto *Label7 = Feldlabel(QStringLiteral("Dateiname: "), txtIconname, Frame1, "Label7");
    lblSymbolordner = new Wertlabel(QString(), Frame1);
    lblSymbolordner->setObjectName(QStringLiteral("lblSymbolordner"));
    lblSymbolordner->Wert_setzen(QStringLiteral("Symbolordner:"));
    cmdPfad = knopf("cmdPfad", QStringLiteral("..."), QStringLiteral("Symbolordner wählen"));
    cmdPfad->setParent(Frame1);
    // "Std" puts the icon back into the icon folder itself (Command1_Click clears the sub-folder).
    Command1 = knopf("Command1", QStringLiteral("Std"),
                     QStringLiteral("Symbol im Symbolordner selbst speichern"));
    Command1->setParent(Frame1);
    cmdDownload = knopf("cmdDownload", QStringLiteral("&Download"), QStringLiteral("Download"));
    cmdDownload->setParent(Frame1);
    cmdDownload->setToolTip(
        QStringLiteral("startet den Download eines Favicons oder Benutzerdefinierten Icons."));

    auto *g1 = new QGridLayout(Frame1);
    auto *symbolzeile = new QHBoxLayout;
    symbolzeile->addWidget(picSymbol);
    symbolzeile->addWidget(cmdSymbol);
    symbolzeile->addSpacing(12);
    symbolzeile->addWidget(optIcon[0]);
    symbolzeile->addWidget(optIcon[1]);
    symbolzeile->addStretch(1);
    g1->addLayout(symbolzeile, 0, 0, 1, 3);
    g1->addWidget(Label8, 1, 0);
    g1->addWidget(txtIconUrl, 1, 1, 1, 2);
    g1->addWidget(Label7, 2, 0);
    g1->addWidget(txtIconname, 2, 1, 1, 2);
    auto *ordnerzeile = new QHBoxLayout;
    ordnerzeile->addWidget(lblSymbolordner, 1);
    ordnerzeile->addWidget(cmdPfad);
    ordnerzeile->addWidget(Command1);
    ordnerzeile->addSpacing(12);
    ordnerzeile->addWidget(cmdDownload);
    g1->addLayout(ordnerzeile, 3, 0, 1, 3);
    g1->setColumnStretch(1, 1);

    // The two "..." buttons need no more room than their text.
    for (QPushButton *b : {cmdSymbol, cmdPfad})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 28);

    cmdOK = knopf("cmdOK", QStringLiteral("&OK"), QStringLiteral("OK"));
    cmdUebernehmen = knopf("cmdUebernehmen", QStringLiteral("&Übernehmen"), QStringLiteral("Übernehmen"));
    cmdabbrechen = knopf("cmdabbrechen", QStringLiteral("&Abbrechen"), QStringLiteral("Abbrechen"));

    auto *felder = new QGridLayout;
    felder->addWidget(Label1, 0, 0);
    felder->addWidget(txtTitel, 0, 1);
    felder->addWidget(Label2, 1, 0);
    felder->addWidget(txtUrl, 1, 1);
    felder->addWidget(Label3, 2, 0);
    felder->addWidget(txtInfo, 2, 1);
    felder->setColumnStretch(1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdabbrechen);
    knoepfe->addWidget(cmdUebernehmen);
    auto *haupt = new QVBoxLayout(this);
    haupt->addLayout(felder);
    haupt->addWidget(Frame2);
    haupt->addWidget(Frame1);
    haupt->addLayout(knoepfe);
    // The window cannot be made smaller than what the layouts need.
    haupt->setSizeConstraint(QLayout::SetMinimumSize);

    // Only these labels select their field on a click; Label4 and Label6 are not in the list.
    m_feldlabels = {Label1, Label2, Label3, Label8};
    for (QLabel *l : std::as_const(m_feldlabels))
        l->installEventFilter(this);
    // txtIconname gets the filter for its key filtering, the three text fields for Enter and the
    // quote key.
    for (QLineEdit *e : {txtTitel, txtUrl, txtInfo, txtIconname})
        e->installEventFilter(this);
    // Drops must be accepted by the widget for the filter to see DragEnter and Drop at all.
    for (QLineEdit *e : {txtTitel, txtUrl})
        e->setAcceptDrops(true);

    // Each edit first replaces control characters, then re-evaluates the apply button from the
    // cleaned text.
    for (QLineEdit *e : {txtTitel, txtUrl, txtInfo}) {
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            Steuerzeichen_ersetzen(e);
            Uebernehmen_freigeben();
        });
    }
    // The icon name is not part of Zustand, so its edits do not touch the apply button.
    connect(txtIconname, &QLineEdit::textChanged, this, [this] { Symbolname_bereinigen(txtIconname); });
    connect(cmbBrowser, &QComboBox::currentIndexChanged, this, [this] { Uebernehmen_freigeben(); });
    connect(optIcon[1], &QRadioButton::toggled, this, [this](bool an) { txtIconUrl->setEnabled(an); });

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdUebernehmen, &QPushButton::clicked, this, [this] { cmdÜbernehmen_Click(); });
    connect(cmdabbrechen, &QPushButton::clicked, this, [this] { cmdabbrechen_Click(); });
    connect(cmdAendern, &QPushButton::clicked, this, [this] { cmdÄndern_Click(); });
    connect(cmdSymbol, &QPushButton::clicked, this, [this] { cmdSymbol_Click(); });
    connect(cmdPfad, &QPushButton::clicked, this, [this] { cmdPfad_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });

    // Stays off until Laden has compared the fields with Änderung.
    cmdUebernehmen->setEnabled(false);
}

frmLink::~frmLink() = default;

// Created lazily with the main window as parent; once done has deleted it, the next call makes a
// new one.
frmLink &frmLink::Instanz()
{
    QPointer<frmLink> &i = GlobaleInstanz();
    if (!i)
        i = new frmLink(frmmain::Instanz());
    return *i;
}

// Asks without creating a dialog.
bool frmLink::vorhanden()
{
    return !GlobaleInstanz().isNull();
}

// Runs modally; returns QDialog::Accepted or Rejected as set by done.
int frmLink::Zeigen()
{
    return exec();
}

// The mode is read from the window title: the constructor sets "Hinzufügen", and only a title of
// exactly "Ändern" means change mode.
bool frmLink::Aenderungsmodus() const
{
    return windowTitle() == QStringLiteral("Ändern");
}

// ---------------------------------------------------------------- opening

void frmLink::Laden()
{
    // The on-top flag is removed again in done, together with IV.
    if (IV)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    const bool aendern = Aenderungsmodus();
    // Change mode hides the apply button; Enter in a text field still applies through eventFilter.
    cmdUebernehmen->setVisible(!aendern);

    frmmain *haupt = frmmain::Instanz();
    // Every opening starts from a clean state; the fields below are set only when the main window
    // and a valid selection exist.
    m_startordner.clear();
    m_starteintrag = -1;
    m_startposition = -1;
    m_startdatensatz = Linkeintrag{};
    m_angelegt = false;
    if (haupt) {
        const QString ordner = haupt->aktueller_Ordner();
        // Normalised with Pfad_mit_Backslash so later comparisons with m_zielordner, which is
        // normalised the same way, match. An empty start folder leaves the target empty and every
        // apply is refused.
        m_startordner = ordner.isEmpty() ? QString() : Pfad_mit_Backslash(ordner);
        const int i = haupt->ausgewaehlter_Datensatz();
        // An out-of-range selection is treated as no record; m_startposition keeps the record's
        // row in the possibly sorted view.
        if (i >= 0 && i < haupt->Linkliste.size()) {
            m_starteintrag = i;
            m_startposition = haupt->lvModell->Zeile(i);
            m_startdatensatz = haupt->Linkliste.at(i);
        }
    }
    // The target is the start folder until cmdÄndern_Click picks another one.
    m_zielordner = m_startordner;

    const auto &s = Sammlung();
    // Add mode starts with the default icon; change mode takes the record's icon, where 0 (no
    // icon) also means the default. In change mode without a record SelectSymbol is left
    // unchanged.
    if (!aendern)
        SelectSymbol = s.Standard_Icons[2];
    else if (m_starteintrag >= 0)
        SelectSymbol = m_startdatensatz.Symbol != 0 ? m_startdatensatz.Symbol : s.Standard_Icons[2];

    // Iconname_überspringen is a one-shot flag: the icon name already in the field is kept for
    // this opening and the flag is cleared.
    if (!Iconname_überspringen)
        Symbolname_setzen();
    else
        Iconname_überspringen = false;
    Symbolordner_anzeigen();
    Symbolbild_zeigen();

    QTreeWidgetItem *knoten = haupt ? haupt->tvTreeView->currentItem() : nullptr;
    lblOrdner->Wert_setzen(knoten ? knoten->text(0) : QString());

    // The box is filled without announcing each step: the choice below is
    // what counts.
    {
        // The blocker keeps currentIndexChanged from running Uebernehmen_freigeben on a
        // half-filled box; it runs once at the end of Laden.
        const QSignalBlocker sperre(cmbBrowser);
        cmbBrowser->clear();
        cmbBrowser->addItem(QStringLiteral("Vorgabe"));
        if (haupt)
            for (const Browsereintrag &b : std::as_const(haupt->Browserliste))
                cmbBrowser->addItem(b.Bezeichnung);
        // A label the list no longer has stays the link's own choice.
        const QString gewaehlt = Browser.isEmpty() ? QStringLiteral("Vorgabe") : Browser;
        // A browser label the list lacks, e.g. one of a browser since removed, is appended as the
        // last item and selected, so saving keeps it.
        int i = cmbBrowser->findText(gewaehlt, Qt::MatchExactly);
        if (i < 0) {
            cmbBrowser->addItem(gewaehlt);
            i = cmbBrowser->count() - 1;
        }
        cmbBrowser->setCurrentIndex(i);
    }
    // Filled by the caller: every field shows the beginning of its text.
    for (QLineEdit *e : {txtTitel, txtUrl, txtInfo, txtIconUrl, txtIconname})
        e->setCursorPosition(0);
    // Zustand always holds five separators, so it can only equal Änderung when Änderung was set
    // from an earlier Zustand.
    Uebernehmen_freigeben();
}

void frmLink::getURL(const QString &dienst)
{
    // Asks the browser serving dienst for its current window; nullopt means no answer.
    const std::optional<QString> antwort =
        Plattform::browserabfrage().anfragen(dienst, QStringLiteral("WWW_GetWindowInfo"),
                                             QStringLiteral("-1"));
    // No browser answered: what the fields hold stays.
    if (!antwort)
        return;
    // Only the address is taken when the answer carries no title.
    const Browserantwort seite = Browserantwort_zerlegen(dienst, *antwort);
    txtUrl->setText(seite.url);
    if (!seite.mitTitel)
        return;
    txtTitel->setText(seite.titel);
    // A title from the browser renames the icon (without an ending) and puts it back into the icon
    // folder itself.
    txtIconname->setText(Symbolname_aus_Titel(txtTitel->text()));
    m_unterordner.clear();
    Symbolordner_anzeigen();
}

void frmLink::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Opened by the hotkey over a browser: it must come to the front.
    if (IV) {
        raise();
        activateWindow();
    }
    // Focus and selection go to the title on each showing, after any raise.
    txtTitel->setFocus();
    von_vorn_markieren(txtTitel);
}

// ---------------------------------------------------------------- apply

QString frmLink::Zustand() const
{
    // Every field counts, so that after an apply any further edit can be
    // applied again (and OK does not drop it).
    const QChar t(0x1F);
    // Steuerzeichen_ersetzen keeps 0x1F out of title, address and information, so the joined
    // string cannot mix up where one of them ends; the icon number is part of it, so a new icon
    // alone enables the apply.
    return txtTitel->text() + t + txtUrl->text() + t + m_zielordner + t + txtInfo->text() + t
           + cmbBrowser->currentText() + t + QString::number(SelectSymbol);
}

void frmLink::Uebernehmen_freigeben()
{
    // Both required fields must be filled and something must differ from the state last applied.
    cmdUebernehmen->setEnabled(!txtTitel->text().isEmpty() && !txtUrl->text().isEmpty()
                               && Zustand() != Änderung);
}

Linkeintrag frmLink::Eintrag_bauen() const
{
    const auto &s = Sammlung();
    Linkeintrag e;
    // Every text field goes through Feld_bereinigt, the same cleaning that the apply's own checks
    // use when comparing titles and addresses.
    e.Titel = LinksDat::Feld_bereinigt(txtTitel->text());
    e.Url = LinksDat::Feld_bereinigt(txtUrl->text());
    e.Webbrowser = LinksDat::Feld_bereinigt(cmbBrowser->currentText());
    e.Info = LinksDat::Feld_bereinigt(txtInfo->text());
    // Each written record gets the current date and time, so a rewrite also renews them.
    e.Datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    e.Zeit = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // The default icon and non-positive numbers are stored as 0; an icon whose key cannot be found
    // is stored as 0 too. Example: SelectSymbol 7 with key "SUB\STERN.ICO" stores Symbol 7 and
    // that key as Symbolname.
    if (SelectSymbol == s.Standard_Icons[2] || SelectSymbol <= 0) {
        e.Symbol = 0;
    } else {
        e.Symbol = SelectSymbol;
        e.Symbolname = s.ILSymbole.schluessel(SelectSymbol);
        if (e.Symbolname.isEmpty())
            e.Symbol = 0;
    }
    return e;
}

int frmLink::Startdatensatz_finden(const Linkliste_t &liste) const
{
    // -1 when the dialog was opened without a record.
    if (m_starteintrag < 0)
        return -1;
    // Fast path: the old index still holds the same record.
    if (m_starteintrag < liste.size() && gleicher_Datensatz(liste.at(m_starteintrag), m_startdatensatz))
        return m_starteintrag;
    // The file changed under us: the record may stand elsewhere now.
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (gleicher_Datensatz(liste.at(i), m_startdatensatz))
            return static_cast<int>(i);
    return -1;
}

void frmLink::cmdÜbernehmen_Click()
{
    // Cleared first; cmdOK_Click reads it to decide whether to close.
    LinkFehler = false;
    frmmain *haupt = frmmain::Instanz();
    // No main window or no target folder: the apply fails without a message.
    if (!haupt || m_zielordner.isEmpty()) {
        LinkFehler = true;
        return;
    }
    const QString titel = txtTitel->text();
    const QString url = txtUrl->text();
    // In add mode, once a link is written, an apply that still names it
    // (same title and address, same folder) brings its other fields up to
    // date; any other apply adds a link of its own.
    const bool nachtragen = !Aenderungsmodus() && m_angelegt && m_zielordner == m_startordner
                            && LinksDat::Feld_bereinigt(titel) == m_startdatensatz.Titel
                            && LinksDat::Feld_bereinigt(url) == m_startdatensatz.Url;
    // Example: add "News" and apply, then change only the information and apply again; title,
    // address and folder still match, so the record is rewritten instead of added twice. A changed
    // title makes the next apply add a new link.
    const bool aendern = Aenderungsmodus() || nachtragen;
    // A move happens only in change mode; add mode always writes to the target folder.
    const bool verschieben = Aenderungsmodus() && m_zielordner != m_startordner;

    // The field a refusal names gets the focus once the message is closed.
    QString meldung;
    QLineEdit *feld = nullptr;
    // Checked in this order; the first failing check names the message and the field.
    if (titel.isEmpty()) {
        meldung = QStringLiteral("Sie müssen einen Titel eingeben!");
        feld = txtTitel;
    } else if (url.isEmpty()) {
        meldung = QStringLiteral("Sie müssen eine Url eingeben!");
        feld = txtUrl;
    } else if (titel.contains(QLatin1Char('"')) || url.contains(QLatin1Char('"'))) {
        meldung = QStringLiteral("In der Url oder dem Titel dürfen keine\r\n"
                                 "Anführungszeichen vorhanden sein!");
        feld = titel.contains(QLatin1Char('"')) ? txtTitel : txtUrl;
    } else if (txtInfo->text().contains(QLatin1Char('"'))) {
        meldung = QStringLiteral("In der Url, dem Titel oder der Information dürfen keine\r\n"
                                 "Anführungszeichen vorhanden sein!");
        feld = txtInfo;
    }

    // The duplicate tests run on the links of the target folder, which the
    // main window shows at this point.
    if (!aendern || verschieben) {
        // The main window is switched to the target first; if that fails the apply button stays
        // usable for another try.
        if (haupt->aktueller_Ordner() != m_zielordner && !haupt->Ordner_auswaehlen(m_zielordner)) {
            Meldung(QStringLiteral("Der Ordner \"%1\" ist nicht mehr vorhanden.").arg(lblOrdner->text()),
                    48, Speicherfehler, this);
            cmdUebernehmen->setEnabled(true);
            LinkFehler = true;
            return;
        }
        // The call with true reports a duplicate title, the one with false a duplicate address;
        // either replaces any message set above.
        if (Link_suchen(haupt->Linkliste, titel, true) >= 0) {
            meldung = QStringLiteral("Der Titel existiert bereits in diesem Ordner.\r\n"
                                     "Bitte geben Sie einen anderen ein.");
            feld = txtTitel;
        } else if (Link_suchen(haupt->Linkliste, url, false) >= 0) {
            meldung = QStringLiteral("Die Angegebene Url ist bereits in diesem Ordner eingetragen");
            feld = txtUrl;
        }
    }
    if (!meldung.isEmpty()) {
        Meldung(meldung, 48, Eingabefehler, this);
        // Re-enabled so the user can correct the input and apply again.
        cmdUebernehmen->setEnabled(true);
        LinkFehler = true;
        if (feld) {
            feld->setFocus();
            von_vorn_markieren(feld);
        }
        return;
    }

    const Linkeintrag neu = Eintrag_bauen();
    // Add, move to another folder, or rewrite in place, each of which reports success by its
    // result.
    const bool ok = !aendern ? Neu_speichern(haupt, neu)
                    : verschieben ? Verschieben(haupt, neu)
                                  : Aendern_speichern(haupt, neu);
    if (!ok) {
        // Nothing was reported as done: the dialog stays open with the input.
        cmdUebernehmen->setEnabled(true);
        LinkFehler = true;
        return;
    }
    lvSpalten_anpassen(haupt->lvListView, 2);
    // The snapshot turns the button off until a further edit makes Zustand differ again.
    Änderung = Zustand();
    cmdUebernehmen->setEnabled(false);
    haupt->lvInfo();
}

bool frmLink::Neu_speichern(frmmain *haupt, const Linkeintrag &neu)
{
    // The new record is appended; the code below takes the list's last element as the new link.
    haupt->Hinzufügen(neu.Titel, neu.Url, neu.Webbrowser, neu.Info, neu.Symbol, neu.Datum, neu.Zeit);
    // A failed save reloads the list, so the unsaved link does not stay visible.
    if (!haupt->lvSpeichern(false)) {
        // The list shows what the file really holds.
        haupt->lvLaden();
        return false;
    }
    // The new link is the dialog's link from now on: a later apply under
    // its title and address rewrites it instead of adding it a second time.
    const int r = static_cast<int>(haupt->Linkliste.size()) - 1;
    m_angelegt = true;
    m_startordner = m_zielordner;
    m_starteintrag = r;
    m_startposition = haupt->lvModell->Zeile(r);
    m_startdatensatz = haupt->Linkliste.at(r);
    // The list and the status bar show the link just added, wherever the
    // sorted list put it.
    haupt->Datensatz_auswaehlen(r);
    return true;
}

bool frmLink::Aendern_speichern(frmmain *haupt, const Linkeintrag &neu)
{
    // Rewrites happen in the folder the dialog was opened over, which the main window may have
    // left.
    if (haupt->aktueller_Ordner() != m_startordner && !haupt->Ordner_auswaehlen(m_startordner)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" ist nicht mehr vorhanden.").arg(lblOrdner->text()),
                48, Speicherfehler, this);
        return false;
    }
    // The record the dialog was opened for, wherever the selection is now.
    const int r = Startdatensatz_finden(haupt->Linkliste);
    if (r < 0) {
        Meldung(QStringLiteral("Der Link \"%1\" ist in diesem Ordner nicht mehr vorhanden.")
                    .arg(m_startdatensatz.Titel),
                48, Speicherfehler, this);
        return false;
    }
    // The old record is kept to put back when saving fails, so list and model show the file's
    // content again.
    const Linkeintrag alt = haupt->Linkliste.at(r);
    haupt->Linkliste[r] = neu;
    // The model is told of the row after every change, also after the restore.
    haupt->lvModell->geaendert(r);
    if (!haupt->lvSpeichern(true)) {
        haupt->Linkliste[r] = alt;
        haupt->lvModell->geaendert(r);
        return false;
    }
    // The rewritten record becomes the start record, so the next apply finds it by its new fields.
    m_starteintrag = r;
    m_startposition = haupt->lvModell->Zeile(r);
    m_startdatensatz = neu;
    haupt->Datensatz_auswaehlen(r);
    return true;
}

bool frmLink::Verschieben(frmmain *haupt, const Linkeintrag &neu)
{
    const QString titel = QStringLiteral("Verschieben nicht möglich");
    const QString bleibt = QStringLiteral("\r\nDer Link bleibt im bisherigen Ordner.");
    // The file of each folder is worked on directly for the source check and the target write.
    const QString quelle = LinksDat::Datei_zu_Ordner(m_startordner);
    const QString ziel = LinksDat::Datei_zu_Ordner(m_zielordner);

    QString fehler;
    Linkliste_t quellliste;
    // The source is read and checked before anything is written to the target.
    if (!LinksDat::lesen(quelle, quellliste, &fehler)) {
        Meldung(fehler + bleibt, 48, titel, this);
        return false;
    }
    if (Startdatensatz_finden(quellliste) < 0) {
        Meldung(QStringLiteral("Der Link \"%1\" ist im bisherigen Ordner nicht mehr vorhanden.")
                    .arg(m_startdatensatz.Titel),
                48, titel, this);
        return false;
    }

    // The target's bytes as they are, to put back should the source refuse.
    const bool zielVorhanden = QFileInfo::exists(ziel);
    QByteArray zielVorher;
    if (zielVorhanden) {
        QFile f(ziel);
        // A target path that exists but is no regular file, or cannot be read, stops the move
        // before any write.
        if (!QFileInfo(ziel).isFile() || !f.open(QIODevice::ReadOnly)) {
            Meldung(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(ziel) + bleibt,
                    48, titel, this);
            return false;
        }
        zielVorher = f.readAll();
    }
    // The target first: the link leaves its folder only once it is safely
    // in the new one.
    if (!LinksDat::anhaengen(ziel, Linkliste_t{neu}, &fehler)) {
        Meldung(fehler + bleibt, 48, titel, this);
        return false;
    }
    // Undoes the append: a target file that did not exist is removed, otherwise its old bytes are
    // written back through QSaveFile, which replaces the file only on commit.
    const auto ziel_zuruecksetzen = [&] {
        bool ok;
        if (!zielVorhanden) {
            ok = QFile::remove(ziel);
        } else {
            QSaveFile f(ziel);
            ok = f.open(QIODevice::WriteOnly) && f.write(zielVorher) == zielVorher.size() && f.commit();
        }
        if (!ok)
            Meldung(QStringLiteral("Die Datei \"%1\" konnte nicht wiederhergestellt werden;\r\n"
                                   "der Link steht jetzt in beiden Ordnern.")
                        .arg(ziel),
                    48, titel, this);
    };

    // Now out of the source, through the main window's store.
    if (!haupt->Ordner_auswaehlen(m_startordner) || !haupt->lvLaden()) {
        ziel_zuruecksetzen();
        return false;
    }
    const int r = Startdatensatz_finden(haupt->Linkliste);
    if (r < 0) {
        ziel_zuruecksetzen();
        return false;
    }
    // The record is removed from the main window's list, at the index found again just above.
    haupt->lvLöschen_ein_Eintrag(r);
    // The last record going deletes the file right away.
    const bool entfernt = haupt->Linkliste.isEmpty() ? !QFileInfo::exists(quelle)
                                                     : haupt->lvSpeichern(true);
    // Either path failing undoes the target and reloads the source so the window shows what its
    // file holds.
    if (!entfernt) {
        ziel_zuruecksetzen();
        haupt->lvLaden();
        return false;
    }

    // The main window shows the target, and the moved link is the one this
    // dialog now stands for: a second apply acts on it, nothing else.
    haupt->Ordner_auswaehlen(m_zielordner);
    haupt->lvLaden();
    int neuIndex = -1;
    for (qsizetype i = haupt->Linkliste.size() - 1; i >= 0; --i) {
        if (gleicher_Datensatz(haupt->Linkliste.at(i), neu)) {
            neuIndex = static_cast<int>(i);
            break;
        }
    }
    m_startordner = m_zielordner;
    m_starteintrag = neuIndex;
    m_startposition = haupt->lvModell->Zeile(neuIndex);
    m_startdatensatz = neu;
    if (neuIndex >= 0)
        haupt->Datensatz_auswaehlen(neuIndex);
    return true;
}

void frmLink::cmdOK_Click()
{
    // OK with a title or address missing says so rather than closing as if
    // the link had been kept; with nothing changed since the last apply it
    // closes without writing.
    if (cmdUebernehmen->isEnabled() || txtTitel->text().isEmpty() || txtUrl->text().isEmpty())
        cmdÜbernehmen_Click();
    else
        LinkFehler = false;
    // Closes only when the apply succeeded or was not needed.
    if (!LinkFehler)
        done(QDialog::Accepted);
}

void frmLink::cmdabbrechen_Click()
{
    // Marks the cancel for done, which then puts the main window back on the start folder.
    m_abgebrochen = true;
    done(QDialog::Rejected);
}

// ---------------------------------------------------------------- closing

void frmLink::closeEvent(QCloseEvent *e)
{
    // QDialog's own handling rejects the dialog, so the close box also ends in done with Rejected.
    QDialog::closeEvent(e);
}

void frmLink::Schliessen_aufraeumen()
{
    frmmain *haupt = frmmain::Instanz();
    // Without a start folder there is nothing to return to.
    if (!haupt || m_startordner.isEmpty())
        return;
    // A folder that is gone leaves the main window where it is.
    if (!haupt->Ordner_auswaehlen(m_startordner))
        return;
    // Reloaded so the list shows the file as it is after any applied changes.
    haupt->lvLaden();
    // Only a record that is still there is selected again.
    haupt->Datensatz_auswaehlen(Startdatensatz_finden(haupt->Linkliste));
}

void frmLink::done(int r)
{
    // Cancel, Esc and the close box put the main window back on the folder
    // the dialog was opened over.
    if ((r != QDialog::Accepted || m_abgebrochen) && m_zielordner != m_startordner)
        Schliessen_aufraeumen();
    // The cancel mark is reset so it cannot apply to a later close.
    m_abgebrochen = false;
    QDialog::done(r);
    // The on-top flag and IV apply to one showing only.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    IV = false;
    QPointer<frmLink> &instanz = GlobaleInstanz();
    // Only the shared instance deletes itself; deleteLater waits until the current event has
    // finished, and clearing the pointer makes Instanz build a new dialog next time.
    if (instanz == this) {
        instanz.clear();
        deleteLater();
    }
}

// ---------------------------------------------------------------- target folder

void frmLink::cmdÄndern_Click()
{
    frmmain *haupt = frmmain::Instanz();
    // Without a data path there is no folder tree to choose from.
    if (!haupt || haupt->Pfad().isEmpty())
        return;
    {
        // Scoped to the folder dialog's lifetime, which ends before the choice is read back.
        const Knopfsperre gesperrt(cmdAendern);
        frmOrdner &o = frmOrdner::Instanz();
        o.Ordnertitel.clear();
        o.Pfad = Datenordner(haupt->Pfad());
        o.key = haupt->aktueller_Ordner();
        o.Extra = 0;
        // The folder dialog is shown over the link folders with the main window's current folder
        // preselected.
        o.Ordner_Laden = true;
        o.IV = IV;
        o.setWindowTitle(QStringLiteral("Ordner wählen"));
        o.Zeigen();
    }
    // The chosen folder is read back from the main window's current folder.
    Zielordner_uebernehmen();
}

void frmLink::Zielordner_uebernehmen()
{
    frmmain *haupt = frmmain::Instanz();
    if (!haupt)
        return;
    const QString ordner = haupt->aktueller_Ordner();
    // An empty current folder keeps the previous target.
    if (!ordner.isEmpty())
        m_zielordner = Pfad_mit_Backslash(ordner);
    if (QTreeWidgetItem *k = haupt->tvTreeView->currentItem())
        lblOrdner->Wert_setzen(k->text(0));
    Uebernehmen_freigeben();
}

// ---------------------------------------------------------------- icon

void frmLink::Symbolbild_zeigen()
{
    const auto &s = Sammlung();
    // An icon number without a picture shows the default icon instead.
    const int nummer = s.ILSymbole.bild(SelectSymbol).isNull() ? s.Standard_Icons[2] : SelectSymbol;
    Symbolbild_setzen(picSymbol, nummer, Symbolzweck);
}

void frmLink::Symbolordner_anzeigen()
{
    lblSymbolordner->Wert_setzen(Symbolordnertext + m_unterordner);
}

void frmLink::Symbolname_setzen()
{
    // Numbers below 4 take the file name from the title. Others split their key at the last
    // backslash: "SUB\STERN.ICO" becomes "sub\stern.ico", schnitt 4, name "stern.ico", sub-folder
    // "sub\"; a key without a backslash gives schnitt 0 and an empty sub-folder.
    if (SelectSymbol < 4) {
        txtIconname->setText(Symbolname_aus_Titel(txtTitel->text()));
        m_unterordner.clear();
    } else {
        const QString k = Sammlung().ILSymbole.schluessel(SelectSymbol).toLower();
        const qsizetype schnitt = k.lastIndexOf(QLatin1Char('\\')) + 1;
        txtIconname->setText(k.mid(schnitt));
        m_unterordner = k.left(schnitt);
    }
    Symbolordner_anzeigen();
}

void frmLink::cmdSymbol_Click()
{
    frmImageList &l = frmImageList::Instanz();
    bool gewaehlt = false;
    {
        const Knopfsperre gesperrt(cmdSymbol);
        l.IV = IV;
        // Waehlen shows the chooser again for each folder switch and is true only when an icon was
        // clicked.
        gewaehlt = l.Waehlen();
    }
    if (gewaehlt)
        Symbol_uebernehmen(l.selSymbol);
}

void frmLink::Symbol_uebernehmen(const QString &schluessel)
{
    const auto &s = Sammlung();
    QString name = schluessel;
    // The key is resolved with the default icon as fallback; then picture, name field, sub-folder
    // and apply button follow SelectSymbol.
    Icon_laden(SelectSymbol, name, s.Standard_Icons[2], s.Standard_Icon_Namen[2]);
    Symbolbild_zeigen();
    Symbolname_setzen();
    Uebernehmen_freigeben();
}

QString frmLink::Symbolunterordner_pfad() const
{
    // No icon folder means no target path; callers treat an empty result as unusable.
    const QString basis = Sammlung().Symbolordner;
    if (basis.isEmpty())
        return {};
    QString ordner = Pfad_mit_Backslash(basis);
    // The key form "sub\web\" splits into "sub" and "web".
    const QStringList teile = m_unterordner.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &teil : teile) {
        // A part of "." or "..", or one holding "/", makes the whole result empty.
        if (teil == QLatin1String(".") || teil == QLatin1String("..") || teil.contains(QLatin1Char('/')))
            return {};
        // "sub" from an icon key finds "Sub" on disk.
        ordner = Datei_im_Ordner(ordner, teil) + QLatin1Char('/');
    }
    return ordner;
}

QString frmLink::Symbolzieldatei() const
{
    // A missing name gives an empty path, which cmdDownload_Click reports as such.
    if (Symbolname_fehlt(txtIconname->text()))
        return {};
    QString n = txtIconname->text();
    // A four-character ending is cut, so "favicon.ico" becomes "favicon" and "x.png" becomes "x";
    // "a.b" is shorter than four and kept.
    if (n.size() >= 4 && n.at(n.size() - 4) == QLatin1Char('.'))
        n.chop(4);
    Dateiname_bereinigen(n);
    const QString ordner = Symbolunterordner_pfad();
    return ordner.isEmpty() ? QString() : ordner + n;
}

void frmLink::cmdPfad_Click()
{
    // Without an icon folder there is nothing to choose from.
    const QString basis = Sammlung().Symbolordner;
    if (basis.isEmpty())
        return;
    frmOrdner &o = frmOrdner::Instanz();
    o.Ordnertitel = QStringLiteral("Symbole");
    o.Pfad = Pfad_mit_Backslash(basis);
    const QString unter = Symbolunterordner_pfad();
    // The folder dialog starts on the current sub-folder, or on the icon folder when the
    // sub-folder is unusable.
    o.key = unter.isEmpty() ? o.Pfad : unter;
    o.Extra = 4;
    o.Ordner_Laden = false;
    o.IV = IV;
    o.setWindowTitle(QStringLiteral("Symbol Ordner:"));
    o.Zeigen();
    cmdPfad->setFocus();
    // Empty when no folder was chosen.
    if (!o.Pfad_neuerOrdner.isEmpty())
        Symbolunterordner_uebernehmen(o.Pfad_neuerOrdner);
}

void frmLink::Symbolunterordner_uebernehmen(const QString &pfad)
{
    const QString basis = Pfad_mit_Backslash(Sammlung().Symbolordner);
    const QString p = Pfad_mit_Backslash(pfad);
    // The path must lie in the icon folder; a base of at most one character is refused.
    if (basis.size() <= 1 || !p.startsWith(basis))
        return;
    // Example: a relative part "Sub/Web/" gives the parts "Sub" and "Web", stored as "Sub\Web\";
    // the icon folder itself gives no parts and an empty sub-folder.
    const QStringList teile = p.mid(basis.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &teil : teile)
        if (teil == QLatin1String(".") || teil == QLatin1String(".."))
            return;
    m_unterordner = teile.isEmpty() ? QString() : teile.join(QLatin1Char('\\')) + QLatin1Char('\\');
    Symbolordner_anzeigen();
    // "Symbol.ico" is the name used for a link without a title; once a title exists it is replaced
    // by one made from the title.
    if (txtIconname->text() == QLatin1String("Symbol.ico"))
        txtIconname->setText(Symbolname_aus_Titel(txtTitel->text()));
}

void frmLink::Command1_Click()
{
    // Back to the icon folder itself.
    m_unterordner.clear();
    Symbolordner_anzeigen();
}

void frmLink::cmdDownload_Click()
{
    // Empty when either the name or the sub-folder is unusable; the message below tells which.
    const QString ziel = Symbolzieldatei();
    if (ziel.isEmpty()) {
        // Either the name is no name, or the sub-folder leads nowhere.
        Meldung(Symbolname_fehlt(txtIconname->text()) ? Symbolname_fehlt_Text()
                          : QStringLiteral("Der Symbolordner \"Symbole\\%1\" ist nicht verwendbar.")
                                .arg(m_unterordner),
                48, Eingabefehler, this);
        Symbolname_fokussieren();
        return;
    }
    // true asks for the favicon, false for the address typed in txtIconUrl; the dialog itself is
    // passed along with the target file.
    const qint16 neu = Symbol_herunterladen(optIcon[0]->isChecked(), *this, 0, ziel);
    // A negative result leaves the current icon in place.
    if (neu >= 0) {
        SelectSymbol = neu;
        Symbolbild_zeigen();
        Uebernehmen_freigeben();
    }
}

QString frmLink::Seitenadresse() const
{
    return txtUrl->text();
}

QString frmLink::Symboladresse() const
{
    return txtIconUrl->text();
}

QString frmLink::Symbolname() const
{
    return txtIconname->text();
}

void frmLink::Symbolname_fokussieren()
{
    txtIconname->setFocus();
    von_vorn_markieren(txtIconname);
}

void frmLink::Download_sperren(bool gesperrt)
{
    cmdDownload->setEnabled(!gesperrt);
}

void frmLink::Symbol_zeigen(int index, qint16 bild)
{
    // Only index 0 changes the picture; any other index is ignored.
    if (index != 0)
        return;
    Symbolbild_setzen(picSymbol, bild, Symbolzweck);
}

// ---------------------------------------------------------------- drops, keys, clicks

void frmLink::Link_uebernehmen(const QString &url, const QString &titel)
{
    // An empty part keeps what the field already holds.
    if (!url.isEmpty())
        txtUrl->setText(url);
    if (!titel.isEmpty())
        txtTitel->setText(titel);
    // Here the icon name gets the ".ico" ending, unlike the names made in getURL and
    // Symbolname_setzen.
    txtIconname->setText(Symbolname_aus_Titel(txtTitel->text(), QStringLiteral(".ico")));
    for (QLineEdit *e : {txtTitel, txtUrl, txtIconname})
        e->setCursorPosition(0);
}

bool frmLink::eventFilter(QObject *obj, QEvent *ev)
{
    const bool textfeld = obj == txtTitel || obj == txtUrl || obj == txtInfo;
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (textfeld) {
            // Enter applies and keeps the dialog open (also in change mode,
            // where the apply button is hidden).
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter is swallowed either way, so it never reaches the dialog's default
                // handling; it applies only while the apply button is enabled.
                if (cmdUebernehmen->isEnabled())
                    cmdÜbernehmen_Click();
                return true;
            }
            // A typed quote is dropped; a pasted one is caught by the checks in
            // cmdÜbernehmen_Click.
            if (k->text() == QLatin1String("\""))
                return true;
        } else if (obj == txtIconname) {
            // Only single typed characters are blocked; pasted text is cleaned by
            // Symbolname_bereinigen.
            static const QString verboten = QStringLiteral("\"*/:<>?\\|");
            if (k->text().size() == 1 && verboten.contains(k->text().at(0)))
                return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Both branches return true, so QLineEdit's own drag handling never runs on these two
        // fields and cannot insert the dragged text itself.
        if (obj == txtTitel || obj == txtUrl) {
            auto *d = static_cast<QDragMoveEvent *>(ev);
            if (ist_Linkdrop(d->mimeData())) {
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                d->setDropAction(Qt::IgnoreAction);
                d->ignore();
            }
            return true;
        }
        break;
    case QEvent::Drop:
        if (obj == txtTitel || obj == txtUrl) {
            auto *d = static_cast<QDropEvent *>(ev);
            if (!ist_Linkdrop(d->mimeData())) {
                d->ignore();
                return true;
            }
            // The dropped data fills address, title and icon name together, whichever of the two
            // fields it lands on.
            const Gezogener_Link link = Link_aus_Ziehdaten(d->mimeData());
            Link_uebernehmen(link.url, link.titel);
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // A click on a listed label focuses and selects its field; a disabled field, such as the
        // icon address while Favicon is checked, is left alone, but the click is still consumed.
        if (auto *l = qobject_cast<QLabel *>(obj); l && m_feldlabels.contains(l)) {
            if (auto *feld = qobject_cast<QLineEdit *>(l->buddy()); feld && feld->isEnabled()) {
                feld->setFocus();
                von_vorn_markieren(feld);
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(obj, ev);
}
