#pragma once
#include "platform/basis/Browserarten.h"
#include "platform/basis/Browserprozess.h"

#include <QList>
#include <QString>

// A browser profile with a session file: where it is, and the lock whose
// process says whether the browser runs.
struct Browserprofil
{
    Browserart art;
    QString ordner;  // the profile folder
    QString sperre;  // Firefox: ordner/lock; Chromium: the data folder's SingletonLock
    QString Sitzungsdatei() const;  // empty when the profile has none
};

namespace Browserprofile {

struct Orte
{
    QString home;    // the user's home folder
    QString config;  // $XDG_CONFIG_HOME or ~/.config
};

// The profiles of those kinds: Firefox's from "profiles.ini" and
// "installs.ini" below each of its folders; the Chromium family's as the
// sub-folders of its data folder that keep a session. Where the process's
// arguments name a profile (or a data folder), only that one. Each profile
// folder once.
QList<Browserprofil> finden(const Orte &orte, const QList<Browserart> &arten,
                            const Browserprozess::Profilwahl &wahl = {});

} // namespace Browserprofile
