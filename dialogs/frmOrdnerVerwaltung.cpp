/*
 * Adds a new sub-folder under the main window's selected tree node, or renames the selected folder
 * and changes its two icons (index 0 normal, 1 selected). Form_Load reads the node and its icon
 * numbers and records a state string. Text edits and the icon commands change m_symbolnummern and
 * m_geaendert, and OK_Schalter_pruefen enables OK only once that state differs from the start.
 * Icons come from frmImageList, the collection's standards, or a download into a sub-folder of the
 * icon folder chosen with frmOrdner in mode 4. OK first checks that the main window still shows
 * the node captured at load, then changes the disk, writes or removes Data.ini with rollback on
 * failure, and updates the tree.
 */
#include "dialogs/frmOrdnerVerwaltung.h"

#include "core/Dateioperationen.h"
#include "core/Ordneroperationen.h"
#include "core/IniDatei.h"
#include "core/Sammlung.h"
#include "dialogs/Dialoghilfen.h"
#include "dialogs/frmImageList.h"
#include "dialogs/frmOrdner.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Ansage.h"
#include "platform/Meldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Data.ini section that holds the icon number and icon key of both slots.
const QString Sektion = QStringLiteral("Ordner Icon");
const QString Eingabefehler = QStringLiteral("Eingabefehler");
const QString Existiert = QStringLiteral("Der Pfad existiert bereits!");
// Characters a file name cannot hold; typing them does nothing.
const QString Verboten_Ordner = QStringLiteral("*/:<>?\\|");
// The same set plus the double quote; it guards the icon file name field, while Verboten_Ordner
// guards the folder name field.
const QString Verboten_Symbol = QStringLiteral("*/:<>?\\|\"");

// Turns a path into the platform's separators for use in messages only.
QString nativ(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Puts a file back as it was before a failed change: its old bytes, or no
// file when there was none.
void Datei_zuruecksetzen(const QString &datei, bool hatte, const QByteArray &inhalt)
{
    QFile f(datei);
    // Nothing existed before, so any file now at that path is removed; a directory of that name is
    // left alone.
    if (!hatte) {
        if (QFileInfo(datei).isFile())
            QFile::remove(datei);
        return;
    }
    // A file whose bytes already match is not rewritten.
    if (f.open(QIODevice::ReadOnly) && f.readAll() == inhalt)
        return;
    f.close();
    // QSaveFile replaces the file only on commit, so a failed write keeps the current file;
    // failures of open or commit are not reported.
    QSaveFile s(datei);
    if (s.open(QIODevice::WriteOnly)) {
        s.write(inhalt);
        s.commit();
    }
}

// Insertion index that keeps the children ordered by text, case-insensitively; it assumes they are
// already sorted. With children "Arbeit" and "Zoo", the name "reisen" yields 1 because "Zoo" is
// the first greater text; an equal name goes after the existing one.
int Sortierposition(QTreeWidgetItem *eltern, const QString &name)
{
    for (int i = 0; i < eltern->childCount(); ++i)
        if (QString::compare(eltern->child(i)->text(0), name, Qt::CaseInsensitive) > 0)
            return i;
    return eltern->childCount();
}

// Linear search over direct children only, comparing the stored key exactly; null when no child
// has it.
QTreeWidgetItem *Kind_mit_Schluessel(QTreeWidgetItem *eltern, const QString &key)
{
    for (int i = 0; i < eltern->childCount(); ++i)
        if (eltern->child(i)->data(0, Knotenrolle::Schluessel).toString() == key)
            return eltern->child(i);
    return nullptr;
}

}  // namespace

