#include "mainwindow/frmladen.h"

#include "core/Drossel.h"
#include "platform/Ansage.h"
#include "platform/Bildschirmeinpassung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace {

struct Jobbeschreibung
{
    const char *text;
    bool abbrechbar;
};

// Texts of the job codes 1 to 18; the work behind them is registered by the
// parts that own it.
const Jobbeschreibung Jobtabelle[18] = {
    {"Ordner werden geladen ...", false},
    {"Symbole werden geladen ...", false},
    {"Der gewählte Bereich wird durchsucht ...", false},
    {"alle Bereiche werden durchsucht ...", false},
    {"Quellmark wird geladen ...", false},
    {"Internet Explorer Favoriten werden geladen ...", false},
    {"Die gewählten Einträge werden hinzugefügt ...", false},
    {"htm/html Datei wird verarbeitet ...", false},
    {"Internet Explorer Favoriten werden exportiert ...", false},
    {"Die ungültigen Links werden ermittelt ...", true},
    {"Die ungültigen Links werden ermittelt ...", true},
    {"Alle markierten Links werden gelöscht ...", false},
    {"Der Inhalt des Favoriten Ordners wird gelöscht ...", false},
    {"Der Inhalt des Internet Cache Ordners wird gelöscht ...", false},
    {"Der Inhalt des Cookies Ordners wird gelöscht ...", false},
    {"Der Internet Cache wird ermittelt ...", false},
    {"Die Cookies werden ermittelt ...", false},
    {"Alle markierten Einträge werden gelöscht ...", false},
};

QHash<int, std::function<void()>> &Jobs()
{
    static QHash<int, std::function<void()>> jobs;
    return jobs;
}

QPointer<frmladen> &GlobaleInstanz()
{
    static QPointer<frmladen> instanz;
    return instanz;
}

}  // namespace

frmladen::frmladen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmladen"));
    setWindowTitle(QStringLiteral("Bitte warten"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(Frame1);
    Label1 = new QLabel(QStringLiteral("Einstellungen werden geladen"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // No name of its own: a screen reader reads the job's text, as seen.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(
                                QString::fromUtf8(Jobtabelle[5].text)) + 40);
    frameLayout->addWidget(Label1);
    layout->addWidget(Frame1);

    cmdAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setAccessibleName(QStringLiteral("Abbrechen"));
    cmdAbbrechen->setAutoDefault(false);
    cmdAbbrechen->hide();
    layout->addWidget(cmdAbbrechen, 0, Qt::AlignHCenter);
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { cmdabbrechen_Click(); });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Read out, a new count cuts the one before short: more than one a
    // second would never be heard to its end.
    m_ansage = new Drossel(1000, [this] {
        QWidget *fokus = focusWidget();
        Ansage::sagen(fokus ? fokus : cmdAbbrechen, m_fortschritt);
    }, this);
}

frmladen::~frmladen() = default;

frmladen &frmladen::Instanz()
{
    auto &p = GlobaleInstanz();
    // A window of its own, never a child: the results window disables the
    // main window while it is open, and a child of a disabled window stays
    // disabled, its cancel button included, wherever it is moved later.
    if (!p)
        p = new frmladen(nullptr);
    return *p;
}

void frmladen::Job_registrieren(int code, std::function<void()> arbeit)
{
    Jobs().insert(code, std::move(arbeit));
}

bool frmladen::Job_vorhanden(int code)
{
    return Jobs().contains(code);
}

QString frmladen::Jobtext(int code)
{
    if (code < 1 || code > 18)
        return {};
    return QString::fromUtf8(Jobtabelle[code - 1].text);
}

bool frmladen::Job_abbrechbar(int code)
{
    return code >= 1 && code <= 18 && Jobtabelle[code - 1].abbrechbar;
}

