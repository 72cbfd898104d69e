#pragma once
#include <QString>
#include <QStringList>

// What a browser's process and its profile lock say, read below a /proc
// folder (the real one, or a test's stand-in).
namespace Browserprozess {

// The arguments the process was started with (/proc/PID/cmdline); empty
// when it has ended or cannot be read.
QStringList Argumente(const QString &proc, qint64 pid);

// The profile the arguments name.
struct Profilwahl
{
    QString profilpfad;   // Firefox: --profile / -profile PATH
    QString profilname;   // Firefox: -P NAME
    QString datenordner;  // Chromium family: --user-data-dir=PATH
};
Profilwahl deuten(const QStringList &argumente);

// The process a profile lock names: Firefox's "lock" links to "ADDRESS:+PID",
// Chromium's "SingletonLock" to "HOST-PID". 0 when there is no such link.
qint64 Sperrprozess(const QString &sperre);

// Whether the process runs (has its folder below proc).
bool lebt(const QString &proc, qint64 pid);

// The processes below proc that belong to this user.
QList<qint64> eigene(const QString &proc);

} // namespace Browserprozess
