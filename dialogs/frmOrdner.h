#pragma once
#include <QDialog>
#include <functional>

class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The folder picker: one folder from a tree of folders on disk, a target
// folder of the collection or a sub-folder of the icon folder. The caller
// sets the public fields and the caption, calls Zeigen() and reads
// Pfad_neuerOrdner (empty = cancelled).
class frmOrdner : public QDialog
{
public:
    explicit frmOrdner(QWidget *parent = nullptr);
    // The one instance the program uses (fields survive between uses).
    static frmOrdner &Instanz();

    bool Ordner_Laden = false;   // OK also selects the folder in the main window
    QString Pfad;                // root of the tree, ending in "/"
    QString Pfad_neuerOrdner;    // result: key of the chosen node, "" unless OK
    QString key;                 // node selected when the window opens
    QString Ordnertitel;         // root text; "" = "Bookmarks"
    quint8 Extra = 0;            // 0 collection, 1 icon folder with "Standart", 4 icon folder
    bool IV = false;             // stay above all windows (set from the link dialog)

    // Loads the tree, shows the window modally; returns when it has closed.
    void Zeigen();

    QTreeWidget *TreeView = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Abbrechen
    QMenu *mMenue = nullptr;
    QAction *mNeu = nullptr;
    QAction *mumbennenen = nullptr;
    QAction *mLoeschen = nullptr;
    QAction *mExplorer = nullptr;

    // The commands of the pop-up menu (public so tests can drive them).
    void mNeu_Click();
    void mumbennenen_Click();
    void mLöschen_Click();
    void mExplorer_Click();
    // Enables the pop-up entries for the selected node (modes 1 and 4).
    void Menue_vorbereiten();

    // Asks for a folder name (title, prompt, default text) and returns the
    // answer, "" when cancelled. A modal input box by default, sized so its
    // title shows whole; tests replace it to answer without a window.
    std::function<QString(const QString &titel, const QString &frage, const QString &vorgabe)>
            Namensfrage;

    // The selected node (null when none is selected); the commands act on it.
    QTreeWidgetItem *ausgewaehlter_Knoten() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void Form_Load();
    void Command1_Click();
    void OK_freigeben();
    void Menue_zeigen(const QPoint &global);
    bool gesperrt(const QTreeWidgetItem *k) const;
    void Kind_hinzufuegen(QTreeWidgetItem *eltern, const QString &name);
    // The input box behind Namensfrage, wide enough for its whole title.
    QString Namen_erfragen(const QString &titel, const QString &frage, const QString &vorgabe);
    bool m_ok = false;
    QTreeWidgetItem *m_standart = nullptr;  // the extra node of mode 1
};
