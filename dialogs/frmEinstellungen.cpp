/*
 * A settings dialog with three tabs. The first two hold the standard icons and the folder and link
 * fonts, which are stored in the open collection's file. The third holds the hotkey, the key
 * poller and Alt dragging, which are stored in the program settings and applied to the main
 * window. The constructor builds the widgets and then runs Form_Load, which copies the current
 * values into m_icons, m_namen and m_schrift; the icon and font buttons change only these copies
 * and their display. cmdOK_Click writes the collection file first as one batch, and only when that
 * succeeds the program settings and the main window; Abbrechen writes nothing.
 */
#include "dialogs/frmEinstellungen.h"

#include "core/IniDatei.h"
#include "core/Programmeinstellungen.h"
#include "core/Sammlung.h"
#include "dialogs/Dialoghilfen.h"
#include "dialogs/frmImageList.h"
#include "mainwindow/frmmain.h"
#include "platform/Meldungen.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Used as the window title, the tab widget's accessible name and the caption of the save error
// message.
const QString Titel = QStringLiteral("erweiterte Einstellungen");
const QString Symboltipp = QStringLiteral("Drücken sie auf den Button um das Symbol zu ändern");

// The index in this list is the stored modifier number: Form_Load shows 1 to 4 as Shift to AltGr
// and anything else as "keine".
const QStringList Zusatztasten{QStringLiteral("keine"), QStringLiteral("Shift"), QStringLiteral("Strg"),
                               QStringLiteral("Alt"), QStringLiteral("AltGr")};

QString S(const char *text) { return QString::fromLatin1(text); }

// Goes to the program settings section, not to the collection file.
void Einstellung_schreiben(const QString &schluessel, const QString &wert)
{
    Plattform::einstellungen().schreiben(S(Einstellung::Sektion), schluessel, wert);
}

}  // namespace

// hauptfenster must not be null: Form_Load reads the main window at once.
frmEinstellungen::frmEinstellungen(frmmain *hauptfenster) : QDialog(hauptfenster), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("frmEinstellungen"));
    setWindowTitle(Titel);
    Oberflaeche_aufbauen();
    Form_Load();
}

frmEinstellungen::~frmEinstellungen() = default;

