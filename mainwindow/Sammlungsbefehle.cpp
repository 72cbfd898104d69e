// The commands that change which collection is open: new, open, save
// under a new name, reload.
#include "mainwindow/frmmain.h"

#include "core/Dateioperationen.h"
#include "core/Sammlung.h"
#include "core/Sammlungsschutz.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/Fensterintern.h"
#include "mainwindow/frmladen.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

using namespace Fensterintern;

namespace {

const QString NeuTitel = QStringLiteral("neue Linkdatenbank erstellen");
const QString SpeichernUnterTitel = QStringLiteral("Linkdatenbank speichern unter");

// The chosen name as an absolute path with the collection extension.
QString Sammlungsdatei_aus_Wahl(const QString &wahl)
{
    QString datei = QFileInfo(wahl).absoluteFilePath();
    if (!datei.endsWith(QLatin1String(".qkd"), Qt::CaseInsensitive))
        datei += QStringLiteral(".qkd");
    return datei;
}

QString Daten_zu(const QString &datei)
{
    return datei.left(datei.size() - 4);
}

// Throwing away or writing into a target that is, holds or lies inside the
// open collection would destroy the collection that stays open.
void Ziel_ablehnen(const QString &datei, const QString &titel, QWidget *eltern)
{
    Meldung(QStringLiteral("\"%1\" ist die geöffnete Linkdatenbank, liegt in ihr oder enthält sie.\r\n"
                           "Bitte wählen Sie einen anderen Namen oder Ordner.")
                .arg(QDir::toNativeSeparators(datei)),
            48, titel, eltern);
}

QString kanonisch(const QString &pfad)
{
    return QFileInfo(pfad).canonicalFilePath();
}

// The icon folder is copied only to another folder: collections side by side
// share it, and one reached through a link may already be the same folder.
bool Symbole_kopieren_noetig(const QString &alt, const QString &datei)
{
    const QString quelle = kanonisch(Symbolordner_zu(alt));
    if (quelle.isEmpty() || !QFileInfo(quelle).isDir())
        return false;
    const QString altOrdner = kanonisch(Verzeichnis_aus_Pfad(alt));
    const QString neuOrdner = kanonisch(Verzeichnis_aus_Pfad(datei));
    if (!neuOrdner.isEmpty() && neuOrdner == altOrdner)
        return false;
    return kanonisch(Symbolordner_zu(datei)) != quelle;
}

constexpr QDir::Filters alle_Eintraege =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// Moves an existing collection out of the way before its name is reused:
// the data folder first, so that a refusal leaves the collection whole; the
// message says exactly what is where.
bool Vorhandene_wegwerfen(const QString &datei, bool dateiDa, bool datenDa, const QString &titel,
                          QWidget *eltern)
{
    const QString daten = Daten_zu(datei);
    if (datenDa && !Datei_loeschen(daten)) {
        Meldung(QStringLiteral("Der Ordner \"%1\" der vorhandenen Linkdatenbank konnte nicht in den "
                               "Papierkorb verschoben werden.\r\nEs wurde nichts verändert.")
                    .arg(QDir::toNativeSeparators(daten)),
                48, titel, eltern);
        return false;
    }
    if (dateiDa && !Datei_loeschen(datei)) {
        QString text = QStringLiteral("Die Datei \"%1\" konnte nicht in den Papierkorb verschoben werden.")
                           .arg(QDir::toNativeSeparators(datei));
        if (datenDa)
            text += QStringLiteral("\r\nIhr Ordner \"%1\" liegt bereits im Papierkorb.")
                        .arg(QDir::toNativeSeparators(daten));
        Meldung(text, 48, titel, eltern);
        return false;
    }
    return true;
}

// Copies into a folder only what it does not hold yet: an icon folder that
// is there already belongs to the collections beside it, and their icons
// stay as they are.
bool Fehlendes_kopieren(const QString &quelle, const QString &ziel)
{
    const QFileInfo zi(ziel);
    if (!zi.exists() && !zi.isSymLink())
        return Datei_kopieren(quelle, ziel);
    if (!zi.isDir() || zi.isSymLink())
        return true;
    const QFileInfoList liste = QDir(quelle).entryInfoList(alle_Eintraege);
    for (const QFileInfo &e : liste) {
        const QString z = ziel + QLatin1Char('/') + e.fileName();
        if (e.isDir() && !e.isSymLink()) {
            if (!Fehlendes_kopieren(e.absoluteFilePath(), z))
                return false;
        } else if (!QFileInfo(z).exists() && !QFileInfo(z).isSymLink()) {
            if (!Datei_kopieren(e.absoluteFilePath(), z))
                return false;
        }
    }
    return true;
}

void Eintraege_sammeln(const QString &ordner, const QString &relativ, QSet<QString> &eintraege)
{
    const QFileInfoList liste = QDir(ordner + relativ).entryInfoList(alle_Eintraege);
    for (const QFileInfo &e : liste) {
        const QString rel = relativ + e.fileName();
        eintraege.insert(rel);
        if (e.isDir() && !e.isSymLink())
            Eintraege_sammeln(ordner, rel + QLatin1Char('/'), eintraege);
    }
}

// What a copy target held before the copy, so that a failed copy takes away
// only what it added.
struct Vorzustand
{
    QString pfad;
    bool da = false;
    QSet<QString> eintraege;  // relative paths below a folder
};

Vorzustand aufnehmen(const QString &pfad)
{
    Vorzustand v;
    v.pfad = pfad;
    v.da = Datei_vorhanden(pfad);
    const QFileInfo fi(pfad);
    if (v.da && fi.isDir() && !fi.isSymLink())
        Eintraege_sammeln(pfad + QLatin1Char('/'), QString(), v.eintraege);
    return v;
}

// Removes one entry the copy made; a link goes as the link, never what it
// points at.
bool Eintrag_entfernen(const QFileInfo &e)
{
    if (e.isDir() && !e.isSymLink())
        return QDir(e.absoluteFilePath()).removeRecursively();
    return QFile::remove(e.absoluteFilePath());
}

void Neues_entfernen(const Vorzustand &v, const QString &relativ, QStringList &geblieben)
{
    const QString ordner = v.pfad + QLatin1Char('/');
    const QFileInfoList liste = QDir(ordner + relativ).entryInfoList(alle_Eintraege);
    for (const QFileInfo &e : liste) {
        const QString rel = relativ + e.fileName();
        if (!v.eintraege.contains(rel)) {
            if (!Eintrag_entfernen(e))
                geblieben << e.absoluteFilePath();
        } else if (e.isDir() && !e.isSymLink()) {
            Neues_entfernen(v, rel + QLatin1Char('/'), geblieben);
        }
    }
}

void zuruecknehmen(const Vorzustand &v, QStringList &geblieben)
{
    const QFileInfo fi(v.pfad);
    if (!Datei_vorhanden(v.pfad))
        return;
    if (!v.da) {
        if (!Eintrag_entfernen(fi))
            geblieben << v.pfad;
    } else if (fi.isDir() && !fi.isSymLink()) {
        Neues_entfernen(v, QString(), geblieben);
    }
}

// The highest folder above the path that is missing now: a copy makes it,
// and a failed copy takes it back when it holds nothing else. "" when the
// folder the path lies in exists.
QString fehlender_Ordner(const QString &pfad)
{
    QString fehlt;
    QString ordner = QFileInfo(pfad).absolutePath();
    while (!Datei_vorhanden(ordner) && ordner != QLatin1String("/")) {
        fehlt = ordner;
        ordner = QFileInfo(ordner).absolutePath();
    }
    return fehlt;
}

void leere_Ordner_entfernen(const QString &pfad, const QString &bis)
{
    if (bis.isEmpty())
        return;
    QString ordner = QFileInfo(pfad).absolutePath();
    // rmdir leaves a folder that is not empty: only what the copy made goes.
    while (ordner.size() >= bis.size() && QDir().rmdir(ordner))
        ordner = QFileInfo(ordner).absolutePath();
}

} // namespace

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
    Tastatur_zurueckholen();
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
        datei = Sammlungsdatei_aus_Wahl(datei);
        const QString daten = Daten_zu(datei);
        if (beruehrt_Sammlung(datei, Pfad()) || beruehrt_Sammlung(daten, Pfad())) {
            Ziel_ablehnen(datei, NeuTitel, this);
            return;
        }
        const bool dateiDa = Datei_vorhanden(datei);
        const bool datenDa = Datei_vorhanden(daten);
        if (!dateiDa && !datenDa)
            break;
        const int a = Meldung(QStringLiteral("Der Pfad existiert bereits,\r\nDie Linkdatenbank überschreiben?"),
                              35, NeuTitel, this);
        if (a == Antwort::Abbrechen)
            return;
        if (a == Antwort::Ja) {
            if (!Vorhandene_wegwerfen(datei, dateiDa, datenDa, NeuTitel, this))
                return;
            break;
        }
        // No: ask for another name.
    }
    QString fehler;
    if (!Sammlung_anlegen(datei, &fehler)) {
        Meldung(fehler, 48, NeuTitel, this);
        return;
    }
    Pfad_setzen(datei);
    setWindowTitle(QStringLiteral("CD Quellmark (") + datei + QLatin1Char(')'));
    Schreiben(QStringLiteral("Pfad"), datei);
    Schreiben(QStringLiteral("letzter_CD_Pfad"), Verzeichnis_aus_Pfad(datei));
    frmladen::Ausfuehren(2, this);
    frmladen::Ausfuehren(1, this);
    Tastatur_zurueckholen();
}

