/*
 * Routes network requests for ".invalid" hosts to a local Socksserver. The constructor starts that
 * server and installs Proxy_fuer_Unbekannte as the application's proxy factory, which Qt asks for
 * each request. The destructor removes the factory again, but only if it was installed.
 */
#include "Unbekannte_Hosts.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>

namespace {

class Proxy_fuer_Unbekannte : public QNetworkProxyFactory
{
public:
    explicit Proxy_fuer_Unbekannte(quint16 port) : m_port(port) {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &anfrage) override
    {
        // Any other host gets no proxy and is reached directly.
        if (!Unbekannte_Hosts::unbekannt(anfrage.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        // The name goes to the proxy as it is: no lookup on this machine.
        QNetworkProxy p(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), m_port);
        // This capability makes Qt pass the host name to the proxy instead of resolving it.
        p.setCapabilities(p.capabilities() | QNetworkProxy::HostNameLookupCapability);
        return {p};
    }

private:
    quint16 m_port;
};

}  // namespace

Unbekannte_Hosts::Unbekannte_Hosts()
{
    // If the server cannot listen, no factory is installed and bereit() stays false.
    if (!m_socks.starten())
        return;
    // Takes ownership.
    QNetworkProxyFactory::setApplicationProxyFactory(new Proxy_fuer_Unbekannte(m_socks.port()));
    m_bereit = true;
}

Unbekannte_Hosts::~Unbekannte_Hosts()
{
    if (m_bereit)
        QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
}

// "Gibt-es-nicht.INVALID." is lowered and loses its final dot, so it counts. "xinvalid" does not,
// because a dot must come before "invalid".
bool Unbekannte_Hosts::unbekannt(const QString &host)
{
    QString h = host.toLower();
    if (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    return h == QLatin1String("invalid") || h.endsWith(QLatin1String(".invalid"));
}
