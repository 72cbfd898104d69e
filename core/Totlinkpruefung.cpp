#include "core/Totlinkpruefung.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <vector>

namespace {

enum class Verfahren { Head, Get };

struct Auftrag
{
    int ziel = 0;
    Verfahren verfahren = Verfahren::Head;
    int versuch = 1;
};

// One distinct address; several spellings of the input may lead to it.
struct Ziel
{
    QUrl url;
    QString host;
    QStringList schreibweisen;
};

struct Host
{
    std::deque<Auftrag> wartend;
    int laufend = 0;
    bool bereit = false;  // queued in Pruefung::m_bereit
};

struct Laufend
{
    Auftrag auftrag;
    QTimer *uhr = nullptr;
    bool zeitUeberschritten = false;
    int gelesenerStatus = 0;  // a GET whose body was cut off after the status line
};

// Failures on the way to the page rather than answers about it: they are
// tried again.
bool Netzfehler(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

// Only these failures say the link is gone; a broken proxy or a missing
// network route says nothing about the page.
QString Todesgrund(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::HostNotFoundError: return QStringLiteral("Host nicht gefunden");
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("Verbindung abgelehnt");
    case QNetworkReply::TimeoutError: return QStringLiteral("Zeitüberschreitung");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("Verbindung zurückgesetzt");
    default: return {};
    }
}

// A refused or reset connection came from the host itself: it is there,
// so the network works, whatever became of the page.
bool Host_war_da(QNetworkReply::NetworkError e)
{
    return e == QNetworkReply::ConnectionRefusedError || e == QNetworkReply::RemoteHostClosedError;
}

class Pruefung
{
public:
    Pruefung(const Totlinkoptionen &o, const std::function<bool()> &abbrechen,
             const std::function<void(int, int)> &fortschritt,
             const std::function<void(const QStringList &)> &erledigt)
        : m_o(o), m_abbrechen(abbrechen), m_fortschritt(fortschritt), m_erledigt(erledigt)
    {
        m_o.gleichzeitig = qMax(1, m_o.gleichzeitig);
        m_o.proHost = qMax(1, m_o.proHost);
        m_o.versuche = qMax(1, m_o.versuche);
        m_o.zeitlimitMs = qMax(1, m_o.zeitlimitMs);
    }

    void aufnehmen(const QStringList &adressen)
    {
        QHash<QString, int> zielNr;
        QSet<QString> gesehen;
        for (const QString &adresse : adressen) {
            if (gesehen.contains(adresse))
                continue;
            gesehen.insert(adresse);
            if (!Totlink_pruefbar(adresse)) {
                ++m_ergebnis.uebersprungen;
                continue;
            }
            const QUrl url(adresse.trimmed(), QUrl::TolerantMode);
            const QString schema = url.scheme().toLower();
            // The fragment never reaches the server, so it makes no other address.
            const QUrl ohneFragment = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
            const QString schluessel = ohneFragment.toString(QUrl::FullyEncoded);
            auto it = zielNr.constFind(schluessel);
            if (it != zielNr.constEnd()) {
                m_ziele[static_cast<size_t>(*it)].schreibweisen.append(adresse);
                continue;
            }
            Ziel z;
            z.url = ohneFragment;
            // Host and port, so that two servers on one machine are two hosts.
            z.host = ohneFragment.host() + QLatin1Char(':')
                     + QString::number(ohneFragment.port(schema == QLatin1String("https") ? 443 : 80));
            z.schreibweisen.append(adresse);
            const int nr = static_cast<int>(m_ziele.size());
            zielNr.insert(schluessel, nr);
            m_ziele.push_back(z);
            einreihen(Auftrag{nr, Verfahren::Head, 1}, false);
        }
    }

    Totlinkergebnis ausfuehren()
    {
        if (m_ziele.empty())
            return m_ergebnis;
        if (m_abbrechen && m_abbrechen()) {
            m_ergebnis.abgebrochen = true;
            return m_ergebnis;
        }

        QTimer abfrage;
        abfrage.setInterval(20);
        QObject::connect(&abfrage, &QTimer::timeout, &m_schleife, [this] { abbruch_pruefen(); });
        abfrage.start();

        auffuellen();
        if (!m_fertig)
            m_schleife.exec();
        abfrage.stop();

        // A check cut short by the user has not seen enough to blame the
        // network.
        // One or two failures say more about those hosts than about the
        // network.
        m_ergebnis.keine_Antwort = !m_abgebrochen && !m_hostHatGeantwortet && m_fehlgeschlagen >= 3;
        return m_ergebnis;
    }

