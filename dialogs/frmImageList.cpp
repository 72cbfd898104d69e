#include "dialogs/frmImageList.h"

#include "dialogs/Dialoghilfen.h"
#include "core/Dateioperationen.h"
#include "core/Sammlung.h"
#include "dialogs/frmOrdner.h"
#include "platform/Ansage.h"

#include <QApplication>
#include <QStyledItemDelegate>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Draws an icon alone (the items have no text, and an empty text area would
// show as a stray focus box under each icon), with the selected icon on the
// selection colour and the focused one framed, plain enough to see.
class Symboldelegat : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        const bool fokus = opt.state & QStyle::State_HasFocus;
        const bool gewaehlt = opt.state & QStyle::State_Selected;
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        const QRect r = opt.rect.adjusted(1, 1, -1, -1);
        if (gewaehlt)
            p->fillRect(r, opt.palette.brush(QPalette::Highlight));
        QStyle *stil = opt.widget ? opt.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        if (fokus) {
            p->save();
            QPen stift(gewaehlt ? opt.palette.color(QPalette::HighlightedText)
                                : opt.palette.color(QPalette::Highlight));
            stift.setWidth(2);
            p->setPen(stift);
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(1, 1, -1, -1));
            p->restore();
        }
    }
};

const QString Standart = QStringLiteral("Standart");
const QString Grundtitel = QStringLiteral("Symbolauswahl");


// The sub-folder of one name, the exact name first, else one whose name
// matches without regard to case. Symbolic links are not taken: icon keys
// never follow them either.
QString Unterordner_finden(const QString &ordner, const QString &name)
{
    const QFileInfo genau(ordner + name);
    if (genau.isDir() && !genau.isSymLink())
        return genau.fileName();
    const QStringList eintraege =
            QDir(ordner).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                   QDir::Name);
    for (const QString &e : eintraege)
        if (Symbolnamen_gleich(e, name))
            return e;
    return {};
}

// The folder to list, as it is spelled on disk, and its path below the icon
// folder in the program's notation ("Sub\"). A folder outside the icon
// folder, or one that is gone, gives the icon folder itself.
QString Ordner_aufloesen(const QString &Symbolordner, const QString &Ordner, QString &Unterpfad)
{
    Unterpfad.clear();
    const QString symbole = Pfad_mit_Backslash(Symbolordner);
    const QString ordner = Pfad_mit_Backslash(QDir::cleanPath(Ordner));
    // Compared as icon keys are: the mapping keeps every length, so the
    // rest below the icon folder starts where the folder's own path ends.
    if (!Symbolschluessel_gross(ordner).startsWith(Symbolschluessel_gross(symbole)))
        return symbole;
    QString pfad = symbole;
    const QStringList teile = ordner.mid(symbole.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &teil : teile) {
        const QString gefunden = Unterordner_finden(pfad, teil);
        if (gefunden.isEmpty()) {
            Unterpfad.clear();
            return symbole;
        }
        pfad += gefunden + QLatin1Char('/');
        Unterpfad += gefunden + QLatin1Char('\\');
    }
    return pfad;
}

}  // namespace

frmImageList::frmImageList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageList"));
    Ansage::Titel_ansagen(this);
    setWindowTitle(Grundtitel);
    setModal(true);

    lblOrdner = new Wertlabel(QString(), this);
    lblOrdner->setObjectName(QStringLiteral("lblOrdner"));

    cmdAendern = new QPushButton(QStringLiteral("..."), this);
    cmdAendern->setObjectName(QStringLiteral("cmdÄndern"));
    cmdAendern->setAccessibleName(QStringLiteral("Ordner wechseln"));
    cmdAendern->setToolTip(QStringLiteral("Ordner wechseln"));

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Symbole"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setGridSize(QSize(26, 26));
    ListView1->setUniformItemSizes(true);
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setWrapping(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Icons are chosen here, never dragged out.
    ListView1->setDragEnabled(false);
    ListView1->setDragDropMode(QAbstractItemView::NoDragDrop);
    ListView1->setMouseTracking(true);
    ListView1->setItemDelegate(new Symboldelegat(ListView1));

    auto *raster = new QGridLayout(this);
    raster->addWidget(lblOrdner, 0, 0);
    raster->addWidget(cmdAendern, 0, 1);
    raster->addWidget(ListView1, 1, 0, 1, 2);
    raster->setColumnStretch(0, 1);
    raster->setRowStretch(1, 1);
    resize(360, 300);

    connect(ListView1, &QListWidget::itemEntered, this,
            [this](QListWidgetItem *i) { ListView1_MouseMove(i); });
    // The caption follows the keyboard as it follows the mouse.
    connect(ListView1, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *i) { Symbol_beschreiben(i); });
    connect(ListView1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { ListView1_Click(i); });
    connect(cmdAendern, &QPushButton::clicked, this, [this] { cmdÄndern_Click(); });
}

frmImageList &frmImageList::Instanz()
{
    // Kept while the program runs: it reopens on the folder last chosen.
    static QPointer<frmImageList> instanz;
    if (!instanz) {
        instanz = new frmImageList;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instanz.data(),
                         [] { delete instanz.data(); });
    }
    return *instanz;
}

void frmImageList::Zeigen()
{
    Form_Load();
    Modal_ueber_Aufrufer(this);
}

