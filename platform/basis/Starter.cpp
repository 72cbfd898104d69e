#include "platform/basis/Starter.h"

#include "platform/basis/Desktopdatei.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

bool LinuxStarter::url_oeffnen(const QString &url)
{
    // xdg-open would read a leading "-" as one of its options.
    if (url.trimmed().isEmpty() || url.startsWith(QLatin1Char('-')))
        return false;
    // Links are often stored without a scheme ("www.example.org"); the
    // desktop opens only complete addresses.
    const QUrl adresse = QUrl::fromUserInput(url);
    if (!adresse.isValid())
        return false;
    return QDesktopServices::openUrl(adresse);
}

QString LinuxStarter::webprogramm()
{
    // Desktops that register no HTML viewer still name the handler of the
    // http scheme.
    const QString programm = Programm_zu_Mimetyp(QStringLiteral("text/html"));
    if (!programm.isEmpty())
        return programm;
    return Programm_zu_Mimetyp(QStringLiteral("x-scheme-handler/http"));
}

QStringList LinuxStarter::webbefehl(const QString &url)
{
    if (!m_gefragt) {
        m_desktopdatei = Desktopdatei_zu_Mimetyp(QStringLiteral("text/html"));
        if (m_desktopdatei.isEmpty())
            m_desktopdatei = Desktopdatei_zu_Mimetyp(QStringLiteral("x-scheme-handler/http"));
        m_gefragt = true;
    }
    if (m_desktopdatei.isEmpty())
        return {};
    return Exec_Befehl(m_desktopdatei, url);
}

bool LinuxStarter::programm_starten(const QString &programm, const QStringList &argumente,
                                    const QString &arbeitsordner)
{
    if (programm.isEmpty())
        return false;
    // Never a shell: every argument reaches the program as it is.
    return QProcess::startDetached(programm, argumente, arbeitsordner);
}

bool FakeStarter::url_oeffnen(const QString &url)
{
    geoeffnet << url;
    return true;
}

QString FakeStarter::webprogramm()
{
    ++webprogramm_fragen;
    return registriertes_Programm;
}

QStringList FakeStarter::webbefehl(const QString &url)
{
    ++webprogramm_fragen;
    if (registriertes_Programm.isEmpty())
        return {};
    return {registriertes_Programm, url};
}

bool FakeStarter::programm_starten(const QString &programm, const QStringList &argumente,
                                   const QString &arbeitsordner)
{
    gestartet.append(Programmstart{programm, argumente, arbeitsordner});
    return true;
}
