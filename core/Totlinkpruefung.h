#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Finding links that no longer answer. One network manager, requests in
// parallel with limits, each distinct address asked once.

struct Totlinkoptionen
{
    int gleichzeitig = 16;     // requests in flight at most
    int proHost = 2;           // of which to one host
    int zeitlimitMs = 20000;   // per request
    int versuche = 2;          // a network failure is tried once more
};

struct Totlinkergebnis
{
    // Dead addresses with their German reason ("Host nicht gefunden",
    // "Verbindung abgelehnt", "Zeitüberschreitung", "Verbindung
    // zurückgesetzt", "zu viele Weiterleitungen", "HTTP 404", "HTTP 410").
    QHash<QString, QString> tot;
    int geprueft = 0;          // addresses asked
    int uebersprungen = 0;     // addresses that are not http or https (or have no host)
    // At least three addresses failed and no server answered at all, not
    // even with a refused connection: the failures may be the machine's own
    // network's.
    // The dead ones are listed all the same.
    bool keine_Antwort = false;
    bool abgebrochen = false;
};

// Whether the check asks for the address at all: http and https with a
// host; everything else is counted as skipped.
bool Totlink_pruefbar(const QString &adresse);

// Checks the addresses (duplicates asked once) and returns when all are
// answered or `abbrechen` says so (asked often; everything in flight is then
// aborted at once). `fortschritt(fertig, gesamt)` is told after each answer;
// `gesamt` counts distinct http(s) addresses. Before it, `erledigt` is told
// the addresses, as given, whose check that answer ended (every spelling of
// one address). The keys of `tot` are the addresses as given; spellings that
// differ only in the fragment or in the case of the host are one address and
// are all listed.
// Runs its own event loop, so a progress window stays alive meanwhile.
Totlinkergebnis Totlinks_pruefen(const QStringList &adressen, const Totlinkoptionen &o = {},
                                 const std::function<bool()> &abbrechen = {},
                                 const std::function<void(int, int)> &fortschritt = {},
                                 const std::function<void(const QStringList &)> &erledigt = {});
