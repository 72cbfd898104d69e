/*
 * Holds one swappable slot per platform service at namespace scope. Each service gets an accessor
 * that builds its default on first use and a setter that replaces it; setting null brings the
 * default back.
 */
#include "platform/basis/Plattform.h"

#include "platform/basis/Browserabfrage.h"
#include "platform/basis/Dienstplatz.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Spezialordner.h"
#include "platform/basis/Starter.h"

namespace {
Dienstplatz<Papierkorb, LinuxPapierkorb> papierkorb_platz;
Dienstplatz<Einstellungsspeicher, QSettingsSpeicher> einstellungen_platz;
Dienstplatz<Spezialordner, StandardSpezialordner> spezialordner_platz;
Dienstplatz<Starter, LinuxStarter> starter_platz;
Dienstplatz<Browserabfrage, LinuxBrowserabfrage> browserabfrage_platz;
} // namespace

namespace Plattform {

// A reference from here stays valid only until the next setter call for that service, which
// destroys the old instance.
Papierkorb &papierkorb() { return papierkorb_platz.holen(); }
void setze_papierkorb(std::unique_ptr<Papierkorb> p) { papierkorb_platz.setzen(std::move(p)); }

Einstellungsspeicher &einstellungen() { return einstellungen_platz.holen(); }
void setze_einstellungen(std::unique_ptr<Einstellungsspeicher> e) { einstellungen_platz.setzen(std::move(e)); }

Spezialordner &spezialordner() { return spezialordner_platz.holen(); }
void setze_spezialordner(std::unique_ptr<Spezialordner> s) { spezialordner_platz.setzen(std::move(s)); }

Starter &starter() { return starter_platz.holen(); }
// Starter and Browserabfrage are handed over as raw pointers; the slot takes ownership and deletes
// the previous service.
void setze_starter(Starter *s) { starter_platz.setzen(s); }

Browserabfrage &browserabfrage() { return browserabfrage_platz.holen(); }
void setze_browserabfrage(Browserabfrage *b) { browserabfrage_platz.setzen(b); }

} // namespace Plattform
