/*
 * Keeps the program's settings as text, either in QSettings in the user scope or, for tests, in an
 * in-memory map. The QSettings store opens a new QSettings object for every call and turns the
 * program's backslash section notation into a slash-separated group path in front of the key. The
 * fake joins section and key with "|" as written, so sections that differ only in slashes or a
 * trailing separator count as different there.
 */
#include "platform/basis/Einstellungsspeicher.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace {

// "Settings\Drucker" is the group "Settings/Drucker" below which the key lies.
QString settings_schluessel(const QString &sektion, const QString &schluessel)
{
    QString gruppe = sektion;
    gruppe.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing separators would add an empty group level: section "Settings\Drucker\" with key
    // "Farbe" gives "Settings/Drucker/Farbe".
    while (gruppe.endsWith(QLatin1Char('/')))
        gruppe.chop(1);
    // An empty section puts the key at the top level rather than below "/".
    if (gruppe.isEmpty())
        return schluessel;
    return gruppe + QLatin1Char('/') + schluessel;
}

QSettings oeffnen()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quellmark"),
                     QStringLiteral("Quellmark"));
}

QString fake_schluessel(const QString &sektion, const QString &schluessel)
{
    return sektion + QLatin1Char('|') + schluessel;
}

} // namespace

QString QSettingsSpeicher::lesen(const QString &sektion, const QString &schluessel,
                                 const QString &vorgabe) const
{
    const QSettings s = oeffnen();
    const QString k = settings_schluessel(sektion, schluessel);
    // A stored empty value still counts as present and is returned instead of the default.
    if (!s.contains(k))
        return vorgabe;
    const QVariant v = s.value(k);
    // A value edited by hand as "a, b" comes back as a list.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void QSettingsSpeicher::schreiben(const QString &sektion, const QString &schluessel,
                                  const QString &wert)
{
    QSettings s = oeffnen();
    s.setValue(settings_schluessel(sektion, schluessel), wert);
    s.sync();
}

bool QSettingsSpeicher::vorhanden(const QString &sektion, const QString &schluessel) const
{
    const QSettings s = oeffnen();
    return s.contains(settings_schluessel(sektion, schluessel));
}

QString FakeEinstellungsspeicher::lesen(const QString &sektion, const QString &schluessel,
                                        const QString &vorgabe) const
{
    const auto it = werte.constFind(fake_schluessel(sektion, schluessel));
    return it == werte.constEnd() ? vorgabe : it.value();
}

void FakeEinstellungsspeicher::schreiben(const QString &sektion, const QString &schluessel,
                                         const QString &wert)
{
    werte.insert(fake_schluessel(sektion, schluessel), wert);
}

bool FakeEinstellungsspeicher::vorhanden(const QString &sektion, const QString &schluessel) const
{
    return werte.contains(fake_schluessel(sektion, schluessel));
}
