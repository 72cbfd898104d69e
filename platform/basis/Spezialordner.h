#pragma once
#include <QMap>
#include <QString>

// The favourites, cookies and cache folders are folders of the user's choosing
// (kept in the settings store, group "Settings/Ordner", keys "Favoriten",
// "Cache", "Cookies"), with defaults below the application data folder
// "~/.local/share/Quellmark" (the XDG data folder and the application's
// name); a default folder is made when it is first asked for. Folder ids are
// the shell's numbers the program asks with: 6 favourites, 26 application
// data, 32 cache, 33 cookies.
class Spezialordner
{
public:
    virtual ~Spezialordner() = default;
    // The folder's path without a trailing "/", or "" when unknown.
    virtual QString pfad(int ordnerId) const = 0;
    virtual void setzen(int ordnerId, const QString &pfad) = 0;
    // False for an unset, relative or missing path, a file, the root, the
    // home folder and every folder that holds the home folder (links
    // resolved): such a folder must never be emptied.
    static bool darf_geleert_werden(const QString &pfad);
};

class StandardSpezialordner : public Spezialordner
{
public:
    QString pfad(int ordnerId) const override;
    void setzen(int ordnerId, const QString &pfad) override;
};

class FakeSpezialordner : public Spezialordner
{
public:
    QString pfad(int ordnerId) const override;
    void setzen(int ordnerId, const QString &pfad) override;
    QMap<int, QString> ordner;
};