frmOrdnerVerwaltung::frmOrdnerVerwaltung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrdnerVerwaltung"));
    Ansage::Titel_ansagen(this);
    setModal(true);
    // Drops the title bar's "?" help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *Label1 = Beschriftung(QStringLiteral("Ordnername:"), QStringLiteral("Label1"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Ordnername"));
    Text1->setToolTip(QStringLiteral("Hier wird der Ordnername eingetragen"));
    Text1->setMinimumWidth(240);
    Label1->setBuddy(Text1);

    auto *fraIcon = new QGroupBox(QStringLiteral("Symbol"), this);
    fraIcon->setObjectName(QStringLiteral("fraIcon"));
    fraIcon->setAccessibleName(QStringLiteral("Symbol"));

    // Index 0 is the normal icon and 1 the selected icon; the same index picks the row, picture,
    // buttons and slot of m_symbolnummern.
    const std::array<QString, 2> bezeichnung{QStringLiteral("Icon:"), QStringLiteral("Icon Select:")};
    const std::array<QString, 2> labelname{QStringLiteral("Label2"), QStringLiteral("Label3")};
    const std::array<QString, 2> zugang{QStringLiteral("Icon"), QStringLiteral("Icon Select")};
    auto *symbolraster = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        auto *l = Beschriftung(bezeichnung[i], labelname[i], fraIcon);
        auto *p = new QLabel(fraIcon);
        p->setObjectName(QStringLiteral("picSymbol%1").arg(i));
        // Symbol_zeigen later passes this picture's accessibleDescription as the third argument.
        Symbolbild_setzen(p, 0, zugang[i]);
        p->setToolTip(QStringLiteral("Drücken sie auf den Button um das Symbol zu ändern"));
        p->setFixedSize(40, 40);
        p->setFrameShape(QFrame::StyledPanel);
        p->setAlignment(Qt::AlignCenter);
        // A picture only: the keyboard reaches the icon through its "..."
        // and "Std" buttons, so the picture stays out of the tab chain.
        p->setFocusPolicy(Qt::NoFocus);
        // Focus and mouse release on the picture are handled in eventFilter, which makes this row
        // the current icon.
        p->installEventFilter(this);
        picSymbol[i] = p;
        cmdIcon[i] = Knopf(QStringLiteral("..."), QStringLiteral("cmdIcon%1").arg(i),
                           zugang[i] + QStringLiteral(" wählen"), fraIcon);
        l->setBuddy(cmdIcon[i]);
        cmdStandartSymbol[i] = Knopf(QStringLiteral("Std"), QStringLiteral("cmdStandartSymbol%1").arg(i),
                                     zugang[i] + QStringLiteral(": Standardsymbol"), fraIcon);
        symbolraster->addWidget(l, i, 0);
        symbolraster->addWidget(p, i, 1);
        symbolraster->addWidget(cmdIcon[i], i, 2);
        symbolraster->addWidget(cmdStandartSymbol[i], i, 3);
        // i is captured by value, so each row's buttons report their own index.
        connect(cmdIcon[i], &QPushButton::clicked, this, [this, i] { cmdIcon_Click(i); });
        connect(cmdStandartSymbol[i], &QPushButton::clicked, this,
                [this, i] { cmdStandartSymbol_Click(i); });
    }
    // The empty fifth column takes the spare width, so the four used columns keep their natural
    // size.
    symbolraster->setColumnStretch(4, 1);

    auto *Frame1 = new QFrame(fraIcon);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    lblSymbolordner = new Wertlabel(QString(), Frame1);
    lblSymbolordner->setObjectName(QStringLiteral("lblSymbolordner"));
    // Only the prefix for now; Symbol_anzeigen appends the sub-folder during loading.
    lblSymbolordner->Wert_setzen(QStringLiteral("Symbolordner:"));
    cmdPfad = Knopf(QStringLiteral("..."), QStringLiteral("cmdPfad"), QStringLiteral("Symbolordner wählen"), Frame1);
    Command3 = Knopf(QStringLiteral("Std"), QStringLiteral("Command3"),
                     QStringLiteral("Symbolordner: Standard"), Frame1);
    auto *Label4 = Beschriftung(QStringLiteral("Url:"), QStringLiteral("Label4"), Frame1);
    txtIconUrl = new QLineEdit(Frame1);
    txtIconUrl->setObjectName(QStringLiteral("txtIconUrl"));
    txtIconUrl->setAccessibleName(QStringLiteral("Url"));
    Label4->setBuddy(txtIconUrl);
    auto *lblDateiname = Beschriftung(QStringLiteral("Dateiname:"), QStringLiteral("lblDateiname"), Frame1);
    txtIconname = new QLineEdit(Frame1);
    txtIconname->setObjectName(QStringLiteral("txtIconname"));
    txtIconname->setAccessibleName(QStringLiteral("Dateiname"));
    // The filter drops typed characters a file name cannot hold.
    txtIconname->installEventFilter(this);
    lblDateiname->setBuddy(txtIconname);
    cmdDownload = Knopf(QStringLiteral("&Download"), QStringLiteral("cmdDownload"),
                        QStringLiteral("Download"), Frame1);

    auto *downloadraster = new QGridLayout(Frame1);
    downloadraster->addWidget(lblSymbolordner, 0, 0, 1, 2);
    downloadraster->addWidget(cmdPfad, 0, 2);
    downloadraster->addWidget(Command3, 0, 3);
    downloadraster->addWidget(Label4, 1, 0);
    downloadraster->addWidget(txtIconUrl, 1, 1, 1, 3);
    downloadraster->addWidget(lblDateiname, 2, 0);
    downloadraster->addWidget(txtIconname, 2, 1);
    downloadraster->addWidget(cmdDownload, 2, 2, 1, 2);
    downloadraster->setColumnStretch(1, 1);

    auto *symbolspalte = new QVBoxLayout(fraIcon);
    symbolspalte->addLayout(symbolraster);
    symbolspalte->addWidget(Frame1);

    auto *Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Command1 = Knopf(QStringLiteral("&OK"), QStringLiteral("Command1"), QStringLiteral("OK"), Frame2);
    Command2 = Knopf(QStringLiteral("&Abbrechen"), QStringLiteral("Command2"),
                     QStringLiteral("Abbrechen"), Frame2);
    auto *knopfzeile = new QHBoxLayout(Frame2);
    knopfzeile->setContentsMargins(0, 0, 0, 0);
    knopfzeile->addStretch(1);
    knopfzeile->addWidget(Command1);
    knopfzeile->addWidget(Command2);

    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(Text1, 0, 1);
    raster->addWidget(fraIcon, 1, 0, 1, 2);
    raster->addWidget(Frame2, 2, 0, 1, 2);
    raster->setColumnStretch(1, 1);
    // The dialog cannot be resized below what its layout needs.
    raster->setSizeConstraint(QLayout::SetMinimumSize);

    connect(Text1, &QLineEdit::textChanged, this, [this] { OK_Schalter_pruefen(); });
    Text1->installEventFilter(this);
    // Enter acts as OK only while OK is enabled; otherwise it does nothing.
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        if (Command1->isEnabled())
            Command1_Click();
    });
    connect(cmdPfad, &QPushButton::clicked, this, [this] { cmdPfad_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Cancelling leaves disk and tree untouched.
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });

    // The explicit chain skips the pictures, which take no focus.
    setTabOrder(Text1, cmdIcon[0]);
    setTabOrder(cmdIcon[0], cmdStandartSymbol[0]);
    setTabOrder(cmdStandartSymbol[0], cmdIcon[1]);
    setTabOrder(cmdIcon[1], cmdStandartSymbol[1]);
    setTabOrder(cmdStandartSymbol[1], cmdPfad);
    setTabOrder(cmdPfad, Command3);
    setTabOrder(Command3, txtIconUrl);
    setTabOrder(txtIconUrl, txtIconname);
    setTabOrder(txtIconname, cmdDownload);
    setTabOrder(cmdDownload, Command1);
    setTabOrder(Command1, Command2);
}

