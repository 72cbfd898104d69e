/*
 * The folder picker. It shows a tree of folders read from Pfad, plus a top-level "Standart" node
 * when Extra is 1 and Ordnertitel is set. OK stores the selected node's key in Pfad_neuerOrdner
 * and, with Ordner_Laden, passes it to the main window. Over the icon folder (Extra 1 or 4) a
 * context menu creates, renames, deletes or opens folders on disk and keeps the tree in step.
 * Instanz keeps one dialog for the program's life, so callers set the public fields and then call
 * Zeigen, which rebuilds the tree in Form_Load before showing it modally. done resets the per-use
 * state on every way out.
 */
#include "dialogs/frmOrdner.h"

#include "dialogs/Dialoghilfen.h"
#include "core/Dateioperationen.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "mainwindow/Baumbreite.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Ansage.h"
#include "platform/Meldungen.h"
#include "platform/basis/Starter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

// Key and text of the extra top-level node; the handlers recognize that node by the pointer
// m_standart, not by this key.
const QString Standart = QStringLiteral("Standart");

// A null node gives an empty string, so callers can pass the result of ausgewaehlter_Knoten
// straight in.
QString Schluessel(const QTreeWidgetItem *k)
{
    return k ? k->data(0, Knotenrolle::Schluessel).toString() : QString();
}

// Children sorted by their text without regard to case, as the loader does.
void Kinder_sortieren(QTreeWidgetItem *eltern)
{
    // The children are taken out, sorted and put back; stable_sort keeps names equal without case,
    // such as "abc" and "ABC", in their previous order.
    QList<QTreeWidgetItem *> kinder = eltern->takeChildren();
    std::stable_sort(kinder.begin(), kinder.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    eltern->addChildren(kinder);
}

// The node is made without the Nachgeladen mark, so each caller decides whether its children are
// already loaded.
QTreeWidgetItem *Knoten_erstellen(const QString &key, const QString &text, qint16 zu, qint16 offen)
{
    auto *k = new QTreeWidgetItem(QStringList{text});
    k->setData(0, Knotenrolle::Schluessel, key);
    Ordnerknoten_symbole_setzen(k, zu, offen);
    return k;
}

}  // namespace

frmOrdner::frmOrdner(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrdner"));
    Ansage::Titel_ansagen(this);
    setWindowTitle(QStringLiteral("Ordner festlegen"));
    setModal(true);

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setAccessibleName(QStringLiteral("Ordner"));
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    // The hidden header is still read to a screen reader: not as Qt's "1".
    TreeView->setHeaderLabels({QStringLiteral("Ordner")});
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    Baum_waagrecht_rollbar(TreeView);
    // Mouse releases arrive at the viewport, while the menu key's context-menu event can reach
    // either widget, so both are filtered.
    TreeView->viewport()->installEventFilter(this);
    TreeView->installEventFilter(this);

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("OK"));
    // OK is the default button, so Enter in the tree accepts; Abbrechen must not take that role
    // when it has focus.
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Abbrechen"));
    Command2->setAutoDefault(false);

    auto *raster = new QGridLayout(this);
    raster->addWidget(TreeView, 0, 0, 1, 3);
    raster->setColumnStretch(0, 1);
    raster->addWidget(Command1, 1, 1);
    raster->addWidget(Command2, 1, 2);
    resize(340, 420);

    mMenue = new QMenu(QStringLiteral("mMenue"), this);
    mMenue->setObjectName(QStringLiteral("mMenü"));
    mNeu = mMenue->addAction(QStringLiteral("Neu"));
    mNeu->setObjectName(QStringLiteral("mNeu"));
    mumbennenen = mMenue->addAction(QStringLiteral("Umbennenen"));
    mumbennenen->setObjectName(QStringLiteral("mumbennenen"));
    mLoeschen = mMenue->addAction(QStringLiteral("Löschen"));
    mLoeschen->setObjectName(QStringLiteral("mLöschen"));
    QAction *mt1 = mMenue->addSeparator();
    mt1->setObjectName(QStringLiteral("mt1"));
    mExplorer = mMenue->addAction(QStringLiteral("Ordner in Explorer öffnen"));
    mExplorer->setObjectName(QStringLiteral("mExplorer"));

    // The new and rename handlers ask for names only through this member, so the prompt can be
    // replaced without touching them; by default it opens Namen_erfragen.
    Namensfrage = [this](const QString &titel, const QString &frage, const QString &vorgabe) {
        return Namen_erfragen(titel, frage, vorgabe);
    };

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    // Expanding a node loads the level below it, keeping the tree one level ahead of what is
    // shown.
    connect(TreeView, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *k) { Unterordner_nachladen(TreeView, k); });
    connect(TreeView, &QTreeWidget::itemSelectionChanged, this, [this] { OK_freigeben(); });
    connect(mNeu, &QAction::triggered, this, [this] { mNeu_Click(); });
    connect(mumbennenen, &QAction::triggered, this, [this] { mumbennenen_Click(); });
    connect(mLoeschen, &QAction::triggered, this, [this] { mLöschen_Click(); });
    connect(mExplorer, &QAction::triggered, this, [this] { mExplorer_Click(); });
    // Nothing is selected yet, so OK starts disabled.
    OK_freigeben();
}

