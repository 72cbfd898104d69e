#include "platform/Adressleser.h"

#include "platform/basis/Dienstplatz.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <atomic>

QDBusArgument &operator<<(QDBusArgument &a, const Atspiverweis &v)
{
    a.beginStructure();
    a << v.dienst << v.pfad;
    a.endStructure();
    return a;
}

const QDBusArgument &operator>>(const QDBusArgument &a, Atspiverweis &v)
{
    a.beginStructure();
    a >> v.dienst >> v.pfad;
    a.endStructure();
    return a;
}

namespace {

const QString Zugaenglich = QStringLiteral("org.a11y.atspi.Accessible");
const QString Wurzelpfad = QStringLiteral("/org/a11y/atspi/accessible/root");

// AT-SPI's roles the walk looks at.
constexpr uint Rolle_Eingabe = 79;
constexpr uint Rolle_Dokumentrahmen = 82;
constexpr uint Rolle_Webdokument = 95;

// The time left of one listing, handed out a question at a time.
class Frist
{
public:
    Frist(int budget_ms, int frage_ms)
        : m_budget(budget_ms), m_frage(frage_ms)
    {
        m_uhr.start();
    }
    // 0 when the listing's time is up.
    int naechste() const
    {
        const qint64 rest = m_budget - m_uhr.elapsed();
        return rest <= 0 ? 0 : int(std::min<qint64>(rest, m_frage));
    }

private:
    QElapsedTimer m_uhr;
    int m_budget;
    int m_frage;
};

class Fragesteller
{
public:
    Fragesteller(QDBusConnection bus, const Frist &frist)
        : m_bus(std::move(bus)), m_frist(frist)
    {
    }
    bool Zeit() const { return m_frist.naechste() > 0; }

    // The reply's arguments; empty on an error, a timeout or no time left.
    QVariantList fragen(const QString &dienst, const QString &pfad, const QString &schnittstelle,
                        const QString &methode, const QVariantList &argumente = {}) const
    {
        const int ms = m_frist.naechste();
        if (ms <= 0)
            return {};
        QDBusMessage m = QDBusMessage::createMethodCall(dienst, pfad, schnittstelle, methode);
        m.setArguments(argumente);
        const QDBusMessage antwort = m_bus.call(m, QDBus::Block, ms);
        if (antwort.type() != QDBusMessage::ReplyMessage)
            return {};
        return antwort.arguments();
    }

    QList<Atspiverweis> Kinder(const Atspiverweis &v) const
    {
        const QVariantList a = fragen(v.dienst, v.pfad.path(), Zugaenglich, QStringLiteral("GetChildren"));
        QList<Atspiverweis> kinder;
        if (!a.isEmpty() && a.first().canConvert<QDBusArgument>())
            a.first().value<QDBusArgument>() >> kinder;
        return kinder;
    }

    uint Rolle(const Atspiverweis &v) const
    {
        const QVariantList a = fragen(v.dienst, v.pfad.path(), Zugaenglich, QStringLiteral("GetRole"));
        return a.isEmpty() ? 0 : a.first().toUInt();
    }

    QString Name(const Atspiverweis &v) const
    {
        const QVariantList a = fragen(v.dienst, v.pfad.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                      QStringLiteral("Get"), {Zugaenglich, QStringLiteral("Name")});
        return a.isEmpty() ? QString() : a.first().value<QDBusVariant>().variant().toString();
    }

    QString Text(const Atspiverweis &v) const
    {
        const QVariantList a = fragen(v.dienst, v.pfad.path(), QStringLiteral("org.a11y.atspi.Text"),
                                      QStringLiteral("GetText"), {0, -1});
        return a.isEmpty() ? QString() : a.first().toString();
    }

