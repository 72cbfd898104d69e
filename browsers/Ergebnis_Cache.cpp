// The results window's lists of cache and cookie entries (modes 16, 17).
#include "browsers/frmErgebnis.h"

#include "platform/basis/Spezialordner.h"

#include "core/Cacheliste.h"
#include "core/Dateioperationen.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Meldungen.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

namespace {

// Shell folder ids of the two folders.
constexpr int Cacheordner = 32;
constexpr int Cookieordner = 33;

QString Grundtitel(bool cookies)
{
    return cookies ? QStringLiteral("Internet-Explorer Cookies") : QStringLiteral("Internet-Explorer Cache");
}

// The form the date sort of the list reads back.
QString Datumstext(const QDateTime &t)
{
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

}  // namespace

void frmErgebnis::Cache_auflisten(bool nurCookies)
{
    const QString ordner = Spezialordner_Pfad(nurCookies ? Cookieordner : Cacheordner);
    // A setting that names the root or the home folder would have the list
    // walk the whole disk: such a folder is not listed, and the user is told.
    if (!Spezialordner::darf_geleert_werden(ordner)) {
        Liste_fertig(Grundtitel(nurCookies) + QStringLiteral(" [Einträge: 0]"));
        const QPointer<QWidget> eltern = this;
        const QString text = QStringLiteral("Der Ordner \"%1\" wird nicht als %2 gelesen: er fehlt, ist "
                                            "das Stammverzeichnis oder der persönliche Ordner.")
                                 .arg(QDir::toNativeSeparators(ordner),
                                      nurCookies ? QStringLiteral("Cookie-Ordner") : QStringLiteral("Cache"));
        const QString titel = Grundtitel(nurCookies);
        frmladen::Nach_dem_Schliessen([text, titel, eltern] { Meldung(text, 48, titel, eltern.data()); });
        return;
    }
    lv1->setEnabled(false);
    const QList<Cacheeintrag> eintraege = Cache_einlesen(ordner);
    QList<Ergebniszeile> zeilen;
    zeilen.reserve(eintraege.size());
    for (const Cacheeintrag &e : eintraege) {
        // The columns are the entry, its last access and its last change;
        // the file the entry stands for is what the delete goes by.
        Ergebniszeile z;
        z.ordner = e.datei;
        z.eintrag.Titel = e.url;
        z.eintrag.Url = Datumstext(e.zugriff);
        z.ordnertext = Datumstext(e.aenderung);
        zeilen << std::move(z);
    }
    modell->Zeilen_setzen(std::move(zeilen));
    lv1->setEnabled(true);
    Liste_fertig(Grundtitel(nurCookies) + QStringLiteral(" [Einträge: %1]").arg(modell->anzahl()));
}

void frmErgebnis::markierte_CookiesCache_löschen()
{
    QStringList dateien;
    for (int i : markierte_Zeilen())
        dateien << modell->zeile(i).ordner;
    if (dateien.isEmpty())
        return;
    const bool cookies = Anwendung == 17;
    frmmain *haupt = frmmain::Instanz();
    const Cacheloeschung r = Cache_loeschen(Spezialordner_Pfad(cookies ? Cookieordner : Cacheordner), dateien,
                                            haupt ? haupt->Pfad() : QString());
    QString text = r.abgelehnt;
    if (text.isEmpty() && !r.nicht_geloescht.isEmpty())
        text = Nicht_geloeschte_Eintraege(r.nicht_geloescht);
    if (text.isEmpty())
        return;
    // Told once the progress window and this window have gone, not from
    // inside the job.
    const QPointer<QWidget> eltern = haupt;
    const QString titel = Grundtitel(cookies);
    QTimer::singleShot(0, qApp, [text, titel, eltern] { Meldung(text, 48, titel, eltern.data()); });
}