frmOrdner &frmOrdner::Instanz()
{
    // Created on first use and kept while the program runs: the fields carry
    // from one caller to the next.
    static QPointer<frmOrdner> instanz;
    // The QPointer turns null if the dialog is deleted, so a later call builds a new one. The
    // dialog has no parent, so it is deleted explicitly when the application quits.
    if (!instanz) {
        instanz = new frmOrdner;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instanz.data(),
                         [] { delete instanz.data(); });
    }
    return *instanz;
}

QString frmOrdner::Namen_erfragen(const QString &titel, const QString &frage, const QString &vorgabe)
{
    // Cancel returns an empty string, which the callers treat like an empty name and answer with a
    // message.
    QInputDialog d(this);
    d.setObjectName(QStringLiteral("Namensfrage"));
    d.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    d.setWindowTitle(titel);
    d.setInputMode(QInputDialog::TextInput);
    d.setLabelText(frage);
    d.setTextValue(vorgabe);
    // A box as wide as its prompt cuts the title short: the title bar must
    // hold the title in the window manager's (mostly bold) font, the
    // window's icon and three buttons, and the frame this picker got.
    QFont fett = d.font();
    fett.setBold(true);
    const int titeltext = std::max(QFontMetrics(fett).horizontalAdvance(titel),
                                   QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont))
                                           .horizontalAdvance(titel));
    const int leiste = d.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &d);
    // The frame width is taken from this dialog as an estimate for the input box. For example,
    // with a size hint of 250, a title of 200, a title bar of 20 and a frame of 16, the width is
    // max(250, 200 + 80 + 16) = 296.
    const int rahmen = std::max(0, frameGeometry().width() - geometry().width());
    const QSize passend = d.sizeHint();
    d.resize(std::max(passend.width(), titeltext + 4 * leiste + rahmen), passend.height());
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

QTreeWidgetItem *frmOrdner::ausgewaehlter_Knoten() const
{
    // The current item alone is not a choice: the view makes the first row
    // current on focus without selecting it.
    const QList<QTreeWidgetItem *> auswahl = TreeView->selectedItems();
    return auswahl.isEmpty() ? nullptr : auswahl.first();
}

void frmOrdner::OK_freigeben()
{
    Command1->setEnabled(ausgewaehlter_Knoten() != nullptr);
}

void frmOrdner::Zeigen()
{
    Form_Load();
    Modal_ueber_Aufrufer(this);
}

