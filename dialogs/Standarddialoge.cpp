/*
 * Opens the dialogs the main window asks for. The info screens, settings, browser and folder
 * management each run as a local dialog object until it closes. The link and folder pickers are
 * shared single instances that are filled in and then shown. Link_zum_Hinzufuegen and
 * Link_zum_Aendern prepare the shared link dialog without showing it, and call Laden only after
 * title, browser and fields are set. Link_hinzufuegen and Link_aendern then add only the showing.
 */
#include "dialogs/Standarddialoge.h"

#include "core/Sammlung.h"
#include "dialogs/frmBrowser.h"
#include "dialogs/frmEinstellungen.h"
#include "dialogs/frmINFO.h"
#include "dialogs/frmLink.h"
#include "dialogs/frmOrdner.h"
#include "dialogs/frmOrdnerVerwaltung.h"
#include "mainwindow/frmmain.h"

#include <QLineEdit>

void Standarddialoge::Startbildschirm()
{
    frmINFO f;
    // The same dialog as Info(), shown with Info false.
    f.Info = false;
    f.Zeigen();
}

void Standarddialoge::Info()
{
    frmINFO f;
    f.Info = true;
    f.Zeigen();
}

void Standarddialoge::Einstellungen()
{
    // The dialog shows and applies the main window's settings: without the
    // window there is nothing to show.
    frmmain *haupt = frmmain::Instanz();
    if (!haupt)
        return;
    frmEinstellungen f(haupt);
    f.exec();
}

void Standarddialoge::Browser_hinzufuegen()
{
    frmBrowser f(frmmain::Instanz());
    f.exec();
}

frmLink &Standarddialoge::Link_zum_Hinzufuegen(const Linkvorgabe &v)
{
    frmLink &f = frmLink::Instanz();
    // Title, address and icon name are written only for a preset link; otherwise the shared
    // dialog's fields keep their text.
    if (v.vorbelegt) {
        f.txtTitel->setText(v.titel);
        f.txtUrl->setText(v.url);
        if (!v.iconname.isEmpty())
            f.txtIconname->setText(v.iconname);
    }
    f.IV = v.IV;
    if (!v.browserdienst.isEmpty())
        f.getURL(v.browserdienst);
    if (v.iconname_ueberspringen)
        f.Iconname_überspringen = true;
    // Slot 2 of the standard icons, the one the settings dialog shows on its Links tab.
    f.SelectSymbol = Sammlung().Standard_Icons[2];
    f.setWindowTitle(QStringLiteral("Hinzufügen"));
    f.Browser = QStringLiteral("Vorgabe");
    f.Änderung.clear();
    f.Laden();
    return f;
}

frmLink *Standarddialoge::Link_zum_Aendern()
{
    frmmain *haupt = frmmain::Instanz();
    if (!haupt)
        return nullptr;
    // A selection outside the list, such as -1 for none, gives null, and Link_aendern then shows
    // nothing.
    const int i = haupt->ausgewaehlter_Datensatz();
    if (i < 0 || i >= haupt->Linkliste.size())
        return nullptr;
    const Linkeintrag e = haupt->Linkliste.at(i);
    frmLink &f = frmLink::Instanz();
    f.txtTitel->setText(e.Titel);
    f.txtUrl->setText(e.Url);
    f.txtInfo->setText(e.Info);
    f.SelectSymbol = e.Symbol;
    f.setWindowTitle(QStringLiteral("Ändern"));
    f.Änderung.clear();
    // A link without its own browser is shown with "Vorgabe", the browser chosen in the main
    // window.
    f.Browser = e.Webbrowser.isEmpty() ? QStringLiteral("Vorgabe") : e.Webbrowser;
    f.Laden();
    return &f;
}

void Standarddialoge::Link_hinzufuegen(const Linkvorgabe &v)
{
    Link_zum_Hinzufuegen(v).Zeigen();
}

void Standarddialoge::Link_aendern()
{
    if (frmLink *f = Link_zum_Aendern())
        f->Zeigen();
}

void Standarddialoge::Ordnerverwaltung(bool hinzufuegen)
{
    frmOrdnerVerwaltung f(frmmain::Instanz());
    f.Hinzufügen = hinzufuegen;
    f.Zeigen();
}

QString Standarddialoge::Zielordner_waehlen(const QString &caption)
{
    frmmain *haupt = frmmain::Instanz();
    // Without a main window or an open collection there is no data folder to pick in, so the
    // result is empty and no picker opens.
    if (!haupt || haupt->Pfad().isEmpty())
        return {};
    frmOrdner &f = frmOrdner::Instanz();
    f.Ordnertitel.clear();
    f.Pfad = Datenordner(haupt->Pfad());
    f.key = haupt->aktueller_Ordner();
    f.Ordner_Laden = false;
    f.Extra = 0;
    f.IV = false;
    f.setWindowTitle(caption);
    f.Zeigen();
    // Read after Zeigen returns: the path the picker left for the new folder.
    return f.Pfad_neuerOrdner;
}