void frmladen::Fortschritt_zeigen(const QString &text)
{
    m_fortschritt = text;
    Label1->setText(Jobtext(Anwendung) + QLatin1Char('\n') + text);
    m_ansage->anstossen();
}

void frmladen::Form_Load()
{
    m_ansage->verwerfen();
    Abbruch = false;
    m_fertig = false;
    m_gestartet = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdAbbrechen->hide();
    if (Anwendung >= 1 && Anwendung <= 18) {
        Label1->setText(Jobtext(Anwendung));
        cmdAbbrechen->setVisible(Job_abbrechbar(Anwendung));
    } else {
        Label1->setText(QStringLiteral("Einstellungen werden geladen"));
    }
    adjustSize();
}

void frmladen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The window is painted before the job starts: the timer fires only once
    // the event loop of the modal show runs. Only the first show starts it:
    // a window restored from minimised is shown again while its job runs,
    // and a job must never start a second time inside itself.
    if (m_gestartet || m_laeuft || m_fertig)
        return;
    m_gestartet = true;
    m_timer->start();
}

void frmladen::Timer1_Timer()
{
    m_timer->stop();
    m_laeuft = true;
    const auto job = Jobs().value(Anwendung);
    if (job)
        job();
    m_ansage->verwerfen();
    m_laeuft = false;
    m_fertig = true;
    QApplication::restoreOverrideCursor();
    done(QDialog::Accepted);
}

void frmladen::cmdabbrechen_Click()
{
    Abbruch = true;
}

void frmladen::Starten(QWidget *eltern)
{
    QWidget *besitzer = eltern ? eltern->window() : QApplication::activeWindow();
    if (besitzer == this)
        besitzer = nullptr;
    if (parentWidget())
        setParent(nullptr, windowFlags());
    // Kept above its owner by the window manager, without being its child.
    winId();
    if (QWindow *w = windowHandle()) {
        QWindow *oben = besitzer && besitzer->isVisible() ? besitzer->windowHandle() : nullptr;
        w->setTransientParent(oben);
    }
    Form_Load();
    Mittig_ueber(besitzer);
    exec();
    // A cancel belongs to the job it was pressed in; work run later outside
    // this window must not see it.
    Abbruch = false;
    if (!m_fertig) {
        // Closed from outside before the timer ran: the cursor must not stay.
        QApplication::restoreOverrideCursor();
    }
    // What the job has to say comes now that the window is gone, in the
    // order it was said.
    const QList<std::function<void()>> nachher = std::exchange(m_nachher, {});
    for (const auto &aktion : nachher)
        aktion();
}

void frmladen::Nach_dem_Schliessen(std::function<void()> aktion)
{
    if (!aktion)
        return;
    frmladen *f = GlobaleInstanz();
    if (f && f->m_laeuft)
        f->m_nachher.append(std::move(aktion));
    else
        aktion();
}

void frmladen::Mittig_ueber(QWidget *besitzer)
{
    adjustSize();
    const bool ueberBesitzer = besitzer && besitzer->isVisible();
    QScreen *schirm = ueberBesitzer ? besitzer->screen() : screen();
    if (!schirm)
        schirm = QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    const QRect frei = schirm->availableGeometry();
    const QRect bezug = ueberBesitzer ? besitzer->frameGeometry() : frei;
    QRect rahmen(QPoint(), frameGeometry().size());
    rahmen.moveCenter(bezug.center());
    // Never partly off the screen, even over an owner that is.
    move(Bildschirm::hineingeschoben(rahmen, frei).topLeft());
}

void frmladen::Ausfuehren(int code, QWidget *eltern)
{
    frmladen &f = Instanz();
    f.Anwendung = static_cast<qint16>(code);
    f.Starten(eltern);
}

void frmladen::closeEvent(QCloseEvent *e)
{
    // A job must never be cut off in the middle; the window closes itself
    // when the job is over.
    if (!m_fertig)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void frmladen::reject()
{
    if (m_fertig)
        QDialog::reject();
}