void frmOrdner::Form_Load()
{
    // The flag is only touched when it differs, because changing a window's flags in Qt re-parents
    // the window and hides it.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != IV)
        setWindowFlag(Qt::WindowStaysOnTopHint, IV);
    // clear() deletes every item, so the old pointer to the Standart node must be dropped first.
    m_standart = nullptr;
    TreeView->clear();
    // With an empty Pfad no folders are loaded, and the tree holds at most the Standart node.
    const QString wurzeltext = Ordnertitel.isEmpty() ? QStringLiteral("Bookmarks") : Ordnertitel;
    if (!Pfad.isEmpty())
        Ordner_laden(TreeView, Pfad_mit_Backslash(Pfad), wurzeltext);
    if (!Ordnertitel.isEmpty() && Extra == 1) {
        const auto &std = Sammlung().Standard_Icons;
        m_standart = Knoten_erstellen(Standart, Standart, std[0], std[1]);
        m_standart->setData(0, Knotenrolle::Nachgeladen, true);
        TreeView->addTopLevelItem(m_standart);
    }
    // If key names no node in the new tree, nothing is selected and OK stays disabled.
    TreeView->clearSelection();
    tvKnoten_auswaehlen(key, TreeView);
    // A stale OK from an earlier use must not keep Pfad_neuerOrdner alive when this use is
    // cancelled.
    m_ok = false;
    OK_freigeben();
    TreeView->setFocus();
}

void frmOrdner::Command1_Click()
{
    QTreeWidgetItem *k = ausgewaehlter_Knoten();
    if (!k)
        return;
    Pfad_neuerOrdner = Schluessel(k);
    if (Ordner_Laden) {
        // The main window loads the links of the folder it selects.
        if (frmmain *haupt = frmmain::Instanz())
            haupt->Ordner_auswaehlen(Pfad_neuerOrdner);
    }
    // accept() runs through done, which clears Pfad_neuerOrdner unless m_ok is already true.
    m_ok = true;
    accept();
}

void frmOrdner::closeEvent(QCloseEvent *e)
{
    QDialog::closeEvent(e);
}

void frmOrdner::done(int r)
{
    // Every way out (OK, Abbrechen, Esc, the close box) passes here.
    if (!m_ok)
        Pfad_neuerOrdner.clear();
    // Extra is reset, so the menu stays off for the next caller unless that caller sets Extra
    // again.
    Extra = 0;
    QDialog::done(r);
    // The kept instance must not carry stay-on-top to the next caller; Form_Load sets it again
    // from IV.
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    m_ok = false;
}

