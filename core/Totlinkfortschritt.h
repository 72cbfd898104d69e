#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// How far the dead-link check has come, in entries of the collection: a
// link filed in two folders is two entries, though its address is asked
// once. Entries are counted as checked when their address's answer came,
// whatever the order the answers come in.
class Totlinkfortschritt
{
public:
    // The folders in the order they are walked, each with the addresses of
    // its entries. Entries the check does not ask for (neither http nor
    // https) do not count.
    void Ordner_hinzufuegen(const QStringList &adressen);
    // The addresses, as given, whose check is over.
    void erledigt(const QStringList &adressen);

    int geprueft() const { return m_geprueft; }
    int gesamt() const { return m_gesamt; }
    int Ordneranzahl() const { return static_cast<int>(m_offen.size()); }
    // The folder the check works on (from 1): the first one with an entry
    // still unchecked, the last one once all are checked; 0 without folders.
    int Ordner() const;
    // How many entries of that folder are checked.
    int geprueft_im_Ordner() const;

private:
    struct Eintrag
    {
        int ordner;
        bool fertig;
    };
    QList<Eintrag> m_eintraege;
    QHash<QString, QList<int>> m_zuAdresse;  // entries by address
    QList<int> m_offen;                       // unchecked entries per folder
    QList<int> m_fertig;                      // checked entries per folder
    int m_geprueft = 0;
    int m_gesamt = 0;
};
