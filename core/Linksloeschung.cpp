#include "core/Linksloeschung.h"

#include "core/Dateioperationen.h"
#include "core/LinksDat.h"
#include "core/Ordneroperationen.h"
#include "core/Sammlung.h"
#include "core/Textcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringView>

#include <vector>

namespace {

// One physical line of the file as it stands: where it begins, where its
// text ends and where its line end ends. The kept lines are copied from
// here, so what was not deleted goes back exactly as it was read.
struct Zeile
{
    qsizetype anfang = 0;
    qsizetype textende = 0;
    qsizetype ende = 0;
    int datensatz = -1;  // index of its record; -1 for a blank line
};

struct Ordnerauftrag
{
    QString schluessel;
    QList<const Loeschauftrag *> auftraege;
};

QString Kurztext(const Loeschauftrag &a)
{
    return QStringLiteral("%1 (%2)").arg(a.titel, a.url);
}

// The folder as the user knows it from the tree; the plain path when the
// folder does not lie in the open collection.
QString Ordnername(const QString &schluessel)
{
    const QString &sammlung = Sammlung().Pfad;
    if (!sammlung.isEmpty()) {
        const QString anzeige = Anzeigepfad(Datenordner(sammlung), schluessel);
        if (!anzeige.isEmpty())
            return anzeige;
    }
    return QDir::toNativeSeparators(schluessel);
}

QString Fehlertext(const QString &schluessel, const QString &grund)
{
    QString text = QStringLiteral("Die Links im Ordner \u201E%1\u201C konnten nicht gelöscht werden.")
                       .arg(Ordnername(schluessel));
    if (!grund.isEmpty())
        text += QLatin1Char(' ') + grund;
    return text;
}

// Splits the text into lines the way LinksDat::Text_lesen does (CR LF, LF or
// a lone CR; blank lines hold no record), so that record indices agree with
// the ones the list and the searches hand out. `saetze` receives the parsed
// records in file order.
std::vector<Zeile> Zeilen_lesen(const QString &text, qsizetype beginn, Linkliste_t &saetze)
{
    std::vector<Zeile> zeilen;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = beginn;
    while (i < n) {
        Zeile z;
        z.anfang = i;
        qsizetype j = i;
        while (j < n && p[j] != u'\r' && p[j] != u'\n')
            ++j;
        z.textende = j;
        if (j < n && p[j] == u'\r')
            ++j;
        if (j < n && p[j] == u'\n')
            ++j;
        z.ende = j;
        Linkeintrag e;
        if (LinksDat::Zeile_lesen(QStringView(p + z.anfang, z.textende - z.anfang), e)) {
            z.datensatz = int(saetze.size());
            saetze.append(std::move(e));
        }
        zeilen.push_back(z);
        i = j;
    }
    return zeilen;
}

bool passt(const Linkeintrag &e, const Loeschauftrag &a)
{
    if (e.Titel != a.titel || e.Url != a.url)
        return false;
    // The image index is left out: the list resolves it anew on loading,
    // the file keeps the one it was written with.
    return !a.ganz
           || (e.Webbrowser == a.eintrag.Webbrowser && e.Info == a.eintrag.Info
               && e.Datum == a.eintrag.Datum && e.Zeit == a.eintrag.Zeit
               && e.Symbolname == a.eintrag.Symbolname);
}

void Ordner_bereinigen(const Ordnerauftrag &o, Loeschbericht &bericht)
{
    const auto alle_fehlen = [&]() {
        for (const Loeschauftrag *a : o.auftraege)
            bericht.nicht_gefunden << Kurztext(*a);
    };
    // Only a folder key the program made is worked on; an empty or relative
    // one would name a file somewhere else.
    if (o.schluessel.isEmpty() || !QDir::isAbsolutePath(o.schluessel)) {
        alle_fehlen();
        return;
    }
    const QString datei = LinksDat::Datei_zu_Ordner(o.schluessel);
    const QFileInfo info(datei);
    if (!info.exists()) {
        // Gone meanwhile (or never there): nothing to take away, and the
        // folder is not given a file it did not have.
        alle_fehlen();
        return;
    }
    if (info.isDir()) {
        bericht.fehler << Fehlertext(o.schluessel, QStringLiteral("\u201E%1\u201C ist ein Ordner und keine Linkdatei.")
                                                       .arg(QDir::toNativeSeparators(datei)));
        return;
    }

    QString text;
    Textcodec::Kodierung kodierung = Textcodec::Kodierung::Cp1252;
    QString grund;
    if (!Textdatei_lesen(datei, text, &kodierung, &grund)) {
        bericht.fehler << Fehlertext(o.schluessel, grund);
        return;
    }
    // A mark left over in front of the text belongs to no field (the reader
    // skips it too); it stays in front whatever goes.
    const qsizetype beginn = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    Linkliste_t saetze;
    const std::vector<Zeile> zeilen = Zeilen_lesen(text, beginn, saetze);

    // An order takes the record at its index while title and URL still
    // agree, else the first equal record no other order took: two equal
    // records marked twice both go, however the file changed meanwhile.
    std::vector<bool> vergeben(saetze.size(), false);
    // Equal records by title and URL, in file order; made only when an
    // order lost its place.
    QHash<QString, QList<int>> gleiche;
    const auto schluessel = [](const QString &titel, const QString &url) {
        return titel + QChar(0) + url;
    };
    int geloescht = 0;
    // First every order that still finds its record at its index, so that
    // an order that lost its place cannot take a record another order holds
    // by index; then the others, each the first agreeing record left.
    std::vector<int> treffer(o.auftraege.size(), -1);
    for (qsizetype k = 0; k < o.auftraege.size(); ++k) {
        const Loeschauftrag &a = *o.auftraege[k];
        if (a.datensatz >= 0 && a.datensatz < saetze.size() && !vergeben[a.datensatz]
            && passt(saetze[a.datensatz], a)) {
            treffer[k] = a.datensatz;
            vergeben[a.datensatz] = true;
        }
    }
    for (qsizetype k = 0; k < o.auftraege.size(); ++k) {
        const Loeschauftrag &a = *o.auftraege[k];
        if (treffer[k] < 0) {
            if (gleiche.isEmpty())
                for (qsizetype s = 0; s < saetze.size(); ++s)
                    gleiche[schluessel(saetze[s].Titel, saetze[s].Url)].append(int(s));
            for (int s : gleiche.value(schluessel(a.titel, a.url))) {
                if (!vergeben[s] && passt(saetze[s], a)) {
                    treffer[k] = s;
                    break;
                }
            }
        }
        if (treffer[k] < 0) {
            bericht.nicht_gefunden << Kurztext(a);
            continue;
        }
        vergeben[treffer[k]] = true;
        ++geloescht;
    }
    if (geloescht == 0)
        return;  // nothing to take away: the file stays untouched

    QString neu = text.left(beginn);
    neu.reserve(text.size());
    bool satz_bleibt = false;
    for (const Zeile &z : zeilen) {
        if (z.datensatz >= 0 && vergeben[z.datensatz])
            continue;
        neu += QStringView(text).mid(z.anfang, z.ende - z.anfang);
        satz_bleibt = satz_bleibt || z.datensatz >= 0;
    }

    // The folder's last record goes with the file (to the trash); otherwise
    // the file is rewritten once, atomically, in the encoding it had.
    const bool ok = satz_bleibt ? Textdatei_schreiben(datei, neu, kodierung, &grund)
                                : LinksDat::schreiben(datei, {}, &grund);
    if (!ok) {
        bericht.fehler << Fehlertext(o.schluessel, grund);
        return;
    }
    bericht.geloescht += geloescht;
}

}  // namespace

Loeschbericht Links_loeschen(const QList<Loeschauftrag> &auftraege)
{
    // Grouped by folder in the order the folders were first named, so each
    // file is read and written once.
    std::vector<Ordnerauftrag> ordner;
    QHash<QString, qsizetype> platz;
    QSet<QString> gesehen;
    for (const Loeschauftrag &a : auftraege) {
        const QString schluessel = a.ordner.isEmpty() ? QString() : Pfad_mit_Backslash(a.ordner);
        // The same row handed in twice is one record, not two equal ones.
        const QString zeile = QStringLiteral("%1|%2").arg(a.datensatz).arg(schluessel) + QChar(0)
                              + a.titel + QChar(0) + a.url;
        if (gesehen.contains(zeile))
            continue;
        gesehen.insert(zeile);
        auto it = platz.constFind(schluessel);
        if (it == platz.constEnd()) {
            it = platz.insert(schluessel, qsizetype(ordner.size()));
            ordner.push_back({schluessel, {}});
        }
        ordner[*it].auftraege.append(&a);
    }

    Loeschbericht bericht;
    for (const Ordnerauftrag &o : ordner)
        Ordner_bereinigen(o, bericht);
    return bericht;
}
