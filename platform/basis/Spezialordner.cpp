#include "platform/basis/Spezialordner.h"

#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString ordner_sektion = QStringLiteral("Settings\\Ordner");

struct Waehlbar
{
    int id;
    const char *schluessel;
    const char *vorgabename;
};

// The folders the user may choose; every other id has a fixed answer.
constexpr Waehlbar waehlbare[] = {
    {6, "Favoriten", "Favoriten"},
    {32, "Cache", "Cache"},
    {33, "Cookies", "Cookies"},
};

const Waehlbar *waehlbar(int id)
{
    for (const Waehlbar &w : waehlbare) {
        if (w.id == id)
            return &w;
    }
    return nullptr;
}

QString ohne_Schraegstrich(QString pfad)
{
    pfad = pfad.trimmed();
    if (pfad.isEmpty())
        return pfad;
    pfad = QDir::cleanPath(pfad);
    return pfad;
}

// The program's own data folder, "~/.local/share/Quellmark". Qt's
// AppDataLocation would add the organisation too, and with organisation and
// application both "Quellmark" name the folder twice.
QString anwendungsdaten()
{
    const QString basis = ohne_Schraegstrich(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (basis.isEmpty())
        return QString();
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Quellmark");
    return basis + QLatin1Char('/') + name;
}

// A default folder is made when it is first asked for: the export writes
// into it, the cache and cookie lists show it empty. A folder the user
// chose is never made: missing, it is reported.
QString angelegt(const QString &pfad)
{
    if (!pfad.isEmpty() && !QFileInfo(pfad).isDir())
        QDir().mkpath(pfad);
    return pfad;
}

} // namespace

bool Spezialordner::darf_geleert_werden(const QString &pfad)
{
    const QString sauber = pfad;
    // A relative path would depend on the current folder: treat it as unset.
    // Blanks at the ends are part of a name; trimmed, the path would name
    // another folder.
    if (sauber.trimmed().isEmpty() || sauber != sauber.trimmed() || QDir::isRelativePath(sauber))
        return false;
    const QFileInfo info(sauber);
    if (!info.exists() || !info.isDir())
        return false;
    const QString echt = info.canonicalFilePath();
    if (echt.isEmpty() || echt == QLatin1String("/"))
        return false;
    // The home folder, and every folder that holds it, is never emptied.
    const QString heim = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (!heim.isEmpty()) {
        if (heim == echt || heim.startsWith(echt + QLatin1Char('/')))
            return false;
    }
    return true;
}

QString StandardSpezialordner::pfad(int ordnerId) const
{
    if (ordnerId == 26)
        return angelegt(anwendungsdaten());
    const Waehlbar *w = waehlbar(ordnerId);
    if (!w)
        return QString();
    const QString gewaehlt = ohne_Schraegstrich(Plattform::einstellungen().lesen(
        ordner_sektion, QString::fromLatin1(w->schluessel), QString()));
    if (!gewaehlt.isEmpty())
        return gewaehlt;
    const QString basis = anwendungsdaten();
    if (basis.isEmpty())
        return QString();
    return angelegt(basis + QLatin1Char('/') + QString::fromLatin1(w->vorgabename));
}

void StandardSpezialordner::setzen(int ordnerId, const QString &pfad)
{
    const Waehlbar *w = waehlbar(ordnerId);
    if (!w)
        return;  // the other folders are not the user's to choose
    Plattform::einstellungen().schreiben(ordner_sektion, QString::fromLatin1(w->schluessel),
                                          ohne_Schraegstrich(pfad));
}

QString FakeSpezialordner::pfad(int ordnerId) const
{
    return ordner.value(ordnerId);
}

void FakeSpezialordner::setzen(int ordnerId, const QString &pfad)
{
    ordner.insert(ordnerId, pfad);
}
