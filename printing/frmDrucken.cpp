/*
 * A non-modal print dialog with at most one instance at a time. The user picks which links to
 * print, which fields, a printer or a PDF file, and the font. The range and the fields are stored
 * as soon as they change. The page layout is held in m_seite: once set up through "Einstellungen",
 * it is laid over every printer chosen afterwards; otherwise it follows the chosen printer.
 * "Vorschau" and "Drucken" both build a print source from the current choices through Quelle().
 * The preview draws a scaled picture of the page, while printing writes a PDF or feeds a QPrinter
 * under a cancellable progress dialog. m_druckt keeps a second print, cancelling and closing away
 * while one runs.
 */
#include "printing/frmDrucken.h"

#include "core/Druckeinstellungen.h"
#include "core/Sammlung.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/frmmain.h"
#include "platform/Bildschirmeinpassung.h"
#include "platform/Dateidialoge.h"
#include "platform/Druckerliste.h"
#include "platform/Meldungen.h"
#include "platform/Schriftwahl.h"
#include "platform/Twips.h"
#include "printing/Seitenlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The one open dialog. The QPointer turns null once the dialog is deleted (it deletes itself on
// close), so oeffnen then builds a new one.
QPointer<frmDrucken> &offenes()
{
    static QPointer<frmDrucken> d;
    return d;
}

// Title of the dialog, of its messages and of the progress window.
const QString Titel = QStringLiteral("Drucken");

// The preview box's start size in twips: a portrait page fits it by height,
// a landscape page by width.
constexpr double Vorschau_Breite = 2696;
constexpr double Vorschau_Hoehe = 3780;

// Where the last PDF of this session went; the next one is offered there.
QString &letzter_PDF_Ordner()
{
    // Empty until the first PDF is written; cmddrucken_Click then falls back to the documents
    // folder, and to the home folder if that is empty or missing.
    static QString o;
    return o;
}

}  // namespace

frmDrucken::frmDrucken(frmmain *hauptfenster)
    : QDialog(hauptfenster), m_haupt(hauptfenster), m_drucker(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmDrucken"));
    setWindowTitle(Titel);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    if (hauptfenster)
        setWindowIcon(hauptfenster->windowIcon());

    Oberflaeche_aufbauen();
    // A page set up earlier is taken over and marked, so Drucker_gewaehlt lays it over each
    // printer instead of taking the printer's own.
    if (Eingerichtete_Seite()) {
        m_seite = *Eingerichtete_Seite();
        m_eingerichtet = true;
    }
    Bildschirm::beim_Zeigen_einpassen(this);

    // What the user chose last time; values out of range read as defaults.
    const int bereich = std::clamp(Druckbereich_lesen(), 0, 2);
    // std::clamp maps a stored 5 to 2 and a stored -1 to 0, so the index into optBereich always
    // exists.
    optBereich[bereich]->setChecked(true);
    const Druckfelder felder = Druckdaten_lesen();
    for (int i = 0; i < 4; ++i)
        chkdrucken[i]->setChecked(felder[i]);

    // This already selects an entry and sets up m_drucker, before the currentIndexChanged
    // connection below exists.
    Druckerliste_fuellen();
    Schrift_zeigen();

    // Connected only now: filling the controls is no change to store.
    for (int i = 0; i < 3; ++i)
        connect(optBereich[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                Bereich_geklickt(i);
        });
    for (QCheckBox *c : chkdrucken)
        connect(c, &QCheckBox::toggled, this, [this] { Felder_geklickt(); });
    // From now on each choice in the list switches m_drucker to that printer or to PDF output.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Drucker_gewaehlt(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmddrucken, &QPushButton::clicked, this, [this] { cmddrucken_Click(); });
    // Goes through the reject() override, so it does nothing while a print runs.
    connect(cmdabbrechen, &QPushButton::clicked, this, [this] { reject(); });
}

frmDrucken::~frmDrucken() = default;

// Returns the open dialog, or builds one with this main window as parent, and brings it to the
// front either way.
frmDrucken *frmDrucken::oeffnen(frmmain *hauptfenster)
{
    QPointer<frmDrucken> &d = offenes();
    if (!d)
        d = new frmDrucken(hauptfenster);
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}