bool frmImageList::Waehlen()
{
    do {
        Zeigen();
    } while (Neustart);
    return !Abbrechen;
}

void frmImageList::Form_Load()
{
    if (Ordner.isEmpty())
        Ordner = Sammlung().Symbolordner;
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != IV)
        setWindowFlag(Qt::WindowStaysOnTopHint, IV);
    setWindowTitle(Grundtitel);
    setWindowIcon(QIcon());
    Neustart = false;
    Symbole_auflisten();
    ListView1->setFocus();
}

void frmImageList::Symbole_auflisten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_geklickt = false;
    ListView1->setUpdatesEnabled(false);
    // The list always shows the folder of the label: an empty folder shows
    // no icons rather than those of the folder listed before.
    ListView1->clear();

    if (Ordner == Standart) {
        // Images 1 to 3 of the main image list are the built-in ones.
        static const char *const schluessel[3] = {"F_CLOSE", "F_OPEN", "LINK"};
        // A screen reader says what the picture is, not its key.
        static const char *const bedeutung[3] = {"Ordner geschlossen", "Ordner offen", "Link"};
        const Bildliste &bl = Sammlung().ILSymbole;
        for (int i = 1; i <= 3; ++i) {
            auto *item = new QListWidgetItem(bl.bild(i), QString());
            const QString k = QString::fromLatin1(schluessel[i - 1]);
            item->setData(SchluesselRolle, k);
            item->setData(Qt::AccessibleTextRole, QString::fromUtf8(bedeutung[i - 1]));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            ListView1->addItem(item);
        }
        lblOrdner->Wert_setzen(QStringLiteral("Ordner: Standart"));
    } else if (Sammlung().Symbolordner.isEmpty()) {
        // No collection open: there is no icon folder to list.
        lblOrdner->Wert_setzen(QStringLiteral("Ordner: Symbole\\"));
    } else {
        const QString symbole = Sammlung().Symbolordner;
        QString unterpfad;
        Ordner = Ordner_aufloesen(symbole, Ordner.isEmpty() ? symbole : Ordner, unterpfad);
        const QFileInfoList dateien = QDir(Ordner).entryInfoList(
                QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &fi : dateien) {
            // Only a file its own key leads back to is offered: a name that
            // differs from another only in case, or that holds a "\", would
            // return another file's key.
            const QString k = Symbolschluessel_zu(symbole, fi.filePath());
            if (k.isEmpty()
                || QDir::cleanPath(Symboldatei_finden(symbole, k)) != QDir::cleanPath(fi.filePath()))
                continue;
            // Each row carries its own picture; a file that is no picture
            // is left out.
            const QIcon bild = Symbolbild_laden(fi.filePath());
            if (bild.isNull())
                continue;
            auto *item = new QListWidgetItem(bild, QString());
            item->setData(SchluesselRolle, k);
            item->setData(Qt::AccessibleTextRole, fi.fileName());
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            ListView1->addItem(item);
        }
        lblOrdner->Wert_setzen(QStringLiteral("Ordner: Symbole\\") + unterpfad);
    }

    // The keyboard starts on the first icon; the caption keeps its plain
    // title until the user moves to an icon.
    if (ListView1->count() > 0) {
        const QSignalBlocker still(ListView1);
        ListView1->setCurrentItem(ListView1->item(0), QItemSelectionModel::NoUpdate);
    }
    ListView1->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmImageList::ListView1_MouseMove(QListWidgetItem *item)
{
    if (!item)
        return;
    ListView1->setCurrentItem(item);
    Symbol_beschreiben(item);
}

void frmImageList::Symbol_beschreiben(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString k = item->data(SchluesselRolle).toString();
    if (Ordner == Standart) {
        const Bildliste &bl = Sammlung().ILSymbole;
        setWindowIcon(bl.bild(bl.index(k)));
        setWindowTitle(Grundtitel + QStringLiteral(" [") + k + QLatin1Char(']'));
        return;
    }
    setWindowIcon(item->icon());
    const QString datei = k.mid(k.lastIndexOf(QLatin1Char('\\')) + 1).toLower();
    setWindowTitle(Grundtitel + QStringLiteral(" [") + datei + QLatin1Char(']'));
}

void frmImageList::ListView1_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    selSymbol = item->data(SchluesselRolle).toString();
    m_geklickt = true;
    accept();
}

void frmImageList::cmdÄndern_Click()
{
    frmOrdner &f = frmOrdner::Instanz();
    f.Ordnertitel = QStringLiteral("Symbole");
    f.Pfad = Sammlung().Symbolordner;
    f.Extra = 1;
    f.key = Ordner;
    f.Ordner_Laden = false;
    f.IV = IV;
    f.setWindowTitle(QStringLiteral("Symbol Ordner:"));
    f.Zeigen();
    if (f.Pfad_neuerOrdner.isEmpty())
        return;
    Ordner = f.Pfad_neuerOrdner;
    Neustart = true;
    reject();
}

void frmImageList::keyPressEvent(QKeyEvent *e)
{
    // The list passes Enter on: it takes the icon under the cursor, as a
    // click does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        if (QListWidgetItem *i = ListView1->currentItem())
            ListView1_Click(i);
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmImageList::done(int r)
{
    // Every way out passes here: Esc, the close box, a click, a folder switch.
    Abbrechen = !m_geklickt;
    ListView1->clear();
    QDialog::done(r);
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
}