// ---------------------------------------------------------------- opening

int frmOrdnerVerwaltung::Zeigen()
{
    // With no selected node in the main window the dialog is not shown at all.
    if (!Vorbereiten())
        return QDialog::Rejected;
    return exec();
}

bool frmOrdnerVerwaltung::Vorbereiten()
{
    // Runs only the load step and reports whether a node was found, without opening the window.
    Form_Load();
    return m_bereit;
}

void frmOrdnerVerwaltung::Form_Load()
{
    // Stays false when the main window or its current node is missing.
    m_bereit = false;
    frmmain *haupt = frmmain::Instanz();
    QTreeWidgetItem *knoten = haupt ? haupt->tvTreeView->currentItem() : nullptr;
    if (!knoten)
        return;
    // Ordner_hinzufuegen and Ordner_aendern compare this key with the then-current node, so OK
    // acts only if the selection has not moved.
    m_schluessel = knoten->data(0, Knotenrolle::Schluessel).toString();
    m_geaendert = false;
    const Sammlungszustand &s = Sammlung();
    if (!Hinzufügen) {
        setWindowTitle(QStringLiteral("Eintrag Ändern"));
        Text1->setText(knoten->text(0));
        // A stored 0 means the standard icon and is replaced by the collection's standard number
        // for that slot.
        m_symbolnummern[0] = static_cast<qint16>(knoten->data(0, Knotenrolle::Icon).toInt());
        m_symbolnummern[1] = static_cast<qint16>(knoten->data(0, Knotenrolle::Icon_select).toInt());
        for (size_t i = 0; i < 2; ++i)
            if (m_symbolnummern[i] == 0)
                m_symbolnummern[i] = s.Standard_Icons[i];
        // Only the root keeps its name; a sub-folder may well be called
        // "Bookmarks" and still be renamed.
        Text1->setEnabled(knoten->parent() != nullptr);
        // Captured after the fields are filled, so OK stays off until something differs; for
        // "Reisen" with icons 12 and 13 the state is "Reisen1213False".
        m_startzustand = Zustand();
        Command1->setEnabled(false);
    } else {
        setWindowTitle(QStringLiteral("neuen Ordner hinzufügen"));
        Text1->setEnabled(true);
        // An empty start state never equals Zustand, which always ends in "True" or "False", so in
        // add mode any non-empty name enables OK.
        m_startzustand.clear();
        m_symbolnummern[0] = s.Standard_Icons[0];
        m_symbolnummern[1] = s.Standard_Icons[1];
        OK_Schalter_pruefen();
    }
    Symbol_zeigen(0, m_symbolnummern[0]);
    Symbol_zeigen(1, m_symbolnummern[1]);
    // Fills the sub-folder label and file name field from the normal icon.
    Symbol_anzeigen(0);
    m_bereit = true;
}

