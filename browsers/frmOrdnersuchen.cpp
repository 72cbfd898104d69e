#include "browsers/frmOrdnersuchen.h"

#include "core/Ordnersuche.h"
#include "core/Sammlung.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/frmmain.h"
#include "platform/Ansage.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString Titel = QStringLiteral("Ordner suchen");
}

frmOrdnersuchen::frmOrdnersuchen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrdnersuchen"));
    setWindowTitle(Titel);
    // The caption tells that the search runs and how many folders it found.
    Ansage::Titel_ansagen(this);
    setModal(true);
    resize(480, 360);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lbltext = new QLabel(QStringLiteral("Suchtext:"), Frame1);
    lbltext->setObjectName(QStringLiteral("lbltext"));
    txttext = new QLineEdit(QStringLiteral("*"), Frame1);
    txttext->setObjectName(QStringLiteral("txttext"));
    txttext->setAccessibleName(QStringLiteral("Suchtext"));
    lbltext->setBuddy(txttext);
    cmdSuchen = new QPushButton(QStringLiteral("&Suchen"), Frame1);
    cmdSuchen->setObjectName(QStringLiteral("cmdSuchen"));
    cmdSuchen->setAccessibleName(QStringLiteral("Suchen"));
    // Enter belongs to the text box, which runs the search itself.
    cmdSuchen->setAutoDefault(false);
    auto *zeile = new QHBoxLayout(Frame1);
    zeile->addWidget(lbltext);
    zeile->addWidget(txttext, 1);
    zeile->addWidget(cmdSuchen);

    List1 = new QTreeWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Gefundene Ordner"));
    List1->setColumnCount(1);
    List1->setHeaderLabels({QStringLiteral("Pfad:")});
    List1->setRootIsDecorated(false);
    List1->setUniformRowHeights(true);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A path too long for the list is shortened in its middle: the folder's
    // own name at its end stays in sight, so deep folders can be told apart.
    List1->setTextElideMode(Qt::ElideMiddle);
    m_pfeile.setListview(List1);
    m_pfeile.SetHeaderIcons(0, 0);
    List1->header()->setSectionsClickable(true);
    List1->header()->setStretchLastSection(true);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(Frame1);
    spalte->addWidget(List1, 1);

    connect(txttext, &QLineEdit::textChanged, this, [this] { txttext_Change(); });
    connect(cmdSuchen, &QPushButton::clicked, this, [this] { cmdSuchen_Click(); });
    connect(List1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *z) { List1_ItemClick(z); });
    // Moving through the rows by key selects as a click does.
    connect(List1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *z) {
        if (!m_fuellt && z)
            List1_ItemClick(z);
    });
    connect(List1->header(), &QHeaderView::sectionClicked, this, [this](int s) { List1_ColumnClick(s); });
    txttext->installEventFilter(this);
    txttext_Change();
}

void frmOrdnersuchen::Zeigen()
{
    frmmain *f = frmmain::Instanz();
    if (!f || f->Pfad().isEmpty())
        return;
    frmOrdnersuchen d(f);
    d.exec();
}

void frmOrdnersuchen::txttext_Change()
{
    const QString t = txttext->text();
    cmdSuchen->setEnabled(!t.isEmpty() && t != m_letzterText);
}

bool frmOrdnersuchen::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == txttext && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter searches again even where the button is off.
            cmdSuchen_Click();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void frmOrdnersuchen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txttext->setFocus();
    txttext->selectAll();
}

void frmOrdnersuchen::cmdSuchen_Click()
{
    frmmain *f = frmmain::Instanz();
    if (!f || f->Pfad().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(Titel + QStringLiteral(" [Bitte warten ...]"));
    cmdSuchen->setEnabled(false);
    const QString text = txttext->text();
    const QList<Ordnertreffer> treffer = Ordner_suchen(Datenordner(f->Pfad()), text);

    m_fuellt = true;
    List1->setUpdatesEnabled(false);
    List1->clear();
    QList<QTreeWidgetItem *> zeilen;
    zeilen.reserve(treffer.size());
    for (const Ordnertreffer &t : treffer) {
        auto *z = new QTreeWidgetItem(QStringList{t.anzeige});
        z->setData(0, Schluesselrolle, t.schluessel);
        zeilen.append(z);
    }
    List1->addTopLevelItems(zeilen);
    if (m_sortiert)
        ListView_sortieren(List1, m_sortKey, 1, m_sortOrder);
    List1->setCurrentItem(nullptr);
    lvSpalten_anpassen(List1, 2);
    List1->setUpdatesEnabled(true);
    m_fuellt = false;

    m_letzterText = text;
    setWindowTitle(Titel + QStringLiteral(" [Einträge: %1]").arg(List1->topLevelItemCount()));
    QApplication::restoreOverrideCursor();
    txttext_Change();
}

void frmOrdnersuchen::List1_ItemClick(QTreeWidgetItem *zeile)
{
    frmmain *f = frmmain::Instanz();
    if (!f || !zeile)
        return;
    // A folder removed since the search would leave the tree pointing at
    // nothing: the main window stays as it is.
    const QString key = zeile->data(0, Schluesselrolle).toString();
    if (!QFileInfo(key).isDir())
        return;
    // The user stays in this list: the main window's tree and list, which
    // report every new current row as a focus change, must not have a
    // screen reader speak their rows instead of this one.
    Ansage::Fokus_halten still(f);
    f->Ordner_auswaehlen(key);
}

void frmOrdnersuchen::List1_ColumnClick(int spalte)
{
    if (m_sortKey == spalte) {
        m_sortOrder = m_sortOrder == 0 ? 1 : 0;
    } else {
        m_sortKey = spalte;
        m_sortOrder = 0;
    }
    m_sortiert = true;
    m_fuellt = true;
    ListView_sortieren(List1, m_sortKey, 1, m_sortOrder);
    m_fuellt = false;
    m_pfeile.SetHeaderIcons(m_sortKey, m_sortOrder);
}
