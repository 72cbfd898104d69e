#pragma once
#include "mainwindow/cLVHeaderSortIcons.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The folder search: folders of the collection by a part of their path; a
// click on a row selects that folder in the main window. Modal.
class frmOrdnersuchen : public QDialog
{
    Q_OBJECT
public:
    explicit frmOrdnersuchen(QWidget *parent = nullptr);
    // Shows the window modally over the main window.
    static void Zeigen();

    // Role of a row's folder key.
    static constexpr int Schluesselrolle = Qt::UserRole;

    // Lists the folders whose path matches the text (Enter runs it too).
    void cmdSuchen_Click();
    // Selects the row's folder in the main window; a folder that is gone
    // leaves the main window as it is. The window stays open.
    void List1_ItemClick(QTreeWidgetItem *zeile);
    // Sorts by the column; the same column again turns the order round.
    void List1_ColumnClick(int spalte);
    int SortKey() const { return m_sortKey; }
    int SortOrder() const { return m_sortOrder; }

    QGroupBox *Frame1 = nullptr;
    QLabel *lbltext = nullptr;
    QLineEdit *txttext = nullptr;
    QPushButton *cmdSuchen = nullptr;
    QTreeWidget *List1 = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *e) override;

private:
    void txttext_Change();

    cLVHeaderSortIcons m_pfeile;
    QString m_letzterText;
    int m_sortKey = 0;
    int m_sortOrder = 0;
    bool m_sortiert = false;
    bool m_fuellt = false;
};
