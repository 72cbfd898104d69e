#include "platform/basis/Plattform.h"

#include "platform/basis/Browserabfrage.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Spezialordner.h"
#include "platform/basis/Starter.h"

namespace {

// Function-local statics: created on first use, after QCoreApplication has
// its names, and replaced by the tests' fakes through the setters.
std::unique_ptr<Papierkorb> &papierkorb_platz()
{
    static std::unique_ptr<Papierkorb> p;
    return p;
}

std::unique_ptr<Einstellungsspeicher> &einstellungen_platz()
{
    static std::unique_ptr<Einstellungsspeicher> e;
    return e;
}

std::unique_ptr<Spezialordner> &spezialordner_platz()
{
    static std::unique_ptr<Spezialordner> s;
    return s;
}

std::unique_ptr<Starter> &starter_platz()
{
    static std::unique_ptr<Starter> s;
    return s;
}

std::unique_ptr<Browserabfrage> &browserabfrage_platz()
{
    static std::unique_ptr<Browserabfrage> b;
    return b;
}

} // namespace

namespace Plattform {

Papierkorb &papierkorb()
{
    auto &p = papierkorb_platz();
    if (!p)
        p = std::make_unique<LinuxPapierkorb>();
    return *p;
}

void setze_papierkorb(std::unique_ptr<Papierkorb> p)
{
    papierkorb_platz() = std::move(p);
}

Einstellungsspeicher &einstellungen()
{
    auto &e = einstellungen_platz();
    if (!e)
        e = std::make_unique<QSettingsSpeicher>();
    return *e;
}

void setze_einstellungen(std::unique_ptr<Einstellungsspeicher> e)
{
    einstellungen_platz() = std::move(e);
}

Spezialordner &spezialordner()
{
    auto &s = spezialordner_platz();
    if (!s)
        s = std::make_unique<StandardSpezialordner>();
    return *s;
}

void setze_spezialordner(std::unique_ptr<Spezialordner> s)
{
    spezialordner_platz() = std::move(s);
}

Starter &starter()
{
    auto &s = starter_platz();
    if (!s)
        s = std::make_unique<LinuxStarter>();
    return *s;
}

void setze_starter(Starter *s)
{
    starter_platz().reset(s);
}

Browserabfrage &browserabfrage()
{
    auto &b = browserabfrage_platz();
    if (!b)
        b = std::make_unique<LinuxBrowserabfrage>();
    return *b;
}

void setze_browserabfrage(Browserabfrage *b)
{
    browserabfrage_platz().reset(b);
}

} // namespace Plattform
