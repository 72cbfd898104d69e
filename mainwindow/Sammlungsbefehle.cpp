// The commands that change which collection is open: new, open, save
// under a new name, reload.
#include "mainwindow/frmmain.h"

#include "core/Betriebssystem.h"
#include "core/Browserantwort.h"
#include "core/Dateioperationen.h"
#include "core/IniDatei.h"
#include "core/LinksDat.h"
#include "core/Nachschlagen.h"
#include "core/Programmeinstellungen.h"
#include "core/Sammlung.h"
#include "core/Ziehdaten.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Listenhelfer.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/Fensterintern.h"
#include "mainwindow/frmladen.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "platform/Tastenzustand.h"
#include "platform/Twips.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Starter.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTime>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

using namespace Fensterintern;

void frmmain::mAktualisieren_Click()
{
    if (Pfad().isEmpty()) {
        Meldung(QStringLiteral("Sie müssen zuerst über Speichern unter\r\neinene Zieldatei angeben"),
                48, KeinPfadTitel, this);
        return;
    }
    const QString ordner = aktueller_Ordner();
    frmladen::Ausfuehren(2, this);
    frmladen::Ausfuehren(1, this);
    m_laedt = true;
    tvKnoten_auswaehlen(ordner, tvTreeView);
    m_laedt = false;
    lvLaden();
    OrdnerInfo();
    tvTreeView->setFocus();
}

QString frmmain::Dialogstartordner()
{
    QString ordner = Lesen(QStringLiteral("letzter_CD_Pfad"), QString());
    if (!ordner.isEmpty() && QFileInfo(ordner).isDir())
        return ordner;
    // The application data folder, made on first use: a dialog that cannot
    // open there falls back to wherever the program was started.
    ordner = Spezialordner_Pfad(26);
    if (!ordner.isEmpty() && QDir().mkpath(ordner))
        return ordner;
    return QDir::homePath();
}

void frmmain::mnuFileOpen_Click()
{
    const QString start = Dialogstartordner();
    const QString datei = Plattform::dateidialoge().datei_oeffnen(this, QStringLiteral("Öffnen"),
                                                                  Dateifilter, start);
    if (datei.isEmpty())
        return;
    const QString absolut = QFileInfo(datei).absoluteFilePath();
    Pfad_setzen(absolut);
    Titel_setzen();
    Schreiben(QStringLiteral("Pfad"), absolut);
    Schreiben(QStringLiteral("letzter_CD_Pfad"), Verzeichnis_aus_Pfad(absolut));
    mAktualisieren_Click();
}

void frmmain::mnuFileNew_Click()
{
    const QString start = Dialogstartordner();
    QString datei;
    for (;;) {
        datei = Plattform::dateidialoge().datei_speichern(this, QStringLiteral("Speichern"),
                                                          Dateifilter, start);
        if (datei.isEmpty())
            return;
        datei = QFileInfo(datei).absoluteFilePath();
        if (!datei.endsWith(QLatin1String(".qkd"), Qt::CaseInsensitive))
            datei += QStringLiteral(".qkd");
        const QString daten = datei.left(datei.size() - 4);
        if (!QFileInfo::exists(daten))
            break;
        const int a = Meldung(QStringLiteral("Der Pfad existiert bereits,\r\nDie Linkdatenbank überschreiben?"),
                              35, QStringLiteral("neue Linkdatenbank erstellen"), this);
        if (a == Antwort::Abbrechen)
            return;
        if (a == Antwort::Ja) {
            if (datei == Pfad()) {
                // The open collection is about to go: nothing may still point at it.
                Linkliste.clear();
                m_linklisteDatei.clear();
                lvModell->leeren();
                tvTreeView->clear();
            }
            bool ok = true;
            if (QFileInfo::exists(datei))
                ok = Datei_loeschen(datei);
            if (ok)
                ok = Datei_loeschen(daten);
            if (!ok) {
                Meldung(QStringLiteral("Die vorhandene Linkdatenbank konnte nicht in den Papierkorb verschoben werden."),
                        48, QStringLiteral("neue Linkdatenbank erstellen"), this);
                return;
            }
            break;
        }
        // No: ask for another name.
    }
    QString fehler;
    if (!Sammlung_anlegen(datei, &fehler)) {
        Meldung(fehler, 48, QStringLiteral("neue Linkdatenbank erstellen"), this);
        return;
    }
    Pfad_setzen(datei);
    setWindowTitle(QStringLiteral("CD Quellmark (") + datei + QLatin1Char(')'));
    Schreiben(QStringLiteral("Pfad"), datei);
    Schreiben(QStringLiteral("letzter_CD_Pfad"), Verzeichnis_aus_Pfad(datei));
    frmladen::Ausfuehren(2, this);
    frmladen::Ausfuehren(1, this);
}

