#include "core/Linkimport.h"

#include "core/Dateioperationen.h"
#include "core/LinksDat.h"
#include "core/Ordneroperationen.h"
#include "core/Textcodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cmath>

namespace {

const QString Wurzelname = QStringLiteral("Bookmarks");

// Where the rows of one target folder go. The parts are the names below the
// data folder as they will be used on disk: an existing folder's own
// spelling, else the cleaned name of the part.
struct Ziel
{
    QString fehler;        // German; set: nothing goes into this folder
    QStringList teile;
    QList<int> zeilen;     // indexes into the caller's rows, in row order
};

// The entries of a folder by case-folded name, listed once per call: a
// collection must work where names ignore case, and a folder that holds
// hundreds of targets would otherwise be listed once per target.
class Verzeichnisse
{
public:
    // The entry of `ordner` whose name is `name`, else one that equals it
    // without regard to case; "" when there is none.
    QString finden(const QString &ordner, const QString &name)
    {
        if (QFileInfo(ordner + name).exists() || QFileInfo(ordner + name).isSymLink())
            return name;
        return liste(ordner).value(name.toCaseFolded());
    }
    void neu(const QString &ordner, const QString &name)
    {
        liste(ordner).insert(name.toCaseFolded(), name);
    }

private:
    QHash<QString, QString> &liste(const QString &ordner)
    {
        auto it = m_listen.find(ordner);
        if (it != m_listen.end())
            return *it;
        QHash<QString, QString> &l = m_listen[ordner];
        // Sorted, so that of two spellings the same one wins every time.
        const QStringList namen = QDir(ordner).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &n : namen) {
            const QString k = n.toCaseFolded();
            if (!l.contains(k))
                l.insert(k, n);
        }
        return l;
    }
    QHash<QString, QHash<QString, QString>> m_listen;
};

QString ohne_Schraegstrich(const QString &pfad)
{
    return Pfad_ohne_Backslash(pfad);
}

bool liegt_in(const QString &pfad, const QString &ordner)
{
    return pfad == ordner || pfad.startsWith(Pfad_mit_Backslash(ordner));
}

// A target folder from its display path, without touching the disk beyond
// looking. The existing part of the chain is matched by name (exactly, else
// without regard to case) and must be real folders, never symbolic links;
// the parts that do not exist yet are cleaned names. `gruppe` names the
// folder so that two spellings of one folder land in one group.
Ziel planen(const QString &daten, const QString &anzeige, Verzeichnisse &verz, QString &gruppe)
{
    Ziel z;
    const auto abgelehnt = [&](const QString &grund) {
        z.fehler = QStringLiteral("Der Zielordner \u201E%1\u201C %2").arg(anzeige, grund);
        return z;
    };
    QStringList teile = anzeige.split(QLatin1Char('\\'));
    if (teile.first() != Wurzelname)
        return abgelehnt(QStringLiteral("gehört nicht zur Sammlung."));
    teile.removeFirst();
    if (!teile.isEmpty() && teile.last().isEmpty())
        teile.removeLast();

    QString ordner = daten;
    bool vorhanden = true;
    gruppe.clear();
    for (const QString &roh : std::as_const(teile)) {
        // Names that climb out or say nothing are refused, not cleaned:
        // turning ".." into a folder of its own would hide the attempt.
        if (roh.isEmpty() || roh == QLatin1String(".") || roh == QLatin1String(".."))
            return abgelehnt(QStringLiteral("ist kein gültiger Pfad."));
        QString sauber = roh;
        Dateiname_bereinigen(sauber);
        // Control characters become blanks: a name of nothing else would
        // be a folder nobody can tell apart.
        if (sauber.trimmed().isEmpty() || sauber.trimmed() == QLatin1String("..")
            || sauber.trimmed() == QLatin1String("."))
            return abgelehnt(QStringLiteral("ist kein gültiger Pfad."));
        if (Dateiname_reserviert(roh) || Dateiname_reserviert(sauber))
            return abgelehnt(QStringLiteral("enthält den reservierten Namen \u201E%1\u201C.").arg(sauber));

        QString name;
        if (vorhanden) {
            // A folder that exists keeps its own name even where it holds
            // characters a new name would lose.
            if (!roh.contains(QLatin1Char('/')) && !roh.contains(QChar(0)))
                name = verz.finden(ordner, roh);
            if (name.isEmpty())
                name = verz.finden(ordner, sauber);
            if (name.isEmpty()) {
                vorhanden = false;
            } else {
                const QFileInfo info(ordner + name);
                if (info.isSymLink())
                    return abgelehnt(QStringLiteral("führt über eine symbolische Verknüpfung (\u201E%1\u201C).")
                                         .arg(name));
                if (!info.isDir())
                    return abgelehnt(QStringLiteral("kann nicht angelegt werden: \u201E%1\u201C ist eine Datei.")
                                         .arg(name));
                z.teile << name;
                gruppe += name + QLatin1Char('/');
                ordner += name + QLatin1Char('/');
                continue;
            }
        }
        z.teile << sauber;
        gruppe += QLatin1Char('\n') + sauber.toCaseFolded() + QLatin1Char('/');
    }
    return z;
}