// Null when no dialog is open.
frmDrucken *frmDrucken::Instanz()
{
    return offenes().data();
}

// The last entry of the printer list; PDF_gewaehlt relies on it staying last. It is also the save
// dialog's title and the value stored as the printer after a PDF print.
QString frmDrucken::PDF_Eintrag()
{
    return QStringLiteral("In PDF-Datei drucken");
}

void frmDrucken::Oberflaeche_aufbauen()
{
    const auto knopf = [this](const QString &text, const char *name) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        // The accessible name drops the mnemonic marker: "&Drucken" is read as "Drucken".
        k->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        return k;
    };

    Frame1 = new QGroupBox(QStringLiteral("Druckbereich"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *bereich = new QVBoxLayout(Frame1);
    const QStringList bereiche{QStringLiteral("Alle Links des  gewählten Ordners drucken."),
                               QStringLiteral("Nur die markierten Links des gewählten Ordners drucken."),
                               QStringLiteral("Alle Links sämtlicher Ordner drucken.")};
    for (int i = 0; i < 3; ++i) {
        optBereich[i] = new QRadioButton(bereiche[i], Frame1);
        optBereich[i]->setObjectName(QStringLiteral("optBereich%1").arg(i));
        optBereich[i]->setAccessibleName(bereiche[i]);
        bereich->addWidget(optBereich[i]);
    }

    Frame2 = new QGroupBox(QStringLiteral("Was soll gedruckt werden?"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *felder = new QGridLayout(Frame2);
    const QStringList feldnamen{QStringLiteral("Titel"), QStringLiteral("Url"),
                                QStringLiteral("Datum und Zeit"), QStringLiteral("Info")};
    for (int i = 0; i < 4; ++i) {
        chkdrucken[i] = new QCheckBox(feldnamen[i], Frame2);
        chkdrucken[i]->setObjectName(QStringLiteral("chkdrucken%1").arg(i));
        chkdrucken[i]->setAccessibleName(feldnamen[i]);
        // Two columns: Titel (0,0), Url (0,1), Datum und Zeit (1,0), Info (1,1).
        felder->addWidget(chkdrucken[i], i / 2, i % 2);
    }

    Label1 = new QLabel(QStringLiteral("Drucker:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setAccessibleName(QStringLiteral("Drucker"));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // See eventFilter: printable keys are kept from the list.
    Combo1->installEventFilter(this);
    Label1->setBuddy(Combo1);
    Command1 = knopf(QStringLiteral("&Einstellungen"), "Command1");

    Label2 = new QLabel(QStringLiteral("Schriftart:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblSchrift = new QLabel(this);
    lblSchrift->setObjectName(QStringLiteral("lblSchrift"));
    lblSchrift->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Command2 = knopf(QStringLiteral("&Ändern"), "Command2");
    // Reached by Tab after "Einstellungen", a bare "Ändern" would not say
    // what it changes.
    Command2->setAccessibleName(QStringLiteral("Schriftart ändern"));

    Label3 = new QLabel(QStringLiteral("Druckvorschau:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Druckvorschau"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setAutoFillBackground(true);
    QPalette weiss = Picture1->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(weiss);
    // The box's start size in screen pixels; Vorschau_skalieren later shrinks the box itself
    // inside it.
    const QSize start(Twips::zu_Pixel_X(Vorschau_Breite), Twips::zu_Pixel_Y(Vorschau_Hoehe));
    Picture1->setFixedSize(start);
    // The box shrinks to the page's proportions inside its start size; the
    // place it stands in keeps that size, so the dialog does not jump.
    auto *vorschauplatz = new QWidget(this);
    vorschauplatz->setFixedSize(start);
    auto *platz = new QGridLayout(vorschauplatz);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->addWidget(Picture1, 0, 0, Qt::AlignCenter);
    Command3 = knopf(QStringLiteral("&Vorschau"), "Command3");

    cmddrucken = knopf(QStringLiteral("&Drucken"), "cmddrucken");
    // Enter in the dialog starts the print.
    cmddrucken->setDefault(true);
    cmdabbrechen = knopf(QStringLiteral("&Abbrechen"), "cmdabbrechen");

    auto *links = new QVBoxLayout;
    links->addWidget(Frame1);
    links->addWidget(Frame2);
    auto *geraet = new QGridLayout;
    geraet->addWidget(Label1, 0, 0);
    geraet->addWidget(Combo1, 0, 1);
    geraet->addWidget(Command1, 0, 2);
    geraet->addWidget(Label2, 1, 0);
    geraet->addWidget(lblSchrift, 1, 1);
    geraet->addWidget(Command2, 1, 2);
    geraet->setColumnStretch(1, 1);
    links->addLayout(geraet);
    links->addStretch(1);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(Label3);
    rechts->addWidget(vorschauplatz);
    rechts->addWidget(Command3);
    rechts->addStretch(1);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmddrucken);
    knoepfe->addWidget(cmdabbrechen);

    auto *oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(rechts);
    auto *ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addLayout(knoepfe);
    // The dialog cannot be shrunk below what its layout needs.
    ganz->setSizeConstraint(QLayout::SetMinimumSize);
}

void frmDrucken::Druckerliste_fuellen()
{
    Druckerliste &liste = Plattform::druckerliste();
    m_druckernamen = liste.namen();
    {
        // Clearing, filling and selecting would each signal a change; the one Drucker_gewaehlt
        // call after the block sets up the printer for the final entry.
        const QSignalBlocker still(Combo1);
        Combo1->clear();
        Combo1->addItems(m_druckernamen);
        Combo1->addItem(PDF_Eintrag());
        // The printer of the last print, else the system's default; without
        // any printer only the PDF file is left.
        int i = -1;
        // findText searches the whole list, the PDF entry included, so after a PDF print the PDF
        // entry is chosen again.
        if (!Aktueller_Drucker().isEmpty())
            i = Combo1->findText(Aktueller_Drucker(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0)
            i = m_druckernamen.indexOf(liste.standard());
        if (i < 0)
            i = m_druckernamen.isEmpty() ? Combo1->count() - 1 : 0;
        Combo1->setCurrentIndex(i);
    }
    Drucker_gewaehlt();
}

int frmDrucken::Druckerindex_suchen(const QString &Name) const
{
    // An unknown name gives -1 from indexOf, which becomes 0, the first printer. With no printers,
    // value(0) then yields an empty name.
    return std::max<int>(0, m_druckernamen.indexOf(Name));
}

bool frmDrucken::PDF_gewaehlt() const
{
    return Combo1->currentIndex() == Combo1->count() - 1;
}

void frmDrucken::Drucker_gewaehlt()
{
    // The PDF entry switches output to PDF; any other entry is looked up by its text among the
    // printer names.
    if (PDF_gewaehlt())
        m_drucker->setOutputFormat(QPrinter::PdfFormat);
    else
        m_drucker->setPrinterName(m_druckernamen.value(Druckerindex_suchen(Combo1->currentText())));
    // A page the user has set up stays as it is; otherwise each printer
    // brings its own.
    if (m_eingerichtet)
        m_drucker->setPageLayout(m_seite);
    else
        m_seite = m_drucker->pageLayout();
}

void frmDrucken::Schrift_zeigen()
{
    // The font and colour the listing is printed with.
    const Druckerschrift &d = Druckerschrift_aktuell();
    lblSchrift->setText(d.schrift.family());
    // Read as the font it shows; the label beside it says what that is.
    lblSchrift->setAccessibleName(d.schrift.family());
    lblSchrift->setAccessibleDescription(QStringLiteral("Schriftart"));
    // Style and colour show here, the size does not: the label stays one
    // line of the dialog.
    QFont f = font();
    f.setBold(d.schrift.bold());
    f.setItalic(d.schrift.italic());
    f.setUnderline(d.schrift.underline());
    f.setStrikeOut(d.schrift.strikeOut());
    lblSchrift->setFont(f);
    QPalette p = lblSchrift->palette();
    p.setColor(QPalette::WindowText, d.farbe);
    lblSchrift->setPalette(p);
}

void frmDrucken::Bereich_geklickt(int index)
{
    Druckbereich_schreiben(index);
}

void frmDrucken::Felder_geklickt()
{
    // Zero-initialised, then filled in the checkbox order Titel, Url, Datum und Zeit, Info.
    Druckfelder felder{};
    for (int i = 0; i < 4; ++i)
        felder[i] = chkdrucken[i]->isChecked();
    Druckdaten_schreiben(felder);
}

bool frmDrucken::eventFilter(QObject *obj, QEvent *ev)
{
    // A printer is chosen from the list only: typed characters would jump
    // to a printer by its first letter.
    if (obj == Combo1 && ev->type() == QEvent::KeyPress) {
        // The cast holds because only KeyPress events get here. Arrow keys have empty text, and
        // Tab or Enter are not printable, so they pass on.
        const auto *k = static_cast<QKeyEvent *>(ev);
        if (!k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void frmDrucken::Command1_Click()
{
    // Opens the setup on the page now in use.
    m_drucker->setPageLayout(m_seite);
    if (!Plattform::druckerliste().einrichten(this, *m_drucker)) {
        // The dialog may have touched the printer before it was cancelled.
        m_drucker->setPageLayout(m_seite);
        return;
    }
    // Kept in three places: for this dialog, as the flag that overrides later printer changes, and
    // in Eingerichtete_Seite, which a newly built dialog reads in its constructor.
    m_seite = m_drucker->pageLayout();
    m_eingerichtet = true;
    Eingerichtete_Seite() = m_seite;
    // The preview is redrawn only if one is already shown.
    if (m_vorschau)
        Command3_Click();
}

void frmDrucken::Command2_Click()
{
    // A reference: writing to d changes the current print font, which Druckerschrift_schreiben
    // then stores.
    Druckerschrift &d = Druckerschrift_aktuell();
    const std::optional<Schriftangabe> wahl = Plattform::schriftwahl().waehlen(
        this, QStringLiteral("Schriftart"), Schriftangabe{d.schrift, d.farbe});
    // A cancelled choice leaves font and colour as they were.
    if (!wahl)
        return;
    d.schrift = wahl->schrift;
    d.farbe = wahl->farbe;
    Druckerschrift_schreiben();
    Schrift_zeigen();
    if (m_vorschau)
        Command3_Click();
}

bool frmDrucken::Sammlung_pruefen()
{
    // Printing needs a main window with an open collection, told by a non-empty path.
    if (m_haupt && !m_haupt->Pfad().isEmpty())
        return true;
    Meldung(QStringLiteral("Es ist keine Sammlung geöffnet: es gibt nichts zu drucken."), 48, Titel, this);
    return false;
}

std::unique_ptr<Druckquelle> frmDrucken::Quelle() const
{
    Druckfelder felder{};
    for (int i = 0; i < 4; ++i)
        felder[i] = chkdrucken[i]->isChecked();
    // Both sources get the collection's data folder; the folder source also gets the folder to
    // print.
    const QString daten = Datenordner(m_haupt->Pfad());
    if (optBereich[2]->isChecked())
        return Druckquelle_alle(daten, felder);

    // The links as the list shows them, in its sort order.
    Linkliste_t eintraege;
    const Linkliste_t &liste = m_haupt->Linkliste;
    // Skips record numbers outside Linkliste, such as -1, so a stale row or mark adds nothing.
    const auto nehmen = [&](int datensatz) {
        if (datensatz >= 0 && datensatz < liste.size())
            eintraege.append(liste.at(datensatz));
    };
    // Marked records in the order markierte_Datensaetze gives them.
    if (optBereich[1]->isChecked()) {
        for (int datensatz : m_haupt->markierte_Datensaetze())
            nehmen(datensatz);
    } else if (m_haupt->lvModell) {
        const int n = m_haupt->lvModell->rowCount();
        for (int r = 0; r < n; ++r)
            nehmen(m_haupt->lvModell->Datensatz(r));
    }
    QString ordner = m_haupt->aktueller_Ordner();
    // Without a current folder the data folder stands in as the folder to print.
    if (ordner.isEmpty())
        ordner = daten;
    return Druckquelle_Ordner(ordner, daten, eintraege, felder);
}

QSize frmDrucken::Vorschau_skalieren()
{
    // Always from the start size: a second preview is the same as the first.
    const QSize start(Twips::zu_Pixel_X(Vorschau_Breite), Twips::zu_Pixel_Y(Vorschau_Hoehe));
    const int rand = 2 * Picture1->frameWidth();
    const QSizeF seite = m_seite.fullRectPoints().size();
    const double innen_b = start.width() - rand;
    const double innen_h = start.height() - rand;
    // A page without size keeps the start box.
    if (seite.width() <= 0 || seite.height() <= 0) {
        Picture1->setFixedSize(start);
        return {int(innen_b), int(innen_h)};
    }
    const double hoehenfaktor = innen_h / seite.height();
    const double breitenfaktor = innen_b / seite.width();
    QSize innen;
    // The tighter factor wins. With an inner start of 180 × 252 px, an A4 page in portrait (595 ×
    // 842 pt) gives height factor 0.299 < width factor 0.303, so 178 × 252. In landscape (842 ×
    // 595) the width factor 0.214 wins, giving 180 × 127.
    if (hoehenfaktor < breitenfaktor)
        innen = QSize(std::max(1, int(std::lround(seite.width() * hoehenfaktor))), int(innen_h));
    else
        innen = QSize(int(innen_b), std::max(1, int(std::lround(seite.height() * breitenfaktor))));
    // The frame is added back around the inner picture size, which is returned for drawing.
    Picture1->setFixedSize(innen + QSize(rand, rand));
    return innen;
}

void frmDrucken::Command3_Click()
{
    if (!Sammlung_pruefen())
        return;
    // Resized first, so the picture is drawn at the box's new inner size.
    const QSize innen = Vorschau_skalieren();
    // The picture is drawn in device pixels and tagged with the ratio. At ratio 2, a 178 × 252 box
    // gets a 356 × 504 image that shows at 178 × 252 logical pixels.
    const double dpr = Picture1->devicePixelRatioF();
    std::unique_ptr<Druckquelle> quelle = Quelle();
    const Druckerschrift &d = Druckerschrift_aktuell();
    QImage bild = Vorschau_zeichnen(m_seite, *quelle, d.schrift, d.farbe,
                                    QSize(int(innen.width() * dpr), int(innen.height() * dpr)));
    bild.setDevicePixelRatio(dpr);
    Picture1->setPixmap(QPixmap::fromImage(bild));
    // From now on, page and font changes redraw the preview.
    m_vorschau = true;
}

void frmDrucken::cmddrucken_Click()
{
    // m_druckt stops a second print while one runs, since processEvents keeps events flowing
    // during the print.
    if (m_druckt || !Sammlung_pruefen())
        return;

    const bool pdf = PDF_gewaehlt();
    QString datei;
    QString drucker;
    if (pdf) {
        QString ordner = letzter_PDF_Ordner();
        if (ordner.isEmpty())
            ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
            ordner = QDir::homePath();
        // The suggested name is the collection's base name with ".pdf", in the last PDF folder.
        const QString vorschlag = QDir(ordner).filePath(QFileInfo(m_haupt->Pfad()).completeBaseName()
                                                        + QStringLiteral(".pdf"));
        datei = Plattform::dateidialoge().datei_speichern(this, PDF_Eintrag(),
                                                           QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"),
                                                           vorschlag);
        if (datei.isEmpty())
            return;
        // The check ignores case, so "liste.PDF" gets no second suffix.
        if (!datei.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            datei += QStringLiteral(".pdf");
        // The file dialog does not ask; the name is checked as the PDF gets
        // it, with ".pdf" added.
        if (QFileInfo::exists(datei)
            && Meldung(QStringLiteral("Die Datei \"%1\" existiert bereits.\r\nSoll sie ersetzt werden?")
                           .arg(QDir::toNativeSeparators(datei)),
                       4 + 48 + 256, Titel, this)
                   != Antwort::Ja)
            return;
        // The folder is remembered only once the file name is settled.
        letzter_PDF_Ordner() = QFileInfo(datei).absolutePath();
        // Stored as the printer, so Druckerliste_fuellen selects the PDF entry next time.
        Aktueller_Drucker() = PDF_Eintrag();
    } else {
        drucker = m_druckernamen.value(Druckerindex_suchen(Combo1->currentText()));
        Aktueller_Drucker() = drucker;
    }

    // Events run during the print and may delete the dialog; the guard tells whether it still
    // exists afterwards.
    QPointer<frmDrucken> selbst(this);
    m_druckt = true;
    // Disabled so the choices cannot change while the print runs.
    setEnabled(false);

    // Beside the dialog, not inside it: a disabled dialog would take the
    // cancel button with it.
    QProgressDialog fortschritt(QStringLiteral("Der Ausdruck wird vorbereitet ..."),
                                QStringLiteral("Abbrechen"), 0, 1000, m_haupt);
    fortschritt.setWindowTitle(Titel);
    fortschritt.setWindowModality(Qt::ApplicationModal);
    // Reaching 1000 neither hides nor resets the bar; it is hidden explicitly once the print
    // returns.
    fortschritt.setAutoClose(false);
    fortschritt.setAutoReset(false);
    fortschritt.setMinimumDuration(0);
    fortschritt.show();
    // Lets the progress window paint before the work starts.
    QCoreApplication::processEvents();
    // Called by the print with the pages done and the fraction done. The fraction is scaled to the
    // bar's 0–1000 range and clamped, so 0.375 gives 375. The return value is false once
    // "Abbrechen" was pressed.
    const Druckfortschritt weiter = [&fortschritt](int seiten, double anteil) {
        fortschritt.setLabelText(seiten == 1 ? QStringLiteral("1 Seite gedruckt")
                                             : QStringLiteral("%1 Seiten gedruckt").arg(seiten));
        fortschritt.setValue(std::clamp(int(anteil * 1000), 0, 1000));
        QCoreApplication::processEvents();
        return !fortschritt.wasCanceled();
    };

    std::unique_ptr<Druckquelle> quelle = Quelle();
    // A copy, so the font in use cannot change during the print.
    const Druckerschrift schrift = Druckerschrift_aktuell();
    Druckergebnis ergebnis;
    if (pdf) {
        ergebnis = Listing_als_PDF(datei, m_seite, *quelle, schrift.schrift, schrift.farbe, weiter);
    } else {
        // A separate QPrinter is used for the print, set up with the chosen name, the page in use
        // and the collection's name as document name.
        QPrinter geraet(QPrinter::HighResolution);
        geraet.setPrinterName(drucker);
        geraet.setPageLayout(m_seite);
        geraet.setDocName(QFileInfo(m_haupt->Pfad()).completeBaseName());
        ergebnis = Listing_drucken(geraet, *quelle, schrift.schrift, schrift.farbe, weiter);
    }
    fortschritt.hide();
    // The dialog was deleted meanwhile, so no member may be touched.
    if (!selbst)
        return;
    m_druckt = false;
    setEnabled(true);

    // A cancelled print shows no message and leaves the dialog open.
    if (ergebnis.abgebrochen)
        return;
    if (!ergebnis.ok) {
        Meldung(ergebnis.fehler.isEmpty() ? QStringLiteral("Der Ausdruck ist fehlgeschlagen.")
                                          : ergebnis.fehler,
                16, Titel, this);
        return;
    }
    // Folders that could not be read are reported with singular or plural wording before the
    // dialog closes.
    if (ergebnis.uebersprungen == 1)
        Meldung(QStringLiteral("1 Ordner konnte nicht gelesen werden und fehlt im Ausdruck."), 48,
                Titel, this);
    else if (ergebnis.uebersprungen > 1)
        Meldung(QStringLiteral("%1 Ordner konnten nicht gelesen werden und fehlen im Ausdruck.")
                    .arg(ergebnis.uebersprungen),
                48, Titel, this);
    accept();
}

void frmDrucken::reject()
{
    // Escape and "Abbrechen" are ignored while a print runs.
    if (m_druckt)
        return;
    QDialog::reject();
}

void frmDrucken::closeEvent(QCloseEvent *e)
{
    if (m_druckt) {
        // Closing the window is refused while a print runs.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
