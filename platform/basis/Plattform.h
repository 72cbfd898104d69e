#pragma once
#include <memory>

class Papierkorb;
class Einstellungsspeicher;
class Spezialordner;

// The one place through which the program reaches the platform layers that
// need no widgets. Tests swap in fakes; the defaults are the Linux ones
// (created on first use; setting a null pointer brings the default back).
namespace Plattform {
Papierkorb &papierkorb();
void setze_papierkorb(std::unique_ptr<Papierkorb> p);

Einstellungsspeicher &einstellungen();
void setze_einstellungen(std::unique_ptr<Einstellungsspeicher> e);

Spezialordner &spezialordner();
void setze_spezialordner(std::unique_ptr<Spezialordner> s);
}