// Makes the missing folders of a planned target, one level at a time, never
// through a symbolic link; returns the folder's key, or "" with `fehler`.
QString anlegen(const QString &daten, const QString &echteDaten, const QString &anzeige,
                const QStringList &teile, Verzeichnisse &verz, QString &fehler)
{
    QString ordner = daten;
    for (const QString &teil : teile) {
        QString name = verz.finden(ordner, teil);
        if (name.isEmpty()) {
            if (!QDir().mkdir(ordner + teil)) {
                fehler = QStringLiteral("Der Ordner \u201E%1\u201C konnte nicht angelegt werden.").arg(anzeige);
                return {};
            }
            verz.neu(ordner, teil);
            name = teil;
        }
        const QFileInfo info(ordner + name);
        if (info.isSymLink() || !info.isDir()) {
            fehler = QStringLiteral("Der Ordner \u201E%1\u201C konnte nicht angelegt werden.").arg(anzeige);
            return {};
        }
        ordner += name + QLatin1Char('/');
    }
    // The last word before anything is written: where the file system
    // really puts this folder.
    const QString echt = QFileInfo(ohne_Schraegstrich(ordner)).canonicalFilePath();
    if (echt.isEmpty() || !liegt_in(echt, echteDaten)) {
        fehler = QStringLiteral("Der Zielordner \u201E%1\u201C liegt nicht im Datenordner der Sammlung.")
                     .arg(anzeige);
        return {};
    }
    return ordner;
}

// A folder's first records, into a file that must not exist yet: created
// exclusively (never through a link, never over a file that appeared
// meanwhile) and without the sync of a save file, as there is no old
// content to protect. Hundreds of new folders pay that sync otherwise. A
// failed write takes the file away again.
bool neu_schreiben(const QString &datei, const Linkliste_t &neue, QString &grund)
{
    QString text;
    for (const Linkeintrag &e : neue) {
        text += LinksDat::Zeile(e);
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = Textcodec::kodieren(text, Textcodec::passende_Kodierung(text));
    QFile f(datei);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        const int nummer = errno;
        grund = QStringLiteral("Die Datei \u201E%1\u201C kann nicht angelegt werden: %2")
                    .arg(QDir::toNativeSeparators(datei), Schreibfehler_Ursache(nummer, f.errorString()));
        return false;
    }
    errno = 0;
    if (f.write(bytes) != bytes.size()) {
        const int nummer = errno;
        grund = QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden: %2")
                    .arg(QDir::toNativeSeparators(datei), Schreibfehler_Ursache(nummer, f.errorString()));
        f.close();
        QFile::remove(datei);
        return false;
    }
    return true;
}

}  // namespace

