#pragma once
#include <QStringList>
#include <optional>

// Asking a running browser for the page in its front window (a DDE
// conversation where browsers offer it). No Linux browser answers it: the
// Linux implementation always says "no answer".
class Browserabfrage
{
public:
    virtual ~Browserabfrage() = default;
    // dienst: "iexplore", "firefox", ...; thema "WWW_GetWindowInfo"; element "-1".
    virtual std::optional<QString> anfragen(const QString &dienst, const QString &thema,
                                            const QString &element) = 0;
};

class LinuxBrowserabfrage : public Browserabfrage
{
public:
    std::optional<QString> anfragen(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

class FakeBrowserabfrage : public Browserabfrage
{
public:
    std::optional<QString> anfragen(const QString &dienst, const QString &thema,
                                    const QString &element) override
    {
        fragen << dienst + QLatin1Char('|') + thema + QLatin1Char('|') + element;
        return antwort;
    }
    std::optional<QString> antwort;
    QStringList fragen;
};

namespace Plattform {
Browserabfrage &browserabfrage();
void setze_browserabfrage(Browserabfrage *b);  // takes ownership; null: default
}
