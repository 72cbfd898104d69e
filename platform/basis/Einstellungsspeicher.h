#pragma once
#include <QMap>
#include <QString>

// The per-user settings store: text values by section and key. Sections are
// written as in the program's notation ("Settings", "Settings\Drucker").
class Einstellungsspeicher
{
public:
    virtual ~Einstellungsspeicher() = default;
    virtual QString lesen(const QString &sektion, const QString &schluessel,
                          const QString &vorgabe) const = 0;
    virtual void schreiben(const QString &sektion, const QString &schluessel,
                           const QString &wert) = 0;
    virtual bool vorhanden(const QString &sektion, const QString &schluessel) const = 0;
};

// QSettings in its native format, organisation and application "Quellmark".
class QSettingsSpeicher : public Einstellungsspeicher
{
public:
    QString lesen(const QString &sektion, const QString &schluessel,
                  const QString &vorgabe) const override;
    void schreiben(const QString &sektion, const QString &schluessel,
                   const QString &wert) override;
    bool vorhanden(const QString &sektion, const QString &schluessel) const override;
};

// In memory, for tests.
class FakeEinstellungsspeicher : public Einstellungsspeicher
{
public:
    QString lesen(const QString &sektion, const QString &schluessel,
                  const QString &vorgabe) const override;
    void schreiben(const QString &sektion, const QString &schluessel,
                   const QString &wert) override;
    bool vorhanden(const QString &sektion, const QString &schluessel) const override;

    QMap<QString, QString> werte;  // key "sektion|schluessel"
};
