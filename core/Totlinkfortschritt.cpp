/*
 * Folders are added once each in walking order, and erledigt then marks every entry holding an
 * answered address; the per-folder counts give the current folder and how far it has got.
 */
#include "core/Totlinkfortschritt.h"

#include "core/Totlinkpruefung.h"

void Totlinkfortschritt::Ordner_hinzufuegen(const QStringList &adressen)
{
    const int ordner = static_cast<int>(m_offen.size());
    int offen = 0;
    for (const QString &a : adressen) {
        if (!Totlink_pruefbar(a))
            continue;
        // An address filed in two folders gets two entry indices here, so one answer marks both
        // entries.
        m_zuAdresse[a].append(static_cast<int>(m_eintraege.size()));
        m_eintraege.append({ordner, false});
        ++offen;
    }
    m_offen.append(offen);
    m_fertig.append(0);
    m_gesamt += offen;
}

void Totlinkfortschritt::erledigt(const QStringList &adressen)
{
    for (const QString &a : adressen) {
        for (int i : m_zuAdresse.value(a)) {
            Eintrag &e = m_eintraege[i];
            // An address reported again counts nothing twice.
            if (e.fertig)
                continue;
            e.fertig = true;
            --m_offen[e.ordner];
            ++m_fertig[e.ordner];
            ++m_geprueft;
        }
    }
}

int Totlinkfortschritt::Ordner() const
{
    for (int i = 0; i < m_offen.size(); ++i)
        if (m_offen.at(i) > 0)
            return i + 1;
    // With every entry checked this is the last folder, and 0 when no folder was added.
    return static_cast<int>(m_offen.size());
}

int Totlinkfortschritt::geprueft_im_Ordner() const
{
    const int i = Ordner() - 1;
    return i < 0 ? 0 : m_fertig.at(i);
}
