#include "platform/basis/Mozillasitzung.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <lz4.h>

#include <cstring>
#include <limits>

namespace Mozillasitzung {

namespace {

constexpr char kennung[8] = {'m', 'o', 'z', 'L', 'z', '4', '0', '\0'};
constexpr qsizetype kopf = 12;

// Real sessions unpack to a few megabytes; a file that claims more is
// damaged or hostile, not a session worth the memory and the time.
constexpr quint32 hoechstens_entpackt = 64u << 20;

// LZ4 cannot unpack to more than about 255 times its input either.
bool Groesse_glaubhaft(quint32 groesse, qsizetype gepackt)
{
    return groesse > 0 && groesse <= hoechstens_entpackt && qint64(groesse) <= qint64(gepackt) * 255 + 16;
}

// A 1-based position in an array, as the file keeps it; a missing one means
// the last element (Firefox leaves "index" out only for a tab with one
// entry).
std::optional<qsizetype> Stelle(const QJsonValue &wert, qsizetype anzahl)
{
    if (anzahl <= 0)
        return std::nullopt;
    if (wert.isUndefined())
        return anzahl - 1;
    if (!wert.isDouble())
        return std::nullopt;
    const double d = wert.toDouble();
    if (d < 1 || d > double(anzahl) || d != double(qint64(d)))
        return std::nullopt;
    return qsizetype(d) - 1;
}

} // namespace

QString Datei(const QString &profilordner)
{
    return profilordner + QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
}

std::optional<QByteArray> entpacken(const QByteArray &datei)
{
    if (datei.size() <= kopf || std::memcmp(datei.constData(), kennung, sizeof kennung) != 0)
        return std::nullopt;
    const quint32 groesse = qFromLittleEndian<quint32>(datei.constData() + 8);
    const qsizetype gepackt = datei.size() - kopf;
    if (!Groesse_glaubhaft(groesse, gepackt) || gepackt > std::numeric_limits<int>::max())
        return std::nullopt;
    QByteArray json(qsizetype(groesse), Qt::Uninitialized);
    const int n = LZ4_decompress_safe(datei.constData() + kopf, json.data(), int(gepackt), int(groesse));
    if (n < 0 || quint32(n) != groesse)
        return std::nullopt;
    return json;
}

std::optional<Sitzungsinhalt> deuten(const QByteArray &json)
{
    QJsonParseError fehler;
    const QJsonDocument dok = QJsonDocument::fromJson(json, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dok.isObject())
        return std::nullopt;
    const QJsonValue fenster = dok.object().value(QLatin1String("windows"));
    if (!fenster.isArray())
        return std::nullopt;
    // The window active last, 1-based; none where the file does not say.
    const QJsonValue selected = dok.object().value(QLatin1String("selectedWindow"));
    const qsizetype aktiv = selected.isUndefined() ? -1 : Stelle(selected, fenster.toArray().size()).value_or(-1);
    Sitzungsinhalt inhalt;
    qsizetype nummer = -1;
    for (const QJsonValue &f : fenster.toArray()) {
        ++nummer;
        const QJsonArray reiter = f.toObject().value(QLatin1String("tabs")).toArray();
        const auto r = Stelle(f.toObject().value(QLatin1String("selected")), reiter.size());
        if (!r)
            continue;
        const QJsonObject tab = reiter.at(*r).toObject();
        const QJsonArray eintraege = tab.value(QLatin1String("entries")).toArray();
        const auto e = Stelle(tab.value(QLatin1String("index")), eintraege.size());
        if (!e)
            continue;
        const QJsonObject eintrag = eintraege.at(*e).toObject();
        const QString url = eintrag.value(QLatin1String("url")).toString();
        if (url.isEmpty())
            continue;
        Sitzungsseite seite{url, eintrag.value(QLatin1String("title")).toString()};
        seite.aktiv = nummer == aktiv;
        for (qsizetype i = *e + 1; i < eintraege.size(); ++i) {
            const QJsonObject spaeter = eintraege.at(i).toObject();
            const QString u = spaeter.value(QLatin1String("url")).toString();
            if (!u.isEmpty())
                seite.danach << Verlaufsseite{u, spaeter.value(QLatin1String("title")).toString()};
        }
        inhalt << seite;
    }
    return inhalt;
}

std::optional<Sitzungsinhalt> lesen(const QByteArray &datei)
{
    const auto json = entpacken(datei);
    if (!json)
        return std::nullopt;
    return deuten(*json);
}

} // namespace Mozillasitzung
