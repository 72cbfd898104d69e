#pragma once
#include "Socksserver.h"

#include <QStringList>

// Host names under the reserved top-level domain ".invalid" exist nowhere;
// a test that needs a host that cannot be found uses one. Looking such a
// name up would still send a query to the machine's name server, off this
// machine. While an object of this class lives, every request of the
// process to a host under ".invalid" goes to a SOCKS5 proxy on 127.0.0.1
// that answers "host unreachable" without looking anything up (Qt then
// reports the host as not found, as the name server would); every other
// request goes straight to its host, as without a proxy. Only requests that
// take the application's proxy settings pass here: the downloads of
// core/Internet choose their proxy themselves and would still look the
// name up.
//
//   Unbekannte_Hosts unbekannt;
//   QVERIFY(unbekannt.bereit());
//   ... "http://gibt-es-nicht.invalid/" ... unbekannt.nachgefragt() ...
class Unbekannte_Hosts
{
public:
    Unbekannte_Hosts();
    ~Unbekannte_Hosts();
    Unbekannte_Hosts(const Unbekannte_Hosts &) = delete;
    Unbekannte_Hosts &operator=(const Unbekannte_Hosts &) = delete;

    bool bereit() const { return m_bereit; }
    // The host names that were asked for, in order (a name tried twice
    // appears twice).
    const QStringList &nachgefragt() const { return m_socks.nachgefragt(); }

    // True for "invalid" and any name below it.
    static bool unbekannt(const QString &host);

private:
    Socksserver m_socks;
    bool m_bereit = false;
};