void frmmain::mspeichernunter_Click()
{
    if (tvTreeView->topLevelItemCount() == 0 || Pfad().isEmpty()
        || (tvTreeView->topLevelItem(0)->childCount() == 0)) {
        mnuFileNew_Click();
        return;
    }
    const QString alt = Pfad();
    QString datei;
    for (;;) {
        datei = Plattform::dateidialoge().datei_speichern(
            this, QStringLiteral("Speichern unter ..."), Dateifilter, Verzeichnis_aus_Pfad(alt));
        if (datei.isEmpty())
            return;
        datei = QFileInfo(datei).absoluteFilePath();
        if (!datei.endsWith(QLatin1String(".qkd"), Qt::CaseInsensitive))
            datei += QStringLiteral(".qkd");
        if (datei.compare(alt, Qt::CaseInsensitive) == 0) {
            // Copying a collection onto itself would first throw it away.
            Meldung(QStringLiteral("Die Linkdatenbank ist bereits unter diesem Namen gespeichert."),
                    64, QStringLiteral("Linkdatenbank speichern unter"), this);
            return;
        }
        // An existing data folder counts like an existing file: copying into
        // it would replace its folders' links without a word.
        if (!QFileInfo::exists(datei) && !QFileInfo::exists(datei.left(datei.size() - 4)))
            break;
        const int a = Meldung(QStringLiteral("Der Pfad existiert bereits, möchten \r\nSie die Linkdatenbank überschreiben?"),
                              35, QStringLiteral("Linkdatenbank speichern unter"), this);
        if (a == Antwort::Abbrechen)
            return;
        if (a == Antwort::Ja) {
            setWindowTitle(QStringLiteral("CD Quellmark [Kopiervorgang läuft ...]"));
            const QString daten = datei.left(datei.size() - 4);
            bool ok = !QFileInfo::exists(datei) || Datei_loeschen(datei);
            if (ok && QFileInfo::exists(daten))
                ok = Datei_loeschen(daten);
            if (!ok) {
                Titel_setzen();
                Meldung(QStringLiteral("Die vorhandene Linkdatenbank konnte nicht in den Papierkorb verschoben werden."),
                        48, QStringLiteral("Linkdatenbank speichern unter"), this);
                return;
            }
            break;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = Datei_kopieren(alt, datei);
    const QString altSymbole = Symbolordner_zu(alt);
    const QString neuesVerzeichnis = Verzeichnis_aus_Pfad(datei);
    if (ok && Verzeichnis_aus_Pfad(alt).toUpper() != neuesVerzeichnis.toUpper()
        && QFileInfo(altSymbole).isDir()) {
        QString ziel = Symbolordner_zu(datei);
        ok = Datei_kopieren(altSymbole.chopped(1), ziel.chopped(1));
    }
    if (ok)
        ok = Datei_kopieren(Datenordner(alt).chopped(1), datei.left(datei.size() - 4));
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Titel_setzen();
        Meldung(QStringLiteral("Die Linkdatenbank konnte nicht vollständig nach \"%1\" kopiert werden.\r\n"
                               "Die bisherige Linkdatenbank bleibt geöffnet.")
                    .arg(QDir::toNativeSeparators(datei)),
                48, QStringLiteral("Linkdatenbank speichern unter"), this);
        return;
    }
    // The same folders, now below the copy: keys move with the path.
    const QString altDaten = Datenordner(alt);
    const QString neuDaten = Datenordner(datei);
    const QString ordner = aktueller_Ordner();
    Pfad_setzen(datei);
    Titel_setzen();
    Schreiben(QStringLiteral("Pfad"), datei);
    Schreiben(QStringLiteral("letzter_CD_Pfad"), Verzeichnis_aus_Pfad(datei));
    Symbole_laden(false);
    Aktualisieren();
    if (ordner.startsWith(altDaten)) {
        m_laedt = true;
        tvKnoten_auswaehlen(neuDaten + ordner.mid(altDaten.size()), tvTreeView);
        m_laedt = false;
        lvLaden();
    }
}