void frmEinstellungen::Oberflaeche_aufbauen()
{
    auto benennen = [](QWidget *w, const QString &objekt, const QString &zugang) {
        w->setObjectName(objekt);
        w->setAccessibleName(zugang);
    };
    // k is the slot shared by picSymbol, cmdIcons, m_icons and m_namen. The purpose is kept as a
    // property so Symbol_zeigen can describe the picture again after each change.
    auto symbolfeld = [&](int k, QGroupBox *rahmen, const QString &wofuer) {
        auto *lay = new QHBoxLayout(rahmen);
        picSymbol[k] = new QLabel(rahmen);
        picSymbol[k]->setObjectName(QStringLiteral("picSymbol%1").arg(k));
        picSymbol[k]->setProperty("Zweck", QStringLiteral("Symbol für ") + wofuer);
        // Image 0 is shown until Form_Load sets the slot's real image.
        Symbolbild_setzen(picSymbol[k], 0, picSymbol[k]->property("Zweck").toString());
        picSymbol[k]->setFixedSize(40, 40);
        picSymbol[k]->setAlignment(Qt::AlignCenter);
        picSymbol[k]->setFrameShape(QFrame::StyledPanel);
        picSymbol[k]->setFrameShadow(QFrame::Sunken);
        picSymbol[k]->setToolTip(Symboltipp);
        cmdIcons[k] = new QPushButton(QStringLiteral("..."), rahmen);
        benennen(cmdIcons[k], QStringLiteral("cmdIcons%1").arg(k),
                 QStringLiteral("Symbol für ") + wofuer + QStringLiteral(" wählen"));
        cmdIcons[k]->setToolTip(Symboltipp);
        // The button stands as high as its picture.
        cmdIcons[k]->setFixedSize(32, picSymbol[k]->height());
        // k is captured by value, so each button reports its own slot.
        connect(cmdIcons[k], &QPushButton::clicked, this, [this, k] { cmdIcons_Click(k); });
        lay->addWidget(picSymbol[k]);
        lay->addWidget(cmdIcons[k]);
        lay->addStretch();
    };
    // k is 1 for links and 2 for folders, the indexes of m_schrift that Form_Load and cmdOK_Click
    // use.
    auto schriftzeile = [&](int k, QWidget *seite, const QString &wofuer) {
        auto *lay = new QHBoxLayout;
        auto *beschriftung = new QLabel(QStringLiteral("Schriftart:"), seite);
        lblSchrift[k] = new QLabel(seite);
        benennen(lblSchrift[k], QStringLiteral("lblSchrift%1").arg(k), QStringLiteral("Schriftart für ") + wofuer);
        // Read as the font it shows, once Schrift_zeigen has named it.
        lblSchrift[k]->setProperty("Zweck", wofuer);
        lblSchrift[k]->setFrameShape(QFrame::StyledPanel);
        lblSchrift[k]->setFrameShadow(QFrame::Sunken);
        lblSchrift[k]->setMinimumWidth(180);
        lblSchrift[k]->setMinimumHeight(32);
        beschriftung->setBuddy(lblSchrift[k]);
        cmdAendern[k] = new QPushButton(QStringLiteral("&Ändern"), seite);
        benennen(cmdAendern[k], QStringLiteral("cmdAendern%1").arg(k),
                 QStringLiteral("Schriftart für ") + wofuer + QStringLiteral(" ändern"));
        connect(cmdAendern[k], &QPushButton::clicked, this, [this, k] { cmdÄndern_Click(k); });
        lay->addWidget(beschriftung);
        lay->addWidget(lblSchrift[k], 1);
        lay->addWidget(cmdAendern[k]);
        return lay;
    };

    SSTab1 = new QTabWidget(this);
    benennen(SSTab1, QStringLiteral("SSTab1"), Titel);
    Seitenwechsel_ohne_Umweg(SSTab1);

    // Folders.
    auto *ordner = new QWidget(SSTab1);
    ordner->setObjectName(QStringLiteral("Ordner"));
    auto *ordnerLay = new QVBoxLayout(ordner);
    auto *standard = new QGroupBox(QStringLiteral("Standart Symbole"), ordner);
    standard->setObjectName(QStringLiteral("fraStandardsymbole"));
    auto *standardLay = new QHBoxLayout(standard);
    // A group inside a group is read by the outer caption unless it has a
    // name of its own: both would be "Standart Symbole".
    auto *icon = new QGroupBox(QStringLiteral("Icon"), standard);
    benennen(icon, QStringLiteral("fraIconOrdner"), icon->title());
    // Slots 0 and 1 are the folder and open-folder pictures and slot 2 the link picture, matching
    // Standardsymbolplaetze()[k] in Form_Load and cmdOK_Click.
    symbolfeld(0, icon, QStringLiteral("Ordner"));
    auto *iconSelect = new QGroupBox(QStringLiteral("Icon Select"), standard);
    benennen(iconSelect, QStringLiteral("fraIconSelect"), iconSelect->title());
    symbolfeld(1, iconSelect, QStringLiteral("geöffnete Ordner"));
    standardLay->addWidget(icon);
    standardLay->addWidget(iconSelect);
    ordnerLay->addWidget(standard);
    Check1 = new QCheckBox(QStringLiteral("Hot Tracking"), ordner);
    benennen(Check1, QStringLiteral("Check1"), QStringLiteral("Hot Tracking"));
    Check1->setToolTip(QStringLiteral("Unterstreicht den Eintrag unter den Mauszeiger"));
    ordnerLay->addWidget(Check1);
    ordnerLay->addLayout(schriftzeile(2, ordner, QStringLiteral("Ordner")));
    ordnerLay->addStretch();
    SSTab1->addTab(ordner, QStringLiteral("Ordner"));

    // Links.
    auto *links = new QWidget(SSTab1);
    links->setObjectName(QStringLiteral("Links"));
    auto *linksLay = new QVBoxLayout(links);
    auto *linkIcon = new QGroupBox(QStringLiteral("Icon"), links);
    linkIcon->setObjectName(QStringLiteral("fraIconLink"));
    symbolfeld(2, linkIcon, QStringLiteral("Links"));
    linksLay->addWidget(linkIcon);
    linksLay->addLayout(schriftzeile(1, links, QStringLiteral("Links")));
    linksLay->addStretch();
    SSTab1->addTab(links, QStringLiteral("Links"));

    // General.
    auto *allgemein = new QWidget(SSTab1);
    allgemein->setObjectName(QStringLiteral("Allgemein"));
    auto *allgemeinLay = new QVBoxLayout(allgemein);
    auto *tasten = new QGroupBox(QStringLiteral("Tastenkombination"), allgemein);
    tasten->setObjectName(QStringLiteral("fraTastenkombination"));
    auto *tastenLay = new QVBoxLayout(tasten);
    auto *tastenZeile = new QHBoxLayout;
    cmb1 = new QComboBox(tasten);
    benennen(cmb1, QStringLiteral("cmb1"), QStringLiteral("Taste"));
    auto *zusatz = new QLabel(QStringLiteral("Zusatztaste:"), tasten);
    cmb2 = new QComboBox(tasten);
    benennen(cmb2, QStringLiteral("cmb2"), QStringLiteral("Zusatztaste"));
    zusatz->setBuddy(cmb2);
    // Only a choice from the lists counts: typed characters are eaten, so
    // they do not jump to an entry either.
    for (QComboBox *liste : {cmb1, cmb2}) {
        liste->installEventFilter(this);
        // While the list is open its popup view gets the keys, so the view is filtered as well as
        // the box.
        liste->view()->installEventFilter(this);
    }
    tastenZeile->addWidget(cmb1);
    tastenZeile->addSpacing(12);
    tastenZeile->addWidget(zusatz);
    tastenZeile->addWidget(cmb2);
    tastenZeile->addStretch();
    tastenLay->addLayout(tastenZeile);
    chkF12 = new QCheckBox(QStringLiteral("Mit Hotkey Link Hinzufügen"), tasten);
    benennen(chkF12, QStringLiteral("chkF12"), QStringLiteral("Mit Hotkey Link Hinzufügen"));
    tastenLay->addWidget(chkF12);
    allgemeinLay->addWidget(tasten);
    chkALT = new QCheckBox(QStringLiteral("Drag and Drop nur bei gedrückter ALT Taste"), allgemein);
    benennen(chkALT, QStringLiteral("chkALT"), QStringLiteral("Drag and Drop nur bei gedrückter ALT Taste"));
    chkALT->setToolTip(QStringLiteral("Der Drag Modus wird nur aktiviert wenn sie vor dem Drag Beginn die "
                                      "ALT Taste drücken"));
    allgemeinLay->addWidget(chkALT);
    allgemeinLay->addStretch();
    SSTab1->addTab(allgemein, QStringLiteral("Allgemein"));

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    benennen(cmdOK, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // Return presses OK when no other default-capable button has the focus.
    cmdOK->setDefault(true);
    cmdabbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    benennen(cmdabbrechen, QStringLiteral("cmdabbrechen"), QStringLiteral("Abbrechen"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdabbrechen, &QPushButton::clicked, this, [this] { cmdabbrechen_Click(); });

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdabbrechen);
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(SSTab1);
    haupt->addLayout(knoepfe);
}

void frmEinstellungen::Form_Load()
{
    // Read once: every later read and write of the collection file goes to this path.
    m_pfad = m_haupt->Pfad();
    const bool sammlung = !m_pfad.isEmpty();

    // The collection's part: without an open collection there is no file
    // to read from or write to, and its tabs stay shut.
    SSTab1->setTabEnabled(0, sammlung);
    SSTab1->setTabEnabled(1, sammlung);
    if (!sammlung)
        SSTab1->setCurrentIndex(2);

    // Each slot starts from its built-in index and an empty name. With a collection, the stored
    // index replaces it only when it parses as a short; "abc" or 40000 keeps ersatzIndex.
    for (int k = 0; k < 3; ++k) {
        const Standardsymbolplatz &p = Standardsymbolplaetze()[k];
        m_icons[k] = p.ersatzIndex;
        m_namen[k].clear();
        if (sammlung) {
            const QString sektion = S(p.sektion);
            bool ok = false;
            const short zahl = INI_lesen(m_pfad, sektion, S(p.indexSchluessel)).toShort(&ok);
            if (ok)
                m_icons[k] = zahl;
            m_namen[k] = INI_lesen(m_pfad, sektion, S(p.nameSchluessel));
            // A missing file gives this slot's own built-in picture.
            Icon_laden(m_icons[k], m_namen[k], p.ersatzIndex, S(p.ersatzName));
        }
        Symbol_zeigen(k);
    }
    // Off without a collection; otherwise a missing "Hot Tracking" key reads as "0".
    Check1->setChecked(sammlung
                       && INI_Bool(INI_lesen(m_pfad, S(Sammlungsdatei::Ordner), QStringLiteral("Hot Tracking"),
                                             QStringLiteral("0")),
                                   false));

    // The fonts the window shows now; they were read from the collection
    // file, which adds only the folder font's colour the tree does not use.
    m_schrift[1].schrift = m_haupt->lvListView->font();
    m_schrift[1].farbe = m_haupt->lvListView->palette().color(QPalette::Active, QPalette::Text);
    m_schrift[2].schrift = m_haupt->tvTreeView->font();
    QColor baumfarbe = m_haupt->tvTreeView->palette().color(QPalette::Active, QPalette::Text);
    if (sammlung) {
        // The font Schrift_laden reads goes into a copy that is dropped; only the colour is kept.
        QFont unbenutzt = m_schrift[2].schrift;
        Schrift_laden(m_pfad, S(Sammlungsdatei::Ordner), unbenutzt, &baumfarbe);
    }
    m_schrift[2].farbe = baumfarbe;
    Schrift_zeigen(1);
    Schrift_zeigen(2);

    // The hotkey that is active now: a stored name the window did not take
    // shows what it uses instead.
    cmb1->clear();
    for (int n = 1; n <= 12; ++n)
        cmb1->addItem(QStringLiteral("F%1").arg(n));
    cmb2->clear();
    cmb2->addItems(Zusatztasten);
    // The stored key value 112 shows F1 and 123 shows F12; any value outside that range shows F12.
    const int taste = m_haupt->Hotkey_Tasten[0] - 112;
    cmb1->setCurrentIndex(taste >= 0 && taste < 12 ? taste : 11);
    const int zusatz = m_haupt->Hotkey_Tasten[1];
    // A stored modifier outside 1 to 4 shows "keine".
    cmb2->setCurrentIndex(zusatz >= 1 && zusatz <= 4 ? zusatz : 0);

    // The poller's own timer pauses while a dialog or a drag runs: the
    // setting is what counts.
    chkF12->setChecked(m_haupt->Tastenabfrage);
    // Only 1 asks for the Alt key when dragging; any other stored number
    // drags without it, and the box says so.
    chkALT->setChecked(m_haupt->ALTDrag == 1);
}

void frmEinstellungen::Symbol_zeigen(int Index)
{
    // The stored purpose is passed each time so the picture keeps its description after an icon
    // change.
    Symbolbild_setzen(picSymbol[Index], m_icons[Index], picSymbol[Index]->property("Zweck").toString());
}

// The label shows the family name in that font and colour, and a screen reader hears it as
// "Schriftart für Links: " followed by the family.
void frmEinstellungen::Schrift_zeigen(int Index)
{
    const Schriftangabe &a = m_schrift[Index];
    lblSchrift[Index]->setFont(a.schrift);
    QPalette pal = lblSchrift[Index]->palette();
    pal.setColor(QPalette::WindowText, a.farbe);
    lblSchrift[Index]->setPalette(pal);
    lblSchrift[Index]->setText(a.schrift.family());
    lblSchrift[Index]->setAccessibleName(QStringLiteral("Schriftart für %1: %2")
                                             .arg(lblSchrift[Index]->property("Zweck").toString(),
                                                  a.schrift.family()));
}

void frmEinstellungen::cmdIcons_Click(int Index)
{
    // Only slots 0 to 2 exist, and without a collection there is nowhere to save a choice.
    if (Index < 0 || Index > 2 || m_pfad.isEmpty())
        return;
    // While Waehlen runs, the button is off and the cursor waits; both are restored before the
    // result is used, also when nothing was chosen.
    setCursor(Qt::WaitCursor);
    cmdIcons[Index]->setEnabled(false);
    frmImageList &l = frmImageList::Instanz();
    l.IV = false;
    // Shown again for as long as the user switches to another icon folder.
    const bool gewaehlt = l.Waehlen();
    cmdIcons[Index]->setEnabled(true);
    unsetCursor();
    if (gewaehlt)
        Symbol_uebernehmen(Index, l.selSymbol);
}

void frmEinstellungen::Symbol_uebernehmen(int Index, const QString &Schluessel)
{
    if (Index < 0 || Index > 2)
        return;
    const Standardsymbolplatz &p = Standardsymbolplaetze()[Index];
    // The chosen key goes in as the name with index 0; Icon_laden sets both, falling back to the
    // slot's built-in picture as Form_Load does.
    qint16 nummer = 0;
    QString name = Schluessel;
    Icon_laden(nummer, name, p.ersatzIndex, S(p.ersatzName));
    m_icons[Index] = nummer;
    m_namen[Index] = name;
    Symbol_zeigen(Index);
}

void frmEinstellungen::cmdÄndern_Click(int Index)
{
    // Only slots 1 (links) and 2 (folders) have a font row.
    if (Index < 1 || Index > 2)
        return;
    const std::optional<Schriftangabe> a =
        Plattform::schriftwahl().waehlen(this, QStringLiteral("Schriftart"), m_schrift[Index]);
    // An empty result, as from a cancelled font dialog, keeps the font and colour shown.
    if (!a)
        return;
    m_schrift[Index] = *a;
    Schrift_zeigen(Index);
}

// Returns false while the dialog stays open after the collection file refused the write, and true
// once the dialog has been accepted.
bool frmEinstellungen::cmdOK_Click()
{
    // The collection file first and in one piece: when it refuses, nothing
    // is written anywhere and the user can try again or cancel.
    if (!m_pfad.isEmpty()) {
        const QString ordner = S(Sammlungsdatei::Ordner);
        const QString link = S(Sammlungsdatei::Link);
        // Two entries per icon slot (index and name), then Hot Tracking, then the link and folder
        // fonts, all passed in one call, so the file gets all of them or none.
        QList<INI_Eintrag> eintraege;
        for (int k = 0; k < 3; ++k) {
            const Standardsymbolplatz &p = Standardsymbolplaetze()[k];
            eintraege.append({S(p.sektion), S(p.indexSchluessel), QString::number(m_icons[k])});
            eintraege.append({S(p.sektion), S(p.nameSchluessel), m_namen[k]});
        }
        eintraege.append({ordner, QStringLiteral("Hot Tracking"), Check1->isChecked() ? QStringLiteral("1")
                                                                                       : QStringLiteral("0")});
        eintraege += Schrift_Eintraege(link, m_schrift[1].schrift, m_schrift[1].farbe);
        eintraege += Schrift_Eintraege(ordner, m_schrift[2].schrift, m_schrift[2].farbe);
        QString fehler;
        // The reason, when there is one, stands on its own line between the two sentences.
        if (!INI_schreiben_mehrere(m_pfad, eintraege, &fehler)) {
            Meldung(QStringLiteral("Die Einstellungen konnten nicht in der Linkdatenbank gespeichert werden.")
                        + (fehler.isEmpty() ? QString() : QStringLiteral("\r\n") + fehler)
                        + QStringLiteral("\r\nEs wurde nichts geändert."),
                    48, Titel, this);
            return false;
        }
    }

    // This part runs with or without an open collection.
    m_haupt->Tastenabfrage = chkF12->isChecked();
    Einstellung_schreiben(QStringLiteral("Tastenabfrage"), Einstellung::Bool(m_haupt->Tastenabfrage));
    // The timer is started or stopped at once, so the change takes effect without restarting the
    // program.
    if (m_haupt->Tastenabfrage)
        m_haupt->tmrTastenabfrage->start();
    else
        m_haupt->tmrTastenabfrage->stop();

    // The box texts, such as "F5" and "Strg", are stored and also handed to the main window, at
    // position 0 for the key and 1 for the modifier.
    Einstellung_schreiben(QStringLiteral("Hotkey1"), cmb1->currentText());
    Einstellung_schreiben(QStringLiteral("Hotkey2"), cmb2->currentText());
    m_haupt->Hotkey_setzen(cmb1->currentText(), 0);
    m_haupt->Hotkey_setzen(cmb2->currentText(), 1);

    // Only 1 or 0 is written back: a stored 2 shows unchecked and becomes 0 after OK.
    m_haupt->ALTDrag = chkALT->isChecked() ? 1 : 0;
    Einstellung_schreiben(QStringLiteral("ALT Drag"), QString::number(m_haupt->ALTDrag));

    // Called after all values are set, so the main window shows the new settings.
    m_haupt->Aktualisieren();
    accept();
    return true;
}

void frmEinstellungen::cmdabbrechen_Click()
{
    // The changed copies are dropped; no file or window has been touched.
    reject();
}

// Stops printable character presses on both boxes and their lists, so only a choice from the list
// changes them. Arrow keys, Space and Ctrl or Meta shortcuts pass through to the box as usual.
bool frmEinstellungen::eventFilter(QObject *obj, QEvent *ev)
{
    // The filter is installed on the boxes and on their popup views, so all four objects are
    // checked.
    const bool liste = obj == cmb1 || obj == cmb2 || obj == cmb1->view() || obj == cmb2->view();
    if (liste && ev->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(ev);
        // The space bar still opens the list.
        const bool zeichen = !k->text().isEmpty() && k->text().at(0).isPrint() && k->key() != Qt::Key_Space
                             && !(k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        if (zeichen)
            return true;
    }
    return QDialog::eventFilter(obj, ev);
}
