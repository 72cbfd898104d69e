#pragma once
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The printers the system knows, and their set-up dialog.
class Druckerliste
{
public:
    virtual ~Druckerliste() = default;
    // Names of the installed printers in the order the system lists them.
    virtual QStringList namen() const = 0;
    // Name of the system's default printer; "" when there is none.
    virtual QString standard() const = 0;
    // Shows the set-up dialog of this printer (paper, orientation, ...);
    // true when the user confirmed it, and the printer then carries the
    // choice.
    virtual bool einrichten(QWidget *eltern, QPrinter &drucker) = 0;
};

// The printers of the system's print service (CUPS) through Qt.
class QtDruckerliste : public Druckerliste
{
public:
    QStringList namen() const override;
    QString standard() const override;
    bool einrichten(QWidget *eltern, QPrinter &drucker) override;
};

// For tests: the printers a test names, a set-up dialog that answers as told.
class FakeDruckerliste : public Druckerliste
{
public:
    QStringList namen() const override { return drucker; }
    QString standard() const override { return vorgabe; }
    bool einrichten(QWidget *eltern, QPrinter &drucker) override;

    QStringList drucker;
    QString vorgabe;
    bool einrichten_bestaetigt = false;
    int einrichten_aufrufe = 0;
};

namespace Plattform {
Druckerliste &druckerliste();
void setze_druckerliste(Druckerliste *d);  // takes ownership
}
