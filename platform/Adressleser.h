#pragma once
#include "platform/Fensterliste.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

// The address bars of browser windows, read from outside the browser.
class Adressleser
{
public:
    virtual ~Adressleser() = default;
    // The address bar's text of each window it can read, by window id; the
    // text as the bar shows it (the caller judges whether it is an address).
    // A window whose bar cannot be read is missing from the answer.
    virtual QHash<unsigned long, QString> Adressen(const QList<Oberfenster> &fenster) = 0;
};

// An accessible object on the accessibility bus: its owner's bus name and
// its path, as AT-SPI hands them out.
struct Atspiverweis
{
    QString dienst;
    QDBusObjectPath pfad;
};
Q_DECLARE_METATYPE(Atspiverweis)
QDBusArgument &operator<<(QDBusArgument &a, const Atspiverweis &v);
const QDBusArgument &operator>>(const QDBusArgument &a, Atspiverweis &v);

// AT-SPI over D-Bus: the application whose process made the window (by
// _NET_WM_PID), its frame with the window's title (or its only frame), and
// in it the first entry named like an address bar ("Address and search
// bar", or a name holding "address"). Browsers that do not expose their
// accessible tree (Chromium without accessibility switched on, for one)
// give nothing. Every question waits briefly and a listing stops asking
// after its budget, so a hung application cannot hold the caller.
class AtspiAdressleser : public Adressleser
{
public:
    // sitzungsbus: the address of the bus that knows the accessibility
    // bus; empty for the session bus.
    explicit AtspiAdressleser(QString sitzungsbus = {});
    ~AtspiAdressleser() override;
    AtspiAdressleser(const AtspiAdressleser &) = delete;
    AtspiAdressleser &operator=(const AtspiAdressleser &) = delete;
    QHash<unsigned long, QString> Adressen(const QList<Oberfenster> &fenster) override;

    int budget_ms = 1000;   // for one listing
    int frage_ms = 200;     // for one question
    int tiefe = 30;         // levels below a frame
    int knoten = 5000;      // objects asked per application

private:
    QString m_sitzungsbus;
    QString m_name;         // of the connection to the accessibility bus, once made
};

// For tests: the addresses are what the test puts in.
class FakeAdressleser : public Adressleser
{
public:
    QHash<unsigned long, QString> Adressen(const QList<Oberfenster> &fenster) override
    {
        QHash<unsigned long, QString> a;
        for (const Oberfenster &f : fenster) {
            gefragt << f.kennung;
            if (adressen.contains(f.kennung))
                a.insert(f.kennung, adressen.value(f.kennung));
        }
        return a;
    }
    QHash<unsigned long, QString> adressen;
    QList<unsigned long> gefragt;
};

namespace Plattform {
Adressleser &adressleser();
void setze_adressleser(std::unique_ptr<Adressleser> a);  // null: the default
}
