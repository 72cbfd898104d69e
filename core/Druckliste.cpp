/*
 * Turns link records into print blocks, produced one at a time as the layout asks for them.
 * Ordnerquelle walks records already in memory: first a heading block, then one block per record.
 * Alle_Ordner finds and orders the collection's folders on its first request, then reads each
 * folder's records only when the listing reaches that folder, sorting them by title. Both sources
 * build a record's lines with Druckzeilen and mark the URL line with Druckzeile_Adresse.
 */
#include "core/Druckliste.h"

#include "core/Dateioperationen.h"
#include "core/LinksDat.h"
#include "core/Ordneroperationen.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// German order without regard to case, the way a reader of the listing
// looks things up.
QCollator Deutsche_Sortierung()
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

QString Ordnerzeile(const QString &ordnerKey, const QString &datenordner)
{
    return QStringLiteral("Ordner: ") + Druckueberschrift(ordnerKey, datenordner);
}

class Ordnerquelle final : public Druckquelle
{
public:
    Ordnerquelle(const QString &ordnerKey, const QString &datenordner, Linkliste_t eintraege,
                 const Druckfelder &felder)
        : m_kopf(Ordnerzeile(ordnerKey, datenordner)), m_eintraege(std::move(eintraege)),
          m_felder(felder)
    {
    }

    bool naechster(Druckblock &block) override
    {
        // The heading comes first, even for an empty list, so a folder without records still
        // prints its heading and two empty lines.
        if (!m_kopfGegeben) {
            m_kopfGegeben = true;
            block.ueberschrift = true;
            block.zeilen = QStringList{m_kopf, QString(), QString()};
            block.adresszeile = -1;
            return true;
        }
        if (m_pos >= m_eintraege.size())
            return false;
        block.ueberschrift = false;
        block.zeilen = Druckzeilen(m_eintraege.at(m_pos++), m_felder);
        block.adresszeile = Druckzeile_Adresse(m_felder);
        // Every record ends with an empty line, even with no field switched
        // on: the listing then shows how many links there are.
        block.zeilen.append(QString());
        return true;
    }

    double fortschritt() const override
    {
        // With no records, progress jumps from 0 to 1 once the heading is given; otherwise it is
        // records given over records, e.g. 3 of 4 gives 0.75.
        return m_eintraege.isEmpty() ? (m_kopfGegeben ? 1.0 : 0.0)
                                     : double(m_pos) / double(m_eintraege.size());
    }

private:
    QString m_kopf;
    Linkliste_t m_eintraege;
    Druckfelder m_felder;
    bool m_kopfGegeben = false;
    qsizetype m_pos = 0;
};

// A folder's place in the listing: its path below the data folder part by
// part, each part with its collation key, so that a parent comes before its
// children and the children of one folder stay together.
struct Ordnerplatz
{
    QString schluessel;
    QStringList teile;
    std::vector<QCollatorSortKey> teilSchluessel;
};

bool vor(const Ordnerplatz &a, const Ordnerplatz &b)
{
    // Parts are compared in turn, and the first difference decides; when one path is a prefix of
    // the other, the shorter one comes first. E.g. ["Apfel"] comes before ["apfel"] (equal keys,
    // then "A" < "a"), which comes before ["apfel","Kern"], which comes before ["Birne"].
    const qsizetype n = std::min(a.teile.size(), b.teile.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int c = a.teilSchluessel[size_t(i)].compare(b.teilSchluessel[size_t(i)]);
        if (c != 0)
            return c < 0;
        // Two sibling names that differ only in case are two folders; a
        // fixed order keeps each one's sub-folders after it.
        const int d = a.teile.at(i).compare(b.teile.at(i));
        if (d != 0)
            return d < 0;
    }
    return a.teile.size() < b.teile.size();
}

class Alle_Ordner final : public Druckquelle
{
public:
    Alle_Ordner(const QString &datenordner, const Druckfelder &felder)
        : m_daten(datenordner.isEmpty() ? QString() : Pfad_mit_Backslash(datenordner)),
          m_felder(felder), m_sortierung(Deutsche_Sortierung())
    {
    }

    bool naechster(Druckblock &block) override
    {
        // The folder search runs on the first request, not in the constructor, so creating the
        // source reads nothing.
        if (!m_gesammelt)
            sammeln();
        for (;;) {
            while (m_pos < m_reihenfolge.size()) {
                const Linkeintrag &e = m_links.at(m_reihenfolge.at(m_pos++));
                QStringList zeilen = Druckzeilen(e, m_felder);
                // With no field switched on a folder shows its heading only.
                if (zeilen.isEmpty())
                    continue;
                block.ueberschrift = false;
                block.zeilen = std::move(zeilen);
                block.adresszeile = Druckzeile_Adresse(m_felder);
                return true;
            }
            // A folder counts as finished only here, once all its records are given. E.g. with 4
            // folders, exhausting the second one reports 0.5.
            if (m_ordnerFertig < m_ordnerBegonnen)
                m_ordnerFertig = m_ordnerBegonnen;
            m_links.clear();
            m_reihenfolge.clear();
            m_pos = 0;
            if (m_ordnerBegonnen >= m_ordner.size())
                return false;
            const QString &ordner = m_ordner.at(m_ordnerBegonnen++);
            // An unreadable file skips its folder without a heading and adds one to the count that
            // uebersprungen reports.
            if (!ordner_lesen(ordner)) {
                ++m_uebersprungen;
                continue;
            }
            if (m_links.isEmpty())
                continue;
            block.ueberschrift = true;
            // Unlike the single-folder heading, this one starts with an empty line, which
            // separates it from the previous folder's last record.
            block.zeilen = QStringList{QString(), Ordnerzeile(ordner, m_daten), QString(), QString()};
            block.adresszeile = -1;
            return true;
        }
    }