Importbericht Links_importieren(const QString &Datenordner, const QList<Importzeile> &zeilen,
                                const std::function<void(int)> &fortschritt)
{
    Importbericht bericht;
    const qsizetype n = zeilen.size();
    if (n == 0)
        return bericht;

    qsizetype erledigt = 0;
    int gemeldet = -1;
    const auto melden = [&] {
        const int prozent = static_cast<int>(std::lround(double(erledigt) * 100.0 / double(n)));
        if (prozent != gemeldet && fortschritt) {
            gemeldet = prozent;
            fortschritt(prozent);
        }
    };

    const QString daten = Pfad_mit_Backslash(Datenordner);
    const QString echteDaten = QFileInfo(ohne_Schraegstrich(daten)).canonicalFilePath();

    // One date and time for the whole import: the records of one import
    // read as having come in together.
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString datum = jetzt.toString(QStringLiteral("dd.MM.yyyy"));
    const QString zeit = jetzt.toString(QStringLiteral("HH:mm:ss"));

    // Rows grouped by target folder, folders in the order of their first row.
    Verzeichnisse verz;
    QList<Ziel> ziele;
    QHash<QString, int> nachAnzeige;   // display path as given -> target
    QHash<QString, int> nachGruppe;    // the folder, however spelt -> target
    QList<QString> anzeigen;           // how a message names each target
    for (int i = 0; i < n; ++i) {
        const Importzeile &z = zeilen.at(i);
        if (z.url.trimmed().isEmpty()) {
            ++bericht.ohne_url;
            ++erledigt;
            continue;
        }
        auto it = nachAnzeige.constFind(z.zielordner);
        int nr;
        if (it != nachAnzeige.constEnd()) {
            nr = *it;
        } else {
            QString gruppe;
            Ziel ziel = planen(daten, z.zielordner, verz, gruppe);
            if (echteDaten.isEmpty() && ziel.fehler.isEmpty())
                ziel.fehler = QStringLiteral("Der Datenordner \u201E%1\u201C fehlt.")
                                  .arg(QDir::toNativeSeparators(ohne_Schraegstrich(daten)));
            // Refused paths stay groups of their own, one message each.
            const QString g = ziel.fehler.isEmpty() ? gruppe : QStringLiteral("\n!") + z.zielordner;
            auto git = nachGruppe.constFind(g);
            if (git != nachGruppe.constEnd()) {
                nr = *git;
            } else {
                nr = static_cast<int>(ziele.size());
                ziele << ziel;
                anzeigen << z.zielordner;
                nachGruppe.insert(g, nr);
            }
            nachAnzeige.insert(z.zielordner, nr);
        }
        ziele[nr].zeilen << i;
    }
    melden();

    const auto nicht_importiert = [&](const QString &text, qsizetype anzahl) {
        bericht.ordner_fehler << (anzahl == 1
                                      ? QStringLiteral("%1 (1 Link nicht importiert)").arg(text)
                                      : QStringLiteral("%1 (%2 Links nicht importiert)").arg(text).arg(anzahl));
    };

    for (int nr = 0; nr < ziele.size(); ++nr) {
        const Ziel &ziel = ziele.at(nr);
        const qsizetype anzahl = ziel.zeilen.size();
        QString fehler = ziel.fehler;
        QString ordner;
        if (fehler.isEmpty())
            ordner = anlegen(daten, echteDaten, anzeigen.at(nr), ziel.teile, verz, fehler);
        if (fehler.isEmpty()) {
            const QString datei = LinksDat::Datei_zu_Ordner(ordner);
            const QFileInfo info(datei);
            // An existing file is appended to in place: never through a
            // link that might point out of the collection.
            if (info.isSymLink() || (info.exists() && !info.isFile()))
                fehler = QStringLiteral("Die Linkdatei des Ordners \u201E%1\u201C ist keine gewöhnliche Datei.")
                             .arg(anzeigen.at(nr));
            else {
                Linkliste_t neue;
                neue.reserve(anzahl);
                for (int i : ziel.zeilen) {
                    const Importzeile &z = zeilen.at(i);
                    Linkeintrag e;
                    // No double quote goes into the file. In an address it
                    // is written "%22", the same address to every browser
                    // (a blank would break it); a title says blank.
                    e.Url = QString(z.url).replace(QLatin1Char('"'), QStringLiteral("%22"));
                    e.Titel = QString(z.titel).replace(QLatin1Char('"'), QLatin1Char(' '));
                    e.Webbrowser = QStringLiteral("Vorgabe");
                    e.Datum = datum;
                    e.Zeit = zeit;
                    e.Symbol = 0;
                    neue << std::move(e);
                }
                QString grund;
                const bool neu = !info.exists() && !info.isSymLink();
                if (neu ? neu_schreiben(datei, neue, grund) : LinksDat::anhaengen(datei, neue, &grund))
                    bericht.importiert += static_cast<int>(anzahl);
                else
                    fehler = QStringLiteral("In den Ordner \u201E%1\u201C konnte nichts importiert werden: %2")
                                 .arg(anzeigen.at(nr), grund);
            }
        }
        if (!fehler.isEmpty())
            nicht_importiert(fehler, anzahl);
        erledigt += anzahl;
        melden();
    }
    return bericht;
}
