#pragma once
#include <QString>
#include <QtGlobal>

// What the main window hands the link dialog when it opens it for a new link.
struct Linkvorgabe
{
    bool vorbelegt = false;  // a drop or the browser in front filled title, address and icon name
    QString titel;
    QString url;
    QString iconname;
    bool iconname_ueberspringen = false;
    bool IV = false;         // stay above the browser in front
    QString browserdienst;   // hotkey: ask this browser for its page first
};

// The main window opens the windows of the dialogs library through this
// interface, so that the dependency runs one way: dialogs know the main
// window's public operations, the main window knows only this.
class Dialogfabrik
{
public:
    virtual ~Dialogfabrik() = default;
    // The info window as start screen: shown modally, it loads the icons and
    // the collection and closes itself.
    virtual void Startbildschirm() = 0;
    // The info window as about window, modal.
    virtual void Info() = 0;
    // The link dialog in add mode ("Hinzufügen"), modal.
    virtual void Link_hinzufuegen(const Linkvorgabe &v) = 0;
    // The link dialog for the selected link ("Ändern"), modal.
    virtual void Link_aendern() = 0;
    // The folder dialog: a new sub-folder, or the selected folder changed.
    virtual void Ordnerverwaltung(bool hinzufuegen) = 0;
    // The picker over the collection's folders with that caption; the key
    // of the chosen folder, or "" when cancelled.
    virtual QString Zielordner_waehlen(const QString &caption) = 0;

    // The windows of the search library. The program's factory opens them;
    // a factory without them (the dialogs' own, in their tests) does nothing.
    // The search dialog, modeless over the main window.
    virtual void Suchen() {}
    // The folder search, modal.
    virtual void Ordner_suchen() {}
    // The results window in a mode that fills itself: 3 favourites of the
    // folder Pfad, 4 links of the bookmark file Pfad, 5 open browser
    // windows, 6 and 7 dead links of the current folder or of all folders,
    // 16 cache, 17 cookies.
    virtual void Ergebnis(int Modus, const QString &Pfad = {})
    {
        Q_UNUSED(Modus);
        Q_UNUSED(Pfad);
    }
    // The settings dialog ("erweiterte Einstellungen"), modal; it opens
    // without a collection too (then only the program settings apply).
    virtual void Einstellungen() {}
    // The browser dialog ("Web-Browser hinzufügen"), modal.
    virtual void Browser_hinzufuegen() {}
    // The print dialog, modeless over the main window (an open one comes to
    // the front). The main window opens it only with a collection open.
    virtual void Drucken() {}
};

namespace Dialoge {
// Null until the application (or a test) installs one.
Dialogfabrik *fabrik();
void setze_fabrik(Dialogfabrik *f);  // takes ownership
}