    int uebersprungen() const override { return m_uebersprungen; }

    double fortschritt() const override
    {
        if (!m_gesammelt)
            return 0.0;
        return m_ordner.isEmpty() ? 1.0 : double(m_ordnerFertig) / double(m_ordner.size());
    }

private:
    // The folders are found and put in order once; their files are read
    // only when the listing reaches them.
    void sammeln()
    {
        m_gesammelt = true;
        // Without a data folder, m_ordner stays empty: naechster returns false and progress reads
        // 1.
        if (m_daten.isEmpty() || !QFileInfo(m_daten).isDir())
            return;
        QStringList gefunden;
        Dateien_suchen_rekursiv(m_daten, QString::fromLatin1(LinksDat::Dateiname), gefunden);
        // A folder holding "Links.dat" and "LINKS.DAT" comes twice: its
        // records are read once, from the file the program itself uses.
        QSet<QString> gesehen;
        std::vector<Ordnerplatz> plaetze;
        plaetze.reserve(size_t(gefunden.size()));
        for (const QString &o : std::as_const(gefunden)) {
            // A found folder outside m_daten is dropped, since its parts are taken from the text
            // after m_daten.
            if (!o.startsWith(m_daten) || gesehen.contains(o))
                continue;
            gesehen.insert(o);
            Ordnerplatz p;
            p.schluessel = o;
            // E.g. m_daten "/d/" and "/d/A/B/" give ["A","B"]; the data folder itself gives no
            // parts and sorts first.
            p.teile = o.mid(m_daten.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            p.teilSchluessel.reserve(size_t(p.teile.size()));
            for (const QString &t : std::as_const(p.teile))
                p.teilSchluessel.push_back(m_sortierung.sortKey(t));
            plaetze.push_back(std::move(p));
        }
        std::stable_sort(plaetze.begin(), plaetze.end(), vor);
        m_ordner.reserve(qsizetype(plaetze.size()));
        for (Ordnerplatz &p : plaetze)
            m_ordner.append(std::move(p.schluessel));
    }

    bool ordner_lesen(const QString &ordner)
    {
        // A failed read clears m_links, so that naechster finds no records of this folder.
        if (!LinksDat::lesen(LinksDat::Datei_zu_Ordner(ordner), m_links)) {
            m_links.clear();
            return false;
        }
        std::vector<QCollatorSortKey> titel;
        titel.reserve(size_t(m_links.size()));
        for (const Linkeintrag &e : std::as_const(m_links))
            titel.push_back(m_sortierung.sortKey(e.Titel));
        m_reihenfolge.resize(m_links.size());
        // m_reihenfolge holds the indices 0 to n-1 into m_links; the stable sort keeps file order
        // among titles with equal keys.
        std::iota(m_reihenfolge.begin(), m_reihenfolge.end(), 0);
        std::stable_sort(m_reihenfolge.begin(), m_reihenfolge.end(), [&titel](int a, int b) {
            return titel[size_t(a)].compare(titel[size_t(b)]) < 0;
        });
        return true;
    }

    QString m_daten;
    Druckfelder m_felder;
    QCollator m_sortierung;
    bool m_gesammelt = false;
    QStringList m_ordner;
    qsizetype m_ordnerBegonnen = 0;
    qsizetype m_ordnerFertig = 0;
    int m_uebersprungen = 0;
    Linkliste_t m_links;
    QList<int> m_reihenfolge;
    qsizetype m_pos = 0;
};

}  // namespace

QString Druckueberschrift(const QString &ordnerKey, const QString &datenordner)
{
    QString anzeige = Anzeigepfad(datenordner, ordnerKey);
    // When Anzeigepfad gives nothing, the heading falls back to the key in the platform's
    // notation, without its trailing separator.
    if (anzeige.isEmpty())
        return QDir::toNativeSeparators(Pfad_ohne_Backslash(ordnerKey));
    // One trailing "\" of the display path is removed.
    if (anzeige.endsWith(QLatin1Char('\\')))
        anzeige.chop(1);
    return anzeige;
}

QStringList Druckzeilen(const Linkeintrag &e, const Druckfelder &felder)
{
    QStringList zeilen;
    if (felder[0])
        zeilen << e.Titel;
    if (felder[1])
        zeilen << e.Url;
    if (felder[2])
        zeilen << QStringLiteral("Geändert am ") + e.Datum + QStringLiteral(" um ") + e.Zeit;
    if (felder[3])
        zeilen << QStringLiteral("Info: ") + e.Info;
    return zeilen;
}

qsizetype Druckzeile_Adresse(const Druckfelder &felder)
{
    return felder[1] ? (felder[0] ? 1 : 0) : -1;
}

std::unique_ptr<Druckquelle> Druckquelle_Ordner(const QString &ordnerKey, const QString &datenordner,
                                                Linkliste_t eintraege, const Druckfelder &felder)
{
    return std::make_unique<Ordnerquelle>(ordnerKey, datenordner, std::move(eintraege), felder);
}

std::unique_ptr<Druckquelle> Druckquelle_alle(const QString &datenordner, const Druckfelder &felder)
{
    return std::make_unique<Alle_Ordner>(datenordner, felder);
}
