#include "dialogs/Symboldownload.h"

#include "core/Internet.h"
#include "core/Sammlung.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Meldungen.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <memory>

namespace {

const QString Eingabefehler = QStringLiteral("Eingabefehler");

// The caption says that the dialog is busy, and the download button is off,
// for as long as the download runs, whichever way it ends.
class Wartehinweis
{
public:
    explicit Wartehinweis(Symboldialog &dialog) : m_dialog(dialog), m_fenster(dialog.Fenster())
    {
        if (m_fenster) {
            m_titel = m_fenster->windowTitle();
            m_fenster->setWindowTitle(m_titel + QStringLiteral(" [Bitte warten ...]"));
        }
        m_dialog.Download_sperren(true);
    }
    ~Wartehinweis()
    {
        if (m_fenster)
            m_fenster->setWindowTitle(m_titel);
        m_dialog.Download_sperren(false);
    }
    Wartehinweis(const Wartehinweis &) = delete;
    Wartehinweis &operator=(const Wartehinweis &) = delete;

private:
    Symboldialog &m_dialog;
    QPointer<QWidget> m_fenster;
    QString m_titel;
};


int Eingabe_ablehnen(Symboldialog &dialog, const QString &text)
{
    Meldung(text, 48, Eingabefehler, dialog.Fenster());
    dialog.Symbolname_fokussieren();
    return -1;
}

}  // namespace

QString Symbolname_fehlt_Text()
{
    return QStringLiteral("Sie müssen einen Namen für\r\ndas zu Downloadende Symbol eingeben!");
}

bool Symbolname_fehlt(const QString &dateiname)
{
    QString name = dateiname;
    if (name.size() >= 4 && name.at(name.size() - 4) == QLatin1Char('.'))
        name.chop(4);
    for (QChar c : QStringLiteral("/\\:*<>|?"))
        name.remove(c);
    return name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
}

qint16 Symbol_herunterladen(bool vonSeite, Symboldialog &Dialog, int Index,
                            const QString &Zieldatei)
{
    QWidget *fenster = Dialog.Fenster();
    const Wartehinweis hinweis(Dialog);

    if (Dialog.Symbolname().trimmed().isEmpty())
        return static_cast<qint16>(Eingabe_ablehnen(Dialog, Symbolname_fehlt_Text()));

    Sammlungszustand &s = Sammlung();
    // The name itself must be there: "Symbole/" + ".ico" would be a hidden
    // file without a name.
    const QString basisname = QFileInfo(Zieldatei).fileName().trimmed();
    const bool nameGueltig = !basisname.isEmpty() && basisname != QLatin1String(".")
                             && basisname != QLatin1String("..");
    const QString schluessel =
        nameGueltig ? Symbolschluessel_zu(s.Symbolordner, Zieldatei + QStringLiteral(".ico"))
                    : QString();
    if (schluessel.isEmpty())
        return static_cast<qint16>(Eingabe_ablehnen(
            Dialog, QStringLiteral("Das Symbol kann nur im Symbolordner gespeichert werden.\r\n"
                                   "Bitte geben Sie einen gültigen Dateinamen ein.")));

    // One file per icon key: a file that differs from the name only in case
    // is the icon this download replaces.
    QString ziel = QDir::cleanPath(QFileInfo(Zieldatei + QStringLiteral(".ico")).absoluteFilePath());
    const QString gefunden = Symboldatei_finden(s.Symbolordner, schluessel);
    if (!gefunden.isEmpty())
        ziel = gefunden;
    const bool ueberschreiben = QFileInfo::exists(ziel);
    if (ueberschreiben) {
        const int antwort = Meldung(QStringLiteral("Eine Datei mit dem Namen ")
                                        + QFileInfo(ziel).fileName()
                                        + QStringLiteral(" existiert bereits.\r\n"
                                                         "möchten Sie die vorhandene Datei "
                                                         "überschreiben?"),
                                    52, QString(), fenster);
        if (antwort != Antwort::Ja)
            return -1;
    }

    // While the request runs the dialog is blocked, all but the way to
    // cancel it.
    bool abgebrochen = false;
    auto fortschritt = std::make_unique<QProgressDialog>(
        QStringLiteral("Symbol wird geladen ..."), QStringLiteral("Abbrechen"), 0, 0, fenster);
    fortschritt->setObjectName(QStringLiteral("Symbolfortschritt"));
    fortschritt->setAccessibleName(QStringLiteral("Symbol wird geladen"));
    fortschritt->setWindowTitle(QStringLiteral("Bitte warten"));
    fortschritt->setWindowModality(Qt::ApplicationModal);
    fortschritt->setMinimumDuration(0);
    fortschritt->setAutoClose(false);
    fortschritt->setAutoReset(false);
    QObject::connect(fortschritt.get(), &QProgressDialog::canceled, fortschritt.get(),
                     [&abgebrochen] { abgebrochen = true; });
    fortschritt->show();

    Internet::Optionen optionen;
    optionen.abgebrochen = [&abgebrochen] { return abgebrochen; };

    QString quelle;
    if (vonSeite) {
        bool nurServer = false;
        quelle = Symbol_Url_ermitteln(Dialog.Seitenadresse(), nurServer, optionen);
    } else {
        quelle = Dialog.Symboladresse().trimmed();
    }

    bool geprueft = false;
    QIcon bild;
    const auto pruefen = [&](const QString &temp) {
        geprueft = true;
        bild = Symbolbild_laden(temp);
        return !bild.isNull();
    };
    const bool geladen = !quelle.isEmpty() && !abgebrochen
                         && Url_herunterladen(quelle, ziel, true, pruefen, optionen);
    fortschritt.reset();

    if (!geladen) {
        // Whoever cancelled knows why there is no icon.
        if (abgebrochen)
            return -1;
        if (geprueft && bild.isNull())
            Meldung(QStringLiteral("Die angegebene Datei existiert nicht\r\n"
                                   "oder ist in einem falschen Format."),
                    48, QStringLiteral("Datei nicht lesbar!"), fenster);
        else
            Meldung(QStringLiteral("Der Download des Symbols ist leider fehlgeschlagen!"), 32,
                    QStringLiteral("Download nicht möglich"), fenster);
        return -1;
    }

    // An icon already in the list is replaced in place and keeps its index,
    // so every folder and link that shows it shows the new picture.
    int neu = s.ILSymbole.hinzufuegen(schluessel, bild);

    if (ueberschreiben) {
        if (frmmain *haupt = frmmain::Instanz()) {
            // The tree is read again through the progress window. The image
            // list is not emptied first: the dialog still holds indexes of
            // other icons (the folder dialog's second icon), which must keep
            // pointing at the same pictures.
            const QString ordner = haupt->aktueller_Ordner();
            frmladen::Ausfuehren(1, fenster);
            if (frmmain::Instanz() == haupt && !ordner.isEmpty())
                haupt->Ordner_auswaehlen(ordner);
            neu = s.ILSymbole.index(schluessel);
            if (neu < 0)
                neu = s.ILSymbole.hinzufuegen(schluessel, bild);
        }
    }

    if (neu < 1 || neu > 32767)
        return -1;
    Dialog.Symbol_zeigen(Index, static_cast<qint16>(neu));
    return static_cast<qint16>(neu);
}
