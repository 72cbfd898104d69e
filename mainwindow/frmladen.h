#pragma once
#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

class Drossel;
class QLabel;
class QPushButton;
class QTimer;

// The one place where long jobs run: a caller sets the job code, shows the
// window modally and gets control back when the job is over. Subsystems
// register the work behind their codes; the texts are fixed here.
class frmladen : public QDialog
{
    Q_OBJECT
public:
    explicit frmladen(QWidget *parent = nullptr);
    ~frmladen() override;

    // The global instance, created on first use.
    static frmladen &Instanz();

    qint16 Anwendung = 0;  // job code 1 to 18
    bool Abbruch = false;  // set by the cancel button; jobs read it between items

    // Registers the work for a job code (replacing an earlier one).
    static void Job_registrieren(int code, std::function<void()> arbeit);
    static bool Job_vorhanden(int code);
    // The text shown for a job code ("" outside 1 to 18).
    static QString Jobtext(int code);
    static bool Job_abbrechbar(int code);

    // Runs the job of Anwendung inside the modal window; returns when it has
    // run and the window is closed.
    void Starten(QWidget *eltern = nullptr);
    // Convenience: Anwendung = code, then Starten.
    static void Ausfuehren(int code, QWidget *eltern = nullptr);
    // What a job has to tell (a message that ends it) waits until the
    // progress window has closed; outside a job it runs at once.
    static void Nach_dem_Schliessen(std::function<void()> aktion);

    // What a job tells of its progress: shown under the job's text, and told
    // to a screen reader, whose focus is on "Abbrechen", at most once a
    // second (the latest progress each time).
    void Fortschritt_zeigen(const QString &text);

    // True while a job runs: the close box and Esc do nothing then.
    bool laeuft() const { return m_laeuft; }

    QLabel *Label1 = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    void Timer1_Timer();
    void cmdabbrechen_Click();
    // Over the middle of the owner's window, on the owner's screen.
    void Mittig_ueber(QWidget *besitzer);

    QTimer *m_timer = nullptr;
    Drossel *m_ansage = nullptr;
    QString m_fortschritt;
    bool m_laeuft = false;
    bool m_fertig = false;
    bool m_gestartet = false;  // the job's timer was started for this showing
    QList<std::function<void()>> m_nachher;
};
