#pragma once
#include <QDialog>
#include <QSet>

class QLabel;
class QTimer;

// The small window with the program's artwork and version: as start screen
// (Info false) it loads the icons and the collection and closes itself; as
// about window (Info true) the user closes it with a click, Enter or Esc.
// The homepage link on it is a button of its own (Tab, then Return or Space).
class frmINFO : public QDialog
{
public:
    explicit frmINFO(QWidget *parent = nullptr);

    bool Info = false;

    // Shows the window modally in its role; returns when it has closed.
    int Zeigen();

    // "major.minorrevision" (1, 1, 2 gives "1.12").
    static QString Versionstext(int major, int minor, int revision);
    static QString Homepage();

    QLabel *Picture1 = nullptr;
    QLabel *lblVersion = nullptr;
    QWidget *Image1 = nullptr;
    QTimer *Timer1 = nullptr;
    bool laedt() const { return m_laedt; }

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void Form_Load();
    void Timer1_Timer();
    void Picture1_Click();
    void Image1_Click();
    bool m_laedt = false;
    bool m_fertig = false;
    // The closing keys pressed since the window opened: only their release
    // closes it, never that of the key that opened it.
    QSet<int> m_gedrueckt;
};