    ~Pruefung()
    {
        // Anything still running (only after a cancel) goes now, before the
        // manager; none of it may call back.
        const QList<QNetworkReply *> rest = m_laufend.keys();
        for (QNetworkReply *r : rest) {
            QObject::disconnect(r, nullptr, nullptr, nullptr);
            r->abort();
            delete r;
        }
    }

private:
    void einreihen(const Auftrag &a, bool vorn)
    {
        Host &h = m_hosts[m_ziele[static_cast<size_t>(a.ziel)].host];
        if (vorn)
            h.wartend.push_front(a);
        else
            h.wartend.push_back(a);
        bereitmachen(m_ziele[static_cast<size_t>(a.ziel)].host, h);
    }

    void bereitmachen(const QString &name, Host &h)
    {
        if (!h.bereit && !h.wartend.empty() && h.laufend < m_o.proHost) {
            h.bereit = true;
            m_bereit.push_back(name);
        }
    }

    void auffuellen()
    {
        while (!m_abgebrochen && m_laufendGesamt < m_o.gleichzeitig && !m_bereit.empty()) {
            const QString name = m_bereit.front();
            m_bereit.pop_front();
            Host &h = m_hosts[name];
            h.bereit = false;
            if (h.wartend.empty() || h.laufend >= m_o.proHost)
                continue;
            const Auftrag a = h.wartend.front();
            h.wartend.pop_front();
            ++h.laufend;
            ++m_laufendGesamt;
            bereitmachen(name, h);
            starten(a);
        }
        if (!m_abgebrochen && m_laufendGesamt == 0 && m_bereit.empty()) {
            m_fertig = true;
            m_schleife.quit();
        }
    }

    void starten(const Auftrag &a)
    {
        QNetworkRequest anfrage(m_ziele[static_cast<size_t>(a.ziel)].url);
        anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        anfrage.setMaximumRedirectsAllowed(10);
        anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        // Some servers turn away requests that name no browser.
        anfrage.setHeader(QNetworkRequest::UserAgentHeader,
                          QStringLiteral("Mozilla/5.0 (compatible; Quellmark Linkpruefung)"));

        QNetworkReply *r = a.verfahren == Verfahren::Head ? m_netz.head(anfrage) : m_netz.get(anfrage);
        Laufend &l = m_laufend[r];
        l.auftrag = a;
        l.uhr = new QTimer(r);
        l.uhr->setSingleShot(true);
        QObject::connect(l.uhr, &QTimer::timeout, r, [this, r] {
            auto it = m_laufend.find(r);
            if (it == m_laufend.end())
                return;
            it->zeitUeberschritten = true;
            r->abort();
        });
        l.uhr->start(m_o.zeitlimitMs);

        if (a.verfahren == Verfahren::Get) {
            // Only the status line matters; the body is cut off once it is known.
            r->setReadBufferSize(16 * 1024);
            QObject::connect(r, &QNetworkReply::metaDataChanged, r, [this, r] {
                const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                auto it = m_laufend.find(r);
                if (it == m_laufend.end() || status < 200 || (status >= 300 && status < 400))
                    return;  // a redirect on its way: the final answer follows
                it->gelesenerStatus = status;
                QMetaObject::invokeMethod(r, [r] { r->abort(); }, Qt::QueuedConnection);
            });
        }
#if QT_CONFIG(ssl)
        // A bad certificate still means the page is there.
        QObject::connect(r, &QNetworkReply::sslErrors, r, [r] { r->ignoreSslErrors(); });
#endif
        QObject::connect(r, &QNetworkReply::finished, &m_schleife, [this, r] { beendet(r); });
    }