bool frmOrdner::eventFilter(QObject *obj, QEvent *ev)
{
    // A right-button release on the viewport opens the menu at the cursor.
    if (obj == TreeView->viewport() && ev->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(ev);
        if (m->button() == Qt::RightButton)
            Menue_zeigen(m->globalPosition().toPoint());
    } else if ((obj == TreeView || obj == TreeView->viewport()) && ev->type() == QEvent::ContextMenu) {
        // The menu key opens the menu at the selected node; a mouse click
        // opens it on release above.
        auto *c = static_cast<QContextMenuEvent *>(ev);
        // With no selected node the rectangle is invalid, and the menu opens at the viewport's
        // top-left corner.
        if (c->reason() != QContextMenuEvent::Mouse) {
            QTreeWidgetItem *k = ausgewaehlter_Knoten();
            const QRect r = k ? TreeView->visualItemRect(k) : QRect();
            Menue_zeigen(TreeView->viewport()->mapToGlobal(r.isValid() ? r.center() : QPoint()));
        }
        // Every context-menu event is consumed, so a mouse-caused one does not open a second menu
        // besides the one opened on release.
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void frmOrdner::Menue_zeigen(const QPoint &global)
{
    // Only over the icon folder: the collection's folders are managed in the
    // main window.
    if (Extra != 1 && Extra != 4)
        return;
    Menue_vorbereiten();
    mMenue->popup(global);
}

bool frmOrdner::gesperrt(const QTreeWidgetItem *k) const
{
    // The root of the tree cannot be renamed or deleted. The test is on the
    // node itself, so a sub-folder that shares the root's name is free.
    return !k || k == TreeView->topLevelItem(0) || k == m_standart;
}

void frmOrdner::Menue_vorbereiten()
{
    QTreeWidgetItem *k = ausgewaehlter_Knoten();
    // New folder and Explorer also work on the root; rename and delete need a node that is not
    // locked.
    const bool echt = k && k != m_standart;
    mNeu->setEnabled(echt);
    mumbennenen->setEnabled(echt && !gesperrt(k));
    mLoeschen->setEnabled(echt && !gesperrt(k));
    mExplorer->setEnabled(echt);
}

void frmOrdner::mNeu_Click()
{
    QTreeWidgetItem *eltern = ausgewaehlter_Knoten();
    if (!eltern || eltern == m_standart)
        return;
    QString name = Namensfrage(QStringLiteral("Bitte geben Sie den Ordnernamen ein"),
                               QStringLiteral("Ordnername: "), QString())
                           .trimmed();
    // This also covers a cancelled prompt, which returns an empty string.
    if (name.isEmpty()) {
        Meldung(QStringLiteral("Sie müssen einen Ordnernamen eingeben."), 64,
                QStringLiteral("Eingabefehler"), this);
        return;
    }
    // The typed name is kept, so a name reserved before or after cleaning is refused, and the
    // message shows what the user typed.
    const QString eingabe = name;
    Dateiname_bereinigen(name);
    if (Dateiname_reserviert(eingabe) || Dateiname_reserviert(name)) {
        Meldung(QStringLiteral("Der Name \"%1\" ist für einen Ordner nicht erlaubt.").arg(eingabe), 48,
                QStringLiteral("Eingabefehler"), this);
        return;
    }

    const QString P = Pfad_mit_Backslash(Schluessel(eltern));
    // A non-empty result is the name already present in P that the new name collides with.
    const QString vorhanden = Name_vergeben(P, name);
    if (!vorhanden.isEmpty()) {
        // A folder the tree has not shown yet (made elsewhere meanwhile)
        // gets its node; anything else stays as it is.
        if (QFileInfo(P + vorhanden).isDir())
            Kind_hinzufuegen(eltern, vorhanden);
        Meldung(QStringLiteral("Der Pfad existiert bereits!"), 48,
                QStringLiteral("Ordner bereits vorhanden"), this);
        return;
    }
    // mkdir creates only the last level; the parent folder must already exist.
    if (!QDir().mkdir(P + name)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(name), 48,
                QStringLiteral("Neuer Ordner"), this);
        return;
    }
    Kind_hinzufuegen(eltern, name);
}

void frmOrdner::Kind_hinzufuegen(QTreeWidgetItem *eltern, const QString &name)
{
    // The tree stays one level ahead: the parent's children must be there
    // before one is added by hand, or a later expand would add it twice.
    if (eltern->parent() && !eltern->data(0, Knotenrolle::Nachgeladen).toBool()) {
        Unterordner_laden(TreeView, eltern);
        eltern->setData(0, Knotenrolle::Nachgeladen, true);
    }
    const QString key = Pfad_mit_Backslash(Schluessel(eltern)) + name + QLatin1Char('/');
    // Loading the parent just above may already have brought this folder in; it is then not added
    // a second time.
    if (tvKnoten_zu_Schluessel(TreeView, key))
        return;
    QTreeWidgetItem *k = Knoten_erstellen(key, name, Sammlung().Standard_Icons[0],
                                          Sammlung().Standard_Icons[1]);
    eltern->addChild(k);
    // An expanded parent shows the new node, so its own children are loaded now to keep the tree
    // one level ahead.
    if (eltern->isExpanded()) {
        Unterordner_laden(TreeView, k);
        k->setData(0, Knotenrolle::Nachgeladen, true);
    }
}

void frmOrdner::mumbennenen_Click()
{
    QTreeWidgetItem *k = ausgewaehlter_Knoten();
    if (gesperrt(k))
        return;
    const QString alterName = k->text(0);
    QString name = Namensfrage(QStringLiteral("Bitte geben Sie den neuen Ordnernamen ein"),
                               QStringLiteral("Ordnername: "), alterName)
                           .trimmed();
    if (name.isEmpty()) {
        Meldung(QStringLiteral("Sie müssen einen Ordnernamen eingeben."), 64,
                QStringLiteral("Eingabefehler"), this);
        return;
    }
    const QString eingabe = name;
    Dateiname_bereinigen(name);
    // A name that is unchanged after cleaning ends the rename without a message.
    if (name == alterName)
        return;
    if (Dateiname_reserviert(eingabe) || Dateiname_reserviert(name)) {
        Meldung(QStringLiteral("Der Name \"%1\" ist für einen Ordner nicht erlaubt.").arg(eingabe), 48,
                QStringLiteral("Eingabefehler"), this);
        return;
    }

    // O is the key without its trailing separator, Q its parent directory, and N joins the cleaned
    // name straight onto Q.
    const QString O = Pfad_ohne_Backslash(Schluessel(k));
    const QString Q = Verzeichnis_aus_Pfad(O);
    const QString N = Q + name;
    const QString andere = Name_vergeben(Q, name, Dateiname_aus_Pfad(O));
    if (!andere.isEmpty()) {
        Meldung(QStringLiteral("Ein Ordner mit dem Namen \"%1\" existiert bereits.").arg(andere), 48,
                QStringLiteral("Ordner umbenennen"), this);
        return;
    }
    if (!Ordner_umbenennen(O, N)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht in \"%2\" umbenannt werden.")
                        .arg(alterName, name),
                48, QStringLiteral("Ordner umbenennen"), this);
        return;
    }

    // The node is built again: every key below it has changed.
    QTreeWidgetItem *eltern = k->parent();
    // The rebuilt node keeps the closed and open icons of the old one.
    const qint16 zu = static_cast<qint16>(k->data(0, Knotenrolle::Icon).toInt());
    const qint16 offen = static_cast<qint16>(k->data(0, Knotenrolle::Icon_select).toInt());
    // Deleting the item removes it and its whole subtree from the tree, including the selection.
    delete k;
    QTreeWidgetItem *neu = Knoten_erstellen(N + QLatin1Char('/'), name, zu, offen);
    if (eltern) {
        eltern->addChild(neu);
        // The parent's children are sorted again, so the renamed folder takes the place the loader
        // would give it.
        Kinder_sortieren(eltern);
    } else {
        TreeView->addTopLevelItem(neu);
    }
    // The new node's children are loaded at once and marked, so a later expand does not load them
    // twice.
    Unterordner_laden(TreeView, neu);
    neu->setData(0, Knotenrolle::Nachgeladen, true);
    // In single-selection mode setCurrentItem also selects the node, so OK is enabled again.
    TreeView->setCurrentItem(neu);
    TreeView->scrollToItem(neu);
    OK_freigeben();
}

