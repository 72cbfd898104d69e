#include "mainwindow/Baumbreite.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace {

// Fits the column once the changes of an event have all come in: a folder
// that expands brings many rows at once.
class Baumbreite : public QObject
{
public:
    explicit Baumbreite(QTreeView *baum) : QObject(baum), m_baum(baum), m_ansicht(baum->viewport())
    {
        setObjectName(QStringLiteral("Baumbreite"));
        m_spaeter.setSingleShot(true);
        m_spaeter.setInterval(0);
        connect(&m_spaeter, &QTimer::timeout, this, [this] { anpassen(); });
        QHeaderView *kopf = baum->header();
        kopf->setStretchLastSection(false);
        kopf->setSectionResizeMode(QHeaderView::Interactive);
        baum->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        baum->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_ansicht->installEventFilter(this);
        connect(baum, &QTreeView::expanded, this, [this] { vormerken(); });
        connect(baum, &QTreeView::collapsed, this, [this] { vormerken(); });
        // Only a bounded number of rows around the visible ones is measured:
        // rows that scroll into view may be wider.
        connect(baum->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { vormerken(); });
        modell_verfolgen();
        anpassen();
    }

    void modell_verfolgen()
    {
        QAbstractItemModel *m = m_baum->model();
        if (!m || m == m_modell)
            return;
        m_modell = m;
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { vormerken(); });
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { vormerken(); });
        connect(m, &QAbstractItemModel::dataChanged, this, [this] { vormerken(); });
        connect(m, &QAbstractItemModel::layoutChanged, this, [this] { vormerken(); });
        connect(m, &QAbstractItemModel::modelReset, this, [this] { vormerken(); });
    }

protected:
    // Compares with the viewport kept from the start: the viewport still
    // sends events while the tree is being destroyed, when the tree is no
    // longer a QTreeView to ask for it.
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (obj == m_ansicht && (ev->type() == QEvent::Resize || ev->type() == QEvent::FontChange
                                 || ev->type() == QEvent::Show))
            vormerken();
        return false;
    }

private:
    void vormerken()
    {
        if (!m_spaeter.isActive())
            m_spaeter.start();
    }

    void anpassen()
    {
        modell_verfolgen();
        if (!m_baum->model() || m_baum->header()->count() < 1)
            return;
        // Measures a bounded number of rows around the visible ones.
        const QAbstractItemView *ansicht = m_baum;
        const int inhalt = ansicht->sizeHintForColumn(0);
        const int breite = qMax(m_baum->viewport()->width(), inhalt);
        if (m_baum->columnWidth(0) != breite)
            m_baum->setColumnWidth(0, breite);
    }

    QTreeView *m_baum;
    QWidget *m_ansicht;
    QAbstractItemModel *m_modell = nullptr;
    QTimer m_spaeter;
};

}  // namespace

void Baum_waagrecht_rollbar(QTreeView *baum)
{
    if (!baum || baum->findChild<QObject *>(QStringLiteral("Baumbreite"), Qt::FindDirectChildrenOnly))
        return;
    new Baumbreite(baum);
}
