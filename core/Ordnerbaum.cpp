#include "core/Ordnerbaum.h"

#include "core/Dateioperationen.h"
#include "core/IniDatei.h"
#include "core/Sammlung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Datenname = QStringLiteral("Data.ini");
const QString Sektion = QStringLiteral("Ordner Icon");

struct Symbolschluessel
{
    QString index;
    QString name;
};

const Symbolschluessel Geschlossen{QStringLiteral("Icon"), QStringLiteral("Icon_Name")};
const Symbolschluessel Geoeffnet{QStringLiteral("Icon_select"), QStringLiteral("Icon_select_Name")};

qint16 Index_aus(const QString &text, qint16 vorgabe)
{
    bool ok = false;
    const short wert = text.trimmed().toShort(&ok);
    return ok ? static_cast<qint16>(wert) : vorgabe;
}

// Resolves one of the two icons of a folder against default entry k of the
// collection. An empty key or the default key means the default icon. True
// when the icon fell back to the default and the file should be corrected.
bool Symbol_aufloesen(const QString &ini, bool iniVorhanden, const Symbolschluessel &schluessel,
                      int k, qint16 &Index, QString &Name)
{
    const Sammlungszustand &s = Sammlung();
    const qint16 stdIndex = s.Standard_Icons[static_cast<size_t>(k)];
    const QString &stdName = s.Standard_Icon_Namen[static_cast<size_t>(k)];
    if (!iniVorhanden) {
        Index = stdIndex;
        Name = stdName;
        return false;
    }
    Name = INI_lesen(ini, Sektion, schluessel.name, stdName);
    Index = Index_aus(INI_lesen(ini, Sektion, schluessel.index, QString::number(stdIndex)),
                      stdIndex);
    if (Name.isEmpty() || Symbolnamen_gleich(Name, stdName)) {
        Index = stdIndex;
        Name = stdName;
        return false;
    }
    return !Icon_laden(Index, Name, stdIndex, stdName);
}

bool ist_Standard(const QString &Name, int k)
{
    return Symbolnamen_gleich(Name, Sammlung().Standard_Icon_Namen[static_cast<size_t>(k)]);
}

void zurueckschreiben(const QString &ini, const Symbolschluessel &schluessel, qint16 Index,
                      const QString &Name)
{
    INI_schreiben(ini, Sektion, schluessel.index, QString::number(Index));
    INI_schreiben(ini, Sektion, schluessel.name, Name);
}

// Fills the two icons of an entry from the folder's "Data.ini". Sub-folders
// lose a file that names only the defaults; the root keeps its file.
void Symbole_lesen(Ordnereintrag &e, bool ueberfluessigeLoeschen)
{
    const QString ini = Datei_im_Ordner(e.Pfad, Datenname);
    const QFileInfo info(ini);
    bool vorhanden = info.isFile();
    if (vorhanden) {
        // A file that cannot be read says nothing about the folder's icons:
        // show the defaults, and neither correct nor delete it.
        QFile probe(ini);
        if (!probe.open(QIODevice::ReadOnly)) {
            Symbol_aufloesen(ini, false, Geschlossen, 0, e.Icon, e.Icon_Name);
            Symbol_aufloesen(ini, false, Geoeffnet, 1, e.Icon_select, e.Icon_select_Name);
            return;
        }
    }

    const bool zuFiel = Symbol_aufloesen(ini, vorhanden, Geschlossen, 0, e.Icon, e.Icon_Name);
    const bool offenFiel =
        Symbol_aufloesen(ini, vorhanden, Geoeffnet, 1, e.Icon_select, e.Icon_select_Name);
    if (!vorhanden)
        return;

    if (ueberfluessigeLoeschen && ist_Standard(e.Icon_Name, 0)
        && ist_Standard(e.Icon_select_Name, 1)) {
        // Nothing of its own is left: the file goes (for good, it only
        // repeated the defaults).
        QFile::remove(ini);
        return;
    }
    if (zuFiel)
        zurueckschreiben(ini, Geschlossen, e.Icon, e.Icon_Name);
    if (offenFiel)
        zurueckschreiben(ini, Geoeffnet, e.Icon_select, e.Icon_select_Name);
}

}  // namespace

Ordnereintrag Wurzel_lesen(const QString &Wurzelpfad, const QString &Wurzelname)
{
    Ordnereintrag e;
    e.Name = Wurzelname;
    e.Pfad = Pfad_mit_Backslash(Wurzelpfad);
    Symbole_lesen(e, false);
    return e;
}

QList<Ordnereintrag> Unterordner_lesen(const QString &Elternpfad)
{
    QList<Ordnereintrag> liste;
    if (Elternpfad.isEmpty())
        return liste;
    const QString eltern = Pfad_mit_Backslash(Elternpfad);
    const QDir dir(eltern);
    // Symbolic links are skipped: a link to a folder above would make the
    // tree endless, and one to elsewhere would let the collection reach
    // outside its data folder.
    const QStringList namen =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                      QDir::NoSort);
    liste.reserve(namen.size());
    for (const QString &name : namen) {
        Ordnereintrag e;
        e.Name = name;
        e.Pfad = eltern + name + QLatin1Char('/');
        liste.append(std::move(e));
    }
    Ordnerliste_sortieren(liste);
    for (Ordnereintrag &e : liste)
        Symbole_lesen(e, true);
    return liste;
}

void Ordnerliste_sortieren(QList<Ordnereintrag> &liste)
{
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Ordnereintrag &a, const Ordnereintrag &b) {
                         const int c = a.Name.compare(b.Name, Qt::CaseInsensitive);
                         if (c != 0)
                             return c < 0;
                         return a.Name < b.Name;
                     });
}
