#pragma once
#include "core/Sammlung.h"
#include "platform/Browsersitzung.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "platform/Tastenzustand.h"
#include "platform/basis/Browserabfrage.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Starter.h"
#include "support/Testumgebung.h"

#include <QString>
#include <memory>

// The platform a test of the windows runs on: every service the program
// reaches through the platform layer is a fake that answers as the test says
// and records what it was asked, and the collection state starts empty.
// Make a fresh one in each init():
//
//   std::optional<Fakeplattform> fake;
//   void init() { fake.emplace(umgebung); ... }
//   ... fake->meldungen->antworten = {Antwort::Ja}; ... fake->korb->weggeworfen ...
//
// The platform owns the fakes: they stay installed, and these pointers valid,
// until the next Fakeplattform (or a setze_* call) replaces them.
//
// Header-only on purpose: the collection state lives in the core library,
// which the platform tests (which get every support .cpp) do not link.
class Fakeplattform
{
public:
    // The trash only records what it is handed and reports success.
    Fakeplattform() : Fakeplattform(QString()) {}
    // The trash moves what it is handed into a fresh folder below the
    // test's temporary home.
    explicit Fakeplattform(const Testumgebung &umgebung)
        : Fakeplattform(umgebung.neuer_Ordner(QStringLiteral("papierkorb%1").arg(++s_koerbe)))
    {
    }

    FakeMeldungsdienst *const meldungen = new FakeMeldungsdienst;
    FakeDateidialoge *const dialoge = new FakeDateidialoge;
    FakeEinstellungsspeicher *const speicher = new FakeEinstellungsspeicher;
    FakePapierkorb *const korb;
    FakeStarter *const starter = new FakeStarter;
    FakeTastenzustand *const tastatur = new FakeTastenzustand;
    FakeBrowserabfrage *const browserabfrage = new FakeBrowserabfrage;
    FakeBrowsersitzung *const browsersitzung = new FakeBrowsersitzung;

private:
    explicit Fakeplattform(const QString &ablage) : korb(new FakePapierkorb(ablage))
    {
        Plattform::setze_meldungen(meldungen);
        Plattform::setze_dateidialoge(dialoge);
        Plattform::setze_einstellungen(std::unique_ptr<Einstellungsspeicher>(speicher));
        Plattform::setze_papierkorb(std::unique_ptr<Papierkorb>(korb));
        Plattform::setze_starter(starter);
        Plattform::setze_tastenzustand(tastatur);
        Plattform::setze_browserabfrage(browserabfrage);
        Plattform::setze_browsersitzung(std::unique_ptr<Browsersitzung>(browsersitzung));
        Sammlung() = Sammlungszustand{};
    }

    inline static int s_koerbe = 0;
};