void frmOrdnerVerwaltung::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The suggestion is set on the first show of an add only; the flag stays set, so later shows
    // keep the current text. setText also triggers the OK check.
    if (Hinzufügen && !m_vorschlagGesetzt) {
        Text1->setText(QStringLiteral("Reisen"));
        m_vorschlagGesetzt = true;
    }
    // The root's name is locked in edit mode, so then the focus is left where it is.
    if (Text1->isEnabled()) {
        Text1->selectAll();
        Text1->setFocus();
    }
}

// ---------------------------------------------------------------- state

QString frmOrdnerVerwaltung::Zustand() const
{
    // Name, both icon numbers and the changed flag in one string, so any of them changing counts
    // as a change.
    return Text1->text() + QString::number(m_symbolnummern[0]) + QString::number(m_symbolnummern[1])
           + (m_geaendert ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmOrdnerVerwaltung::OK_Schalter_pruefen()
{
    // Whitespace alone passes here; Name_pruefen refuses it on OK.
    Command1->setEnabled(!Text1->text().isEmpty() && Zustand() != m_startzustand);
}

bool frmOrdnerVerwaltung::beide_Standard() const
{
    const Sammlungszustand &s = Sammlung();
    // When true, no Data.ini is written when adding, and an existing one is deleted when changing.
    return m_symbolnummern[0] == s.Standard_Icons[0] && m_symbolnummern[1] == s.Standard_Icons[1];
}

// ---------------------------------------------------------------- icons

void frmOrdnerVerwaltung::Symbol_zeigen(int index, qint16 bild)
{
    // Indexes outside 0 and 1 are ignored.
    if (index < 0 || index > 1)
        return;
    QLabel *p = picSymbol[static_cast<size_t>(index)];
    Symbolbild_setzen(p, bild, p->accessibleDescription());
}

void frmOrdnerVerwaltung::Symbolordner_zeigen()
{
    // m_unterordner is either empty or ends in a backslash, so the label reads like
    // "Symbole\web\".
    lblSymbolordner->Wert_setzen(QStringLiteral("Symbolordner: Symbole\\") + m_unterordner);
}

void frmOrdnerVerwaltung::Symbol_anzeigen(int Index)
{
    if (Index < 0 || Index > 1)
        return;
    // Marks which slot a download will replace.
    m_aktuellesSymbol = Index;
    const QString k =
        Sammlung().ILSymbole.schluessel(m_symbolnummern[static_cast<size_t>(Index)]).toLower();
    // Icon keys keep the stored form "SUB\NAME.ICO".
    const qsizetype trenner = k.lastIndexOf(QLatin1Char('\\'));
    // For "sub\name.ico": trenner is 3, name becomes "name.ico" and the sub-folder "sub\"; without
    // a backslash trenner is -1, the whole key is the name and the sub-folder is empty.
    QString name = k.mid(trenner + 1);
    m_unterordner = k.left(trenner + 1);
    Symbolordner_zeigen();
    // Built-in images ("F_CLOSE", "LINK") have no file name of their own.
    if (name.indexOf(QLatin1Char('.'), 1) < 0)
        name = QStringLiteral("Symbol.ico");
    txtIconname->setText(name);
}

void frmOrdnerVerwaltung::cmdIcon_Click(int Index)
{
    if (Index < 0 || Index > 1)
        return;
    const auto i = static_cast<size_t>(Index);
    frmImageList &wahl = frmImageList::Instanz();
    bool gewaehlt = false;
    {
        const Knopfsperre gesperrt(cmdIcon[i]);
        setCursor(Qt::WaitCursor);
        // The chooser keeps its fields between uses; this dialog never stays
        // above a browser.
        wahl.IV = false;
        gewaehlt = wahl.Waehlen();
        unsetCursor();
    }
    // Whatever number the call leaves in index becomes this slot's icon; a cancelled chooser keeps
    // the old number.
    if (gewaehlt && !wahl.Abbrechen) {
        const Sammlungszustand &s = Sammlung();
        QString name = wahl.selSymbol;
        qint16 index = m_symbolnummern[i];
        Icon_laden(index, name, s.Standard_Icons[2], s.Standard_Icon_Namen[2]);
        m_symbolnummern[i] = index;
        Symbol_zeigen(Index, index);
    }
    // Chosen or not, this slot becomes current and the download fields are refilled from it. The
    // change is detected through the number in Zustand, not through m_geaendert.
    m_aktuellesSymbol = Index;
    OK_Schalter_pruefen();
    Symbol_anzeigen(Index);
}

void frmOrdnerVerwaltung::cmdStandartSymbol_Click(int Index)
{
    if (Index < 0 || Index > 1)
        return;
    const auto i = static_cast<size_t>(Index);
    m_symbolnummern[i] = Sammlung().Standard_Icons[i];
    Symbol_zeigen(Index, m_symbolnummern[i]);
    // The flag makes Zustand differ from the start even if the slot already held the standard, so
    // OK becomes available.
    m_geaendert = true;
    OK_Schalter_pruefen();
}

void frmOrdnerVerwaltung::cmdPfad_Click()
{
    const QString symbolordner = Sammlung().Symbolordner;
    // Without an icon folder there is nothing to choose from.
    if (symbolordner.isEmpty())
        return;
    // The picker's nodes carry the spelling on disk.
    QString start = Symbolziel(symbolordner, m_unterordner, QStringLiteral("x"));
    start = start.isEmpty() ? symbolordner : Verzeichnis_aus_Pfad(start);
    frmOrdner &o = frmOrdner::Instanz();
    o.Ordnertitel = QStringLiteral("Symbole");
    o.Pfad = symbolordner;
    o.key = start;
    // Mode 4 shows the icon folder's tree without the extra "Standart" node.
    o.Extra = 4;
    o.Ordner_Laden = false;
    o.IV = false;
    o.setWindowTitle(QStringLiteral("Symbol Ordner:"));
    o.Zeigen();
    cmdPfad->setFocus();
    const QString gewaehlt = Pfad_mit_Backslash(o.Pfad_neuerOrdner);
    // An empty result means cancelled; a result outside the icon folder is ignored.
    if (o.Pfad_neuerOrdner.isEmpty() || !gewaehlt.startsWith(Pfad_mit_Backslash(symbolordner)))
        return;
    // Whatever follows the icon folder's own prefix becomes the sub-folder, with slashes turned
    // into backslashes to match the stored key form.
    m_unterordner = gewaehlt.mid(Pfad_mit_Backslash(symbolordner).size());
    m_unterordner.replace(QLatin1Char('/'), QLatin1Char('\\'));
    Symbolordner_zeigen();
    // The folder name is offered as the file name for the download.
    txtIconname->setText(Text1->text());
}

void frmOrdnerVerwaltung::Command3_Click()
{
    // Back to the top of the icon folder.
    m_unterordner.clear();
    Symbolordner_zeigen();
}

QString frmOrdnerVerwaltung::Symbolziel(const QString &Symbolordner, const QString &Unterordner,
                                        const QString &Dateiname, QString *fehler)
{
    // Every failure returns an empty path and, when fehler is given, its reason.
    const auto scheitern = [&](const QString &grund) {
        if (fehler)
            *fehler = grund;
        return QString();
    };
    if (Symbolordner.isEmpty())
        return scheitern(QStringLiteral("Es ist keine Linkdatenbank geöffnet."));

    if (Symbolname_fehlt(Dateiname))
        return scheitern(Symbolname_fehlt_Text());
    QString name = Dateiname;
    // Drops a four-character extension: "Paris.ico" becomes "Paris", while "Bild.jpeg" keeps its
    // ending, which is then cleaned with the rest.
    if (name.size() >= 4 && name.at(name.size() - 4) == QLatin1Char('.'))
        name.chop(4);
    Dateiname_bereinigen(name);

    const QString wurzel = Pfad_mit_Backslash(Symbolordner);
    QString ordner = wurzel;
    // Both separators split and empty parts are skipped, so "web\\reise\\" gives "web" and
    // "reise".
    const QStringList teile =
        QString(Unterordner).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &teil : teile) {
        // "." and ".." would climb out of the icon folder and are refused.
        if (teil == QLatin1String(".") || teil == QLatin1String(".."))
            return scheitern(QStringLiteral("Der Symbolordner \"%1\" liegt nicht im Ordner \"Symbole\".")
                                 .arg(Unterordner));
        // Each part is looked up in the folder reached so far and must be an existing directory;
        // that found path is descended into.
        const QString gefunden = Datei_im_Ordner(ordner, teil);
        if (!QFileInfo(gefunden).isDir())
            return scheitern(QStringLiteral("Der Symbolordner \"Symbole\\%1\" existiert nicht.")
                                 .arg(Unterordner));
        ordner = gefunden + QLatin1Char('/');
    }
    // A link inside the icon folder must not lead the download elsewhere.
    const QString echteWurzel = QFileInfo(wurzel).canonicalFilePath();
    const QString echterOrdner = QFileInfo(ordner).canonicalFilePath();
    // Canonical paths are empty for missing folders; the target must be the root itself or lie
    // beneath it.
    if (echteWurzel.isEmpty() || echterOrdner.isEmpty()
        || (echterOrdner != echteWurzel && !echterOrdner.startsWith(Pfad_mit_Backslash(echteWurzel))))
        return scheitern(QStringLiteral("Der Symbolordner \"Symbole\\%1\" existiert nicht.")
                             .arg(Unterordner));
    return ordner + name;
}

void frmOrdnerVerwaltung::cmdDownload_Click()
{
    QString fehler;
    const QString ziel =
        Symbolziel(Sammlung().Symbolordner, m_unterordner, txtIconname->text(), &fehler);
    // The reason is shown and the file name field selected for correction.
    if (ziel.isEmpty()) {
        Meldung(fehler, 48, Eingabefehler, this);
        Symbolname_fokussieren();
        return;
    }
    const qint16 r = Symbol_herunterladen(false, *this, m_aktuellesSymbol, ziel);
    // A negative result leaves the slot and the OK state unchanged.
    if (r >= 0) {
        m_symbolnummern[static_cast<size_t>(m_aktuellesSymbol)] = r;
        m_geaendert = true;
        OK_Schalter_pruefen();
    }
}

QString frmOrdnerVerwaltung::Symboladresse() const
{
    return txtIconUrl->text();
}

QString frmOrdnerVerwaltung::Symbolname() const
{
    return txtIconname->text();
}

void frmOrdnerVerwaltung::Symbolname_fokussieren()
{
    txtIconname->setFocus();
    txtIconname->selectAll();
}

void frmOrdnerVerwaltung::Download_sperren(bool gesperrt)
{
    cmdDownload->setEnabled(!gesperrt);
}

// ---------------------------------------------------------------- OK

void frmOrdnerVerwaltung::Command1_Click()
{
    // Ordner_hinzufuegen and Ordner_aendern return false after their own messages, and also with
    // no message when the selection moved.
    const bool ok = Hinzufügen ? Ordner_hinzufuegen() : Ordner_aendern();
    // The dialog closes in every case, also after a message.
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

bool frmOrdnerVerwaltung::Name_pruefen(QString &Name)
{
    const QString roh = Text1->text();
    if (roh.trimmed().isEmpty()) {
        Meldung(QStringLiteral("Sie müssen einen Verzeichnisnamen eingeben!"), 64, Eingabefehler, this);
        return false;
    }
    // What cleaning would leave of the name decides: a name of nothing but
    // forbidden characters must not silently become "_".
    QString rest = roh;
    for (QChar c : QStringLiteral("/\\:*<>|?"))
        rest.remove(c);
    Name = roh;
    Dateiname_bereinigen(Name);
    // Both the stripped and the cleaned form are checked against reserved names.
    if (rest.trimmed().isEmpty() || Dateiname_reserviert(rest) || Dateiname_reserviert(Name)) {
        Meldung(QStringLiteral("Der Name \"%1\" kann nicht als Ordnername verwendet werden!").arg(roh),
                48, Eingabefehler, this);
        return false;
    }
    // The field shows the cleaned name; this also re-runs the OK check.
    Text1->setText(Name);
    return true;
}

bool frmOrdnerVerwaltung::Symbole_schreiben(const QString &ini) const
{
    const Sammlungszustand &s = Sammlung();
    // A standard icon is stored as number 0 with an empty key, which Form_Load reads back as the
    // standard.
    const auto index = [&](size_t i) {
        return m_symbolnummern[i] == s.Standard_Icons[i] ? QStringLiteral("0")
                                                         : QString::number(m_symbolnummern[i]);
    };
    const auto name = [&](size_t i) {
        return m_symbolnummern[i] == s.Standard_Icons[i] ? QString()
                                                         : s.ILSymbole.schluessel(m_symbolnummern[i]);
    };
    // && stops at the first failed write, leaving the later keys unwritten.
    return INI_schreiben(ini, Sektion, QStringLiteral("Icon_select"), index(1))
           && INI_schreiben(ini, Sektion, QStringLiteral("Icon_select_Name"), name(1))
           && INI_schreiben(ini, Sektion, QStringLiteral("Icon"), index(0))
           && INI_schreiben(ini, Sektion, QStringLiteral("Icon_Name"), name(0));
}

bool frmOrdnerVerwaltung::Ordner_hinzufuegen()
{
    frmmain *haupt = frmmain::Instanz();
    QTreeWidgetItem *eltern = haupt ? haupt->tvTreeView->currentItem() : nullptr;
    // The main window's selection must still be the node captured at load.
    if (!eltern || eltern->data(0, Knotenrolle::Schluessel).toString() != m_schluessel)
        return false;
    QString name;
    if (!Name_pruefen(name))
        return false;
    const QString p = Pfad_mit_Backslash(m_schluessel);
    // A non-empty result means the name is already in use in the parent folder.
    if (!Name_vergeben(p, name).isEmpty()) {
        Meldung(Existiert, 48, Eingabefehler, this);
        return false;
    }
    const QString ordner = p + name;
    // mkdir, not mkpath: a parent folder that is gone is not made again.
    if (!QDir().mkdir(ordner)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(nativ(ordner)),
                48, QStringLiteral("Fehler beim Anlegen"), this);
        return false;
    }
    // Standard icons need no Data.ini.
    if (!beide_Standard()) {
        const QString ini = ordner + QStringLiteral("/Data.ini");
        if (!Symbole_schreiben(ini)) {
            // The folder is new and holds nothing else: it goes again.
            QFile::remove(ini);
            QDir().rmdir(ordner);
            Meldung(QStringLiteral("Die Symbole des Ordners konnten nicht in \"%1\" gespeichert werden.\r\n"
                                   "Der Ordner wurde nicht angelegt.")
                        .arg(nativ(ini)),
                    48, QStringLiteral("Fehler beim Speichern"), this);
            return false;
        }
    }
    const QString key = ordner + QLatin1Char('/');
    // A child with this key may already be present; the node is inserted only once, and success is
    // reported either way.
    if (!Kind_mit_Schluessel(eltern, key)) {
        Ordnereintrag e;
        e.Name = name;
        e.Pfad = key;
        e.Icon = m_symbolnummern[0];
        e.Icon_select = m_symbolnummern[1];
        eltern->insertChild(Sortierposition(eltern, name), Ordnerknoten_erstellen(e));
    }
    return true;
}

bool frmOrdnerVerwaltung::Ordner_aendern()
{
    frmmain *haupt = frmmain::Instanz();
    QTreeWidget *baum = haupt ? haupt->tvTreeView : nullptr;
    QTreeWidgetItem *knoten = baum ? baum->currentItem() : nullptr;
    if (!knoten || knoten->data(0, Knotenrolle::Schluessel).toString() != m_schluessel)
        return false;
    QTreeWidgetItem *eltern = knoten->parent();
    const QString t = knoten->text(0);
    QString name = t;
    // The root has no parent: its name is not checked and it is never renamed, only its icons
    // change.
    if (eltern && !Name_pruefen(name))
        return false;

    const QString alt = Pfad_ohne_Backslash(m_schluessel);
    QString neu = alt;
    const bool umbenennen = eltern && name != t;
    if (umbenennen) {
        const QString elternpfad = Verzeichnis_aus_Pfad(alt);
        neu = elternpfad + name;
        // Refused before anything is touched; a change of case only is the
        // folder itself.
        if (!Name_vergeben(elternpfad, name, Dateiname_aus_Pfad(alt)).isEmpty()) {
            Meldung(Existiert, 48, Eingabefehler, this);
            return false;
        }
        if (!Ordner_umbenennen(alt, neu)) {
            Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht in \"%2\" umbenannt werden.")
                        .arg(nativ(alt), name),
                    48, QStringLiteral("Fehler beim Umbenennen"), this);
            return false;
        }
    }
    const QString f = Pfad_mit_Backslash(neu);

    // The icons: on failure the file is put back and the rename undone, so
    // disk and tree stay as they were.
    const QString ini = Datei_im_Ordner(f, QStringLiteral("Data.ini"));
    const bool hatte = QFileInfo(ini).isFile();
    QByteArray sicherung;
    // The old bytes are kept so that a failed write or delete can be undone.
    if (hatte) {
        QFile d(ini);
        if (d.open(QIODevice::ReadOnly))
            sicherung = d.readAll();
    }
    QString fehler;
    if (beide_Standard()) {
        if (hatte && !Datei_loeschen(ini))
            fehler = QStringLiteral("Die Datei \"%1\" konnte nicht in den Papierkorb verschoben werden.")
                         .arg(nativ(ini));
    } else if (!Symbole_schreiben(ini)) {
        fehler = QStringLiteral("Die Symbole des Ordners konnten nicht in \"%1\" gespeichert werden.")
                     .arg(nativ(ini));
    }
    // The file is restored and the rename undone; the message tells which name the folder has now.
    if (!fehler.isEmpty()) {
        Datei_zuruecksetzen(ini, hatte, sicherung);
        if (umbenennen && !Ordner_umbenennen(neu, alt))
            fehler += QStringLiteral("\r\nDer Ordner heißt jetzt \"%1\".").arg(name);
        else
            fehler += QStringLiteral("\r\nDer Ordner wurde nicht geändert.");
        Meldung(fehler, 48, QStringLiteral("Fehler beim Speichern"), this);
        // Returns unless the rename could not be reversed; then the tree is rebuilt for the new
        // name while false is still returned at the end.
        if (!umbenennen || QFileInfo(alt).isDir())
            return false;
        // The folder could not get its old name back: the tree follows the
        // disk, with the icons its restored file names.
        m_symbolnummern[0] = static_cast<qint16>(knoten->data(0, Knotenrolle::Icon).toInt());
        m_symbolnummern[1] = static_cast<qint16>(knoten->data(0, Knotenrolle::Icon_select).toInt());
    }

    // Reached only without error here, since an error without a rename returned above; the
    // existing node just gets the new icons.
    if (!umbenennen) {
        Ordnerknoten_symbole_setzen(knoten, m_symbolnummern[0], m_symbolnummern[1]);
        return fehler.isEmpty();
    }

    // The node is made anew under its new key with its sub-folders read
    // again. Meanwhile the main window must not load the links of whatever
    // folder the selection passes over.
    const bool blockiert = baum->blockSignals(true);
    eltern->removeChild(knoten);
    // The old node is gone from here on; only neuerKnoten is used.
    delete knoten;
    Ordnereintrag e;
    e.Name = name;
    e.Pfad = f;
    e.Icon = m_symbolnummern[0];
    e.Icon_select = m_symbolnummern[1];
    QTreeWidgetItem *neuerKnoten = Ordnerknoten_erstellen(e);
    eltern->insertChild(Sortierposition(eltern, name), neuerKnoten);
    Unterordner_laden(baum, neuerKnoten);
    // Its children are read now; unmarked, the parent's next expand would
    // read them a second time.
    neuerKnoten->setData(0, Knotenrolle::Nachgeladen, true);
    baum->setCurrentItem(neuerKnoten);
    // Scrolling follows once signals are back on.
    baum->blockSignals(blockiert);
    baum->scrollToItem(neuerKnoten);
    // The list still shows this folder's links; reading them from the new
    // path binds the store to it, so later saves go to the new folder.
    haupt->OrdnerInfo();
    haupt->lvLaden();
    return fehler.isEmpty();
}

// ---------------------------------------------------------------- events

void frmOrdnerVerwaltung::mouseReleaseEvent(QMouseEvent *e)
{
    // A release anywhere on the dialog refreshes the download fields from the slot last focused or
    // clicked.
    Symbol_anzeigen(SymbolIndex);
    QDialog::mouseReleaseEvent(e);
}

bool frmOrdnerVerwaltung::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress && (obj == Text1 || obj == txtIconname)) {
        const QString text = static_cast<QKeyEvent *>(ev)->text();
        const QString &verboten = obj == Text1 ? Verboten_Ordner : Verboten_Symbol;
        // Only single-character key text is checked; longer text such as pasted strings is not
        // filtered here.
        if (text.size() == 1 && verboten.contains(text.at(0)))
            return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (obj != picSymbol[static_cast<size_t>(i)])
            continue;
        if (ev->type() == QEvent::FocusIn)
            SymbolIndex = static_cast<quint8>(i);
        else if (ev->type() == QEvent::MouseButtonRelease) {
            SymbolIndex = static_cast<quint8>(i);
            Symbol_anzeigen(i);
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}