    void beendet(QNetworkReply *r)
    {
        auto it = m_laufend.find(r);
        if (it == m_laufend.end())
            return;
        const Laufend l = *it;
        m_laufend.erase(it);
        l.uhr->stop();
        r->deleteLater();
        const Ziel &z = m_ziele[static_cast<size_t>(l.auftrag.ziel)];
        Host &h = m_hosts[z.host];
        --h.laufend;
        --m_laufendGesamt;
        if (m_abgebrochen)
            return;

        const QNetworkReply::NetworkError fehler =
            l.zeitUeberschritten ? QNetworkReply::TimeoutError : r->error();
        const int status = l.gelesenerStatus
                               ? l.gelesenerStatus
                               : r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

        if (l.gelesenerStatus == 0 && Netzfehler(fehler)) {
            if (l.auftrag.versuch < m_o.versuche) {
                Auftrag nochmal = l.auftrag;
                ++nochmal.versuch;
                einreihen(nochmal, false);
            } else {
                if (Host_war_da(fehler))
                    m_hostHatGeantwortet = true;
                else
                    ++m_fehlgeschlagen;
                abschliessen(l.auftrag.ziel, Todesgrund(fehler));
            }
        } else if (fehler == QNetworkReply::TooManyRedirectsError) {
            // The server sends the request round in a circle: the page is
            // never reached.
            m_hostHatGeantwortet = true;
            abschliessen(l.auftrag.ziel, QStringLiteral("zu viele Weiterleitungen"));
        } else {
            m_hostHatGeantwortet = true;
            // HEAD refused, or a HEAD that says "gone": some servers answer
            // HEAD with 404 while GET brings the page. Only GET may call a
            // link dead.
            if (l.auftrag.verfahren == Verfahren::Head
                && (status == 405 || status == 501 || status == 404 || status == 410)) {
                Auftrag mitGet = l.auftrag;
                mitGet.verfahren = Verfahren::Get;
                einreihen(mitGet, true);
            } else if (status == 404 || status == 410) {
                abschliessen(l.auftrag.ziel, QStringLiteral("HTTP %1").arg(status));
            } else {
                abschliessen(l.auftrag.ziel, {});
            }
        }
        bereitmachen(z.host, h);
        abbruch_pruefen();
        auffuellen();
    }

    void abschliessen(int ziel, const QString &grund)
    {
        if (!grund.isEmpty())
            for (const QString &s : m_ziele[static_cast<size_t>(ziel)].schreibweisen)
                m_ergebnis.tot.insert(s, grund);
        ++m_ergebnis.geprueft;
        if (m_erledigt)
            m_erledigt(m_ziele[static_cast<size_t>(ziel)].schreibweisen);
        if (m_fortschritt)
            m_fortschritt(m_ergebnis.geprueft, static_cast<int>(m_ziele.size()));
    }

    void abbruch_pruefen()
    {
        if (m_abgebrochen || !m_abbrechen || !m_abbrechen())
            return;
        m_abgebrochen = true;
        m_ergebnis.abgebrochen = true;
        const QList<QNetworkReply *> laufende = m_laufend.keys();
        for (QNetworkReply *r : laufende)
            r->abort();
        m_fertig = true;
        m_schleife.quit();
    }

    Totlinkoptionen m_o;
    std::function<bool()> m_abbrechen;
    std::function<void(int, int)> m_fortschritt;
    std::function<void(const QStringList &)> m_erledigt;
    Totlinkergebnis m_ergebnis;

    // Declared before the replies it owns are touched in the destructor.
    QNetworkAccessManager m_netz;
    QEventLoop m_schleife;
    std::vector<Ziel> m_ziele;
    QHash<QString, Host> m_hosts;
    std::deque<QString> m_bereit;
    QHash<QNetworkReply *, Laufend> m_laufend;
    int m_laufendGesamt = 0;
    int m_fehlgeschlagen = 0;
    bool m_hostHatGeantwortet = false;
    bool m_abgebrochen = false;
    bool m_fertig = false;
};

}  // namespace

bool Totlink_pruefbar(const QString &adresse)
{
    const QUrl url(adresse.trimmed(), QUrl::TolerantMode);
    const QString schema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

Totlinkergebnis Totlinks_pruefen(const QStringList &adressen, const Totlinkoptionen &o,
                                 const std::function<bool()> &abbrechen,
                                 const std::function<void(int, int)> &fortschritt,
                                 const std::function<void(const QStringList &)> &erledigt)
{
    Pruefung p(o, abbrechen, fortschritt, erledigt);
    p.aufnehmen(adressen);
    return p.ausfuehren();
}