void frmmain::Tastatur_zurueckholen()
{
    tvTreeView->setFocus();
    // The file dialog and the progress windows come and go in a moment: a
    // window manager that falls behind hands the focus back to this window
    // while one of them still blocks it, Qt drops that activation, and the
    // menu keys stay dead until a click. Asked for after they are gone, the
    // activation always arrives last.
    if (isVisible() && !QApplication::activeModalWidget()) {
        raise();
        activateWindow();
    }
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
    bool symboleKopieren = false;
    bool ersetzt = false;
    for (;;) {
        datei = Plattform::dateidialoge().datei_speichern(
            this, QStringLiteral("Speichern unter ..."), Dateifilter, Verzeichnis_aus_Pfad(alt));
        if (datei.isEmpty())
            return;
        datei = Sammlungsdatei_aus_Wahl(datei);
        if (datei.compare(alt, Qt::CaseInsensitive) == 0) {
            // Copying a collection onto itself would first throw it away.
            Meldung(QStringLiteral("Die Linkdatenbank ist bereits unter diesem Namen gespeichert."),
                    64, SpeichernUnterTitel, this);
            return;
        }
        const QString daten = Daten_zu(datei);
        symboleKopieren = Symbole_kopieren_noetig(alt, datei);
        if (beruehrt_Sammlung(datei, alt) || beruehrt_Sammlung(daten, alt)
            || (symboleKopieren && beruehrt_Sammlung(Symbolordner_zu(datei), alt))) {
            Ziel_ablehnen(datei, SpeichernUnterTitel, this);
            return;
        }
        // An existing data folder counts like an existing file: copying into
        // it would replace its folders' links without a word.
        const bool dateiDa = Datei_vorhanden(datei);
        const bool datenDa = Datei_vorhanden(daten);
        if (!dateiDa && !datenDa)
            break;
        const int a = Meldung(QStringLiteral("Der Pfad existiert bereits, möchten \r\nSie die Linkdatenbank überschreiben?"),
                              35, SpeichernUnterTitel, this);
        if (a == Antwort::Abbrechen)
            return;
        if (a == Antwort::Ja) {
            setWindowTitle(QStringLiteral("CD Quellmark [Kopiervorgang läuft ...]"));
            if (!Vorhandene_wegwerfen(datei, dateiDa, datenDa, SpeichernUnterTitel, this)) {
                Titel_setzen();
                return;
            }
            ersetzt = true;
            break;
        }
    }

    const QString altSymbole = Symbolordner_zu(alt).chopped(1);
    const QString zielSymbole = Symbolordner_zu(datei).chopped(1);
    const QString zielDaten = Daten_zu(datei);
    const Vorzustand vorDatei = aufnehmen(datei);
    const Vorzustand vorSymbole = aufnehmen(zielSymbole);
    const Vorzustand vorDaten = aufnehmen(zielDaten);
    const QString neuerOrdner = fehlender_Ordner(datei);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = Datei_kopieren(alt, datei);
    if (ok && symboleKopieren)
        ok = Fehlendes_kopieren(altSymbole, zielSymbole);
    if (ok)
        ok = Datei_kopieren(Datenordner(alt).chopped(1), zielDaten);
    QStringList geblieben;
    if (!ok) {
        // A half copy would look like a collection: take back what was added.
        zuruecknehmen(vorDaten, geblieben);
        if (symboleKopieren)
            zuruecknehmen(vorSymbole, geblieben);
        zuruecknehmen(vorDatei, geblieben);
        leere_Ordner_entfernen(datei, neuerOrdner);
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Titel_setzen();
        QString text = QStringLiteral("Die Linkdatenbank konnte nicht vollständig nach \"%1\" kopiert werden.\r\n")
                           .arg(QDir::toNativeSeparators(datei));
        if (geblieben.isEmpty()) {
            text += QStringLiteral("Die angefangene Kopie wurde wieder entfernt.\r\n");
        } else {
            for (QString &g : geblieben)
                g = QDir::toNativeSeparators(g);
            text += QStringLiteral("Von der angefangenen Kopie konnte nicht alles entfernt werden:\r\n")
                    + geblieben.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        }
        if (ersetzt)
            text += QStringLiteral("Die ersetzte Linkdatenbank liegt im Papierkorb.\r\n");
        text += QStringLiteral("Die bisherige Linkdatenbank bleibt geöffnet.");
        Meldung(text, 48, SpeichernUnterTitel, this);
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
