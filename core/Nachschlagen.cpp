#include "core/Nachschlagen.h"

#include "core/Textcodec.h"

#include <QtEndian>

int Link_suchen(const Linkliste_t &liste, const QString &Suchtext, bool nachTitel)
{
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const bool gleich = nachTitel
                                ? liste[i].Titel == Suchtext
                                : liste[i].Url.compare(Suchtext, Qt::CaseInsensitive) == 0;
        if (gleich)
            return static_cast<int>(i);
    }
    return -1;
}

int Browser_suchen(const QList<Browsereintrag> &liste, const QString &Suchtext,
                   bool nachBezeichnung)
{
    for (qsizetype i = 0; i < liste.size(); ++i)
        if ((nachBezeichnung ? liste[i].Bezeichnung : liste[i].Pfad) == Suchtext)
            return static_cast<int>(i);
    return -1;
}

QString Titel_aus_FileGroupDescriptor(const QByteArray &daten)
{
    // A count of four bytes, then the descriptors; the first one's file name
    // (260 bytes, ended by NUL, in the single-byte code page) starts 76 bytes
    // into the data.
    constexpr qsizetype namensanfang = 76;
    constexpr qsizetype namenslaenge = 260;
    if (daten.size() <= namensanfang)
        return {};
    if (qFromLittleEndian<quint32>(daten.constData()) == 0)
        return {};
    QByteArrayView name(daten.constData() + namensanfang,
                        qMin(namenslaenge, daten.size() - namensanfang));
    const qsizetype nul = name.indexOf('\0');
    if (nul >= 0)
        name = name.first(nul);
    const QString datei = Textcodec::cp1252_dekodieren(name.data(), name.size());
    if (!datei.endsWith(QLatin1String(".url"), Qt::CaseInsensitive))
        return {};
    return datei.left(datei.size() - 4);
}

QDateTime FileTime_in_Datum(quint64 filetime)
{
    // 100-ns steps since 1 January 1601 (UTC); the Unix epoch lies
    // 11644473600 seconds later.
    constexpr qint64 bisUnix = Q_INT64_C(11644473600);
    const qint64 sekunden = static_cast<qint64>(filetime / 10000000ULL) - bisUnix;
    return QDateTime::fromSecsSinceEpoch(sekunden, Qt::UTC).toLocalTime();
}