    qint64 Prozess(const QString &dienst) const
    {
        const QVariantList a = fragen(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                      QStringLiteral("org.freedesktop.DBus"),
                                      QStringLiteral("GetConnectionUnixProcessID"), {dienst});
        return a.isEmpty() ? 0 : qint64(a.first().toUInt());
    }

private:
    QDBusConnection m_bus;
    const Frist &m_frist;
};

// Chromium names its bar "Address and search bar", Firefox "Search or
// enter address"; the German builds say "Adress- und Suchleiste" and
// "Suchbegriff oder Adresse eingeben".
bool Adressleistenname(const QString &name)
{
    return name.contains(QLatin1String("address"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("adress"), Qt::CaseInsensitive);
}

// The text of the frame's first address bar, depth first in the order the
// toolbar lists its parts. The pages' own documents are passed over: a
// form's "E-mail address" field is no address bar.
QString Leiste_suchen(const Fragesteller &f, const Atspiverweis &rahmen, int tiefe, int &knoten)
{
    struct Stelle
    {
        Atspiverweis v;
        int tiefe;
    };
    QList<Stelle> stapel{{rahmen, 0}};
    while (!stapel.isEmpty() && knoten > 0 && f.Zeit()) {
        const Stelle s = stapel.takeLast();
        --knoten;
        const uint rolle = f.Rolle(s.v);
        if (rolle == Rolle_Dokumentrahmen || rolle == Rolle_Webdokument)
            continue;
        if (rolle == Rolle_Eingabe && Adressleistenname(f.Name(s.v)))
            return f.Text(s.v);
        if (s.tiefe >= tiefe)
            continue;
        const QList<Atspiverweis> kinder = f.Kinder(s.v);
        for (auto i = kinder.crbegin(); i != kinder.crend(); ++i)
            stapel << Stelle{*i, s.tiefe + 1};
    }
    return {};
}

// Connection names are per process; each reader's own.
std::atomic<int> verbindungen{0};

void Typen_anmelden()
{
    static const bool angemeldet = [] {
        qDBusRegisterMetaType<Atspiverweis>();
        qDBusRegisterMetaType<QList<Atspiverweis>>();
        return true;
    }();
    Q_UNUSED(angemeldet);
}

} // namespace

AtspiAdressleser::AtspiAdressleser(QString sitzungsbus)
    : m_sitzungsbus(std::move(sitzungsbus))
{
    Typen_anmelden();
}

AtspiAdressleser::~AtspiAdressleser()
{
    // The default reader goes with the program's statics, perhaps after
    // D-Bus's own: then there is nothing left to disconnect.
    if (!m_name.isEmpty() && QCoreApplication::instance())
        QDBusConnection::disconnectFromBus(m_name);
}

QHash<unsigned long, QString> AtspiAdressleser::Adressen(const QList<Oberfenster> &fenster)
{
    QHash<qint64, QList<Oberfenster>> nach_prozess;
    for (const Oberfenster &f : fenster)
        if (f.prozess > 0)
            nach_prozess[f.prozess] << f;
    if (nach_prozess.isEmpty())
        return {};
    const Frist frist(budget_ms, frage_ms);

    if (m_name.isEmpty() || !QDBusConnection(m_name).isConnected()) {
        if (!m_name.isEmpty())
            QDBusConnection::disconnectFromBus(m_name);
        m_name.clear();
        // The accessibility bus is named by the session's org.a11y.Bus, or
        // by the variable the AT-SPI libraries honour first.
        QString adresse = m_sitzungsbus.isEmpty() ? qEnvironmentVariable("AT_SPI_BUS_ADDRESS") : QString();
        if (adresse.isEmpty()) {
            const QString sitzungsname = QStringLiteral("quellmark-sitzung-%1").arg(++verbindungen);
            QDBusConnection sitzung = m_sitzungsbus.isEmpty()
                ? QDBusConnection::sessionBus()
                : QDBusConnection::connectToBus(m_sitzungsbus, sitzungsname);
            if (sitzung.isConnected())
                adresse = Fragesteller(sitzung, frist)
                              .fragen(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"))
                              .value(0)
                              .toString();
            if (!m_sitzungsbus.isEmpty())
                QDBusConnection::disconnectFromBus(sitzungsname);
        }
        if (adresse.isEmpty())
            return {};
        const QString name = QStringLiteral("quellmark-atspi-%1").arg(++verbindungen);
        if (!QDBusConnection::connectToBus(adresse, name).isConnected()) {
            QDBusConnection::disconnectFromBus(name);
            return {};
        }
        m_name = name;
    }

    const Fragesteller f(QDBusConnection(m_name), frist);
    const QList<Atspiverweis> anwendungen =
        f.Kinder({QStringLiteral("org.a11y.atspi.Registry"), QDBusObjectPath(Wurzelpfad)});
    QHash<unsigned long, QString> adressen;
    QSet<QString> gesehen;
    for (const Atspiverweis &a : anwendungen) {
        if (!f.Zeit())
            break;
        // An application with several windows may be listed once per
        // toolkit connection; its process is asked once.
        if (a.dienst.isEmpty() || gesehen.contains(a.dienst))
            continue;
        gesehen.insert(a.dienst);
        const auto treffer = nach_prozess.constFind(f.Prozess(a.dienst));
        if (treffer == nach_prozess.constEnd())
            continue;
        const QList<Atspiverweis> rahmen = f.Kinder(a);
        QList<QString> namen;
        for (const Atspiverweis &r : rahmen)
            namen << f.Name(r);
        int knoten_frei = knoten;
        for (const Oberfenster &w : *treffer) {
            if (adressen.contains(w.kennung))
                continue;
            // The frame carries the window's title; a lone frame is the
            // window even when a title changed between the two questions.
            qsizetype i = namen.indexOf(w.titel);
            if (i < 0 && rahmen.size() == 1)
                i = 0;
            if (i < 0)
                continue;
            const QString text = Leiste_suchen(f, rahmen.at(i), tiefe, knoten_frei);
            if (!text.isEmpty())
                adressen.insert(w.kennung, text);
        }
    }
    return adressen;
}

namespace {

Dienstplatz<Adressleser, AtspiAdressleser> adressleser_platz;

} // namespace

namespace Plattform {

Adressleser &adressleser()
{
    return adressleser_platz.holen();
}

void setze_adressleser(std::unique_ptr<Adressleser> a)
{
    adressleser_platz.setzen(std::move(a));
}

} // namespace Plattform
