#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Starting browsers. Nothing goes through a shell: a program is started with
// the address as one argument.
class Starter
{
public:
    virtual ~Starter() = default;
    // Opens an address with the desktop's default handler (xdg-open).
    virtual bool url_oeffnen(const QString &url) = 0;
    // The program registered for web pages ("" when none): xdg-mime's
    // default for text/html (then x-scheme-handler/http), taken from the
    // Exec= line of its .desktop file.
    virtual QString webprogramm() = 0;
    // The whole command that opens an address in that program (program
    // first, the address as one argument where its Exec= line wants it);
    // empty when none is registered.
    virtual QStringList webbefehl(const QString &url) = 0;
    // Starts a program detached, in the given working folder.
    virtual bool programm_starten(const QString &programm, const QStringList &argumente,
                                  const QString &arbeitsordner) = 0;
};

class LinuxStarter : public Starter
{
public:
    bool url_oeffnen(const QString &url) override;
    QString webprogramm() override;
    // Asks xdg-mime once per session: it may take a moment.
    QStringList webbefehl(const QString &url) override;
    bool programm_starten(const QString &programm, const QStringList &argumente,
                          const QString &arbeitsordner) override;

private:
    QString m_desktopdatei;
    bool m_gefragt = false;
};

struct Programmstart
{
    QString programm;
    QStringList argumente;
    QString arbeitsordner;
};

class FakeStarter : public Starter
{
public:
    bool url_oeffnen(const QString &url) override;
    QString webprogramm() override;
    // registriertes_Programm followed by the address (empty without one).
    QStringList webbefehl(const QString &url) override;
    bool programm_starten(const QString &programm, const QStringList &argumente,
                          const QString &arbeitsordner) override;

    QStringList geoeffnet;           // addresses handed to url_oeffnen
    QList<Programmstart> gestartet;  // programs started
    QString registriertes_Programm;  // what webprogramm() answers
    int webprogramm_fragen = 0;      // how often webprogramm() was asked
};

namespace Plattform {
Starter &starter();
void setze_starter(Starter *s);  // takes ownership; null brings the default back
}