void frmOrdner::mLöschen_Click()
{
    QTreeWidgetItem *k = ausgewaehlter_Knoten();
    if (gesperrt(k))
        return;
    if (Meldung(QStringLiteral("Möchten Sie wirklich den ausgewählten Ordner\r\n"
                               "mit allen Links und Unterverzeichnissen löschen?"),
                51, QStringLiteral("Ordner löschen"), this)
        != Antwort::Ja)
        return;
    const QString P = Pfad_ohne_Backslash(Schluessel(k));
    // The node is removed only when deleting on disk succeeds; on failure the tree stays as it
    // was.
    if (!Datei_loeschen(P, 0)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht in den Papierkorb verschoben werden.")
                        .arg(k->text(0)),
                48, QStringLiteral("Ordner löschen"), this);
        return;
    }
    // The deleted node was the selection, so nothing is selected now and OK becomes disabled.
    delete k;
    OK_freigeben();
}

void frmOrdner::mExplorer_Click()
{
    QTreeWidgetItem *k = ausgewaehlter_Knoten();
    if (!k || k == m_standart)
        return;
    const QString P = Pfad_mit_Backslash(Schluessel(k));
    // The folder is handed to the platform starter as a file URL; the error message shows the path
    // with native separators.
    if (!Plattform::starter().url_oeffnen(QUrl::fromLocalFile(P).toString()))
        Meldung(QStringLiteral("Der Ordner \"%1\" konnte nicht geöffnet werden.")
                        .arg(QDir::toNativeSeparators(P)),
                48, QStringLiteral("Ordner öffnen"), this);
}
