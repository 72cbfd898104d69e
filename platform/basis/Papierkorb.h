#pragma once
#include <QString>
#include <QStringList>

// Moving files and folders to the desktop's trash. Nothing is ever deleted for
// good through this layer: when the trash refuses, the caller is told.
class Papierkorb
{
public:
    virtual ~Papierkorb() = default;
    // Moves a file or a whole folder to the trash; true on success.
    virtual bool wegwerfen(const QString &pfad) = 0;
};

// freedesktop trash through QFile::moveToTrash.
class LinuxPapierkorb : public Papierkorb
{
public:
    bool wegwerfen(const QString &pfad) override;
};

// For tests: moves the path into a folder of the test's choosing (or only
// records it), and can be told to fail.
class FakePapierkorb : public Papierkorb
{
public:
    explicit FakePapierkorb(const QString &ablage = QString());
    bool wegwerfen(const QString &pfad) override;

    QStringList weggeworfen;  // every path handed in, in order
    bool scheitern = false;   // true: refuse and leave the path alone
private:
    QString m_ablage;
    int m_zaehler = 0;
};
