#pragma once
#include <QString>
#include <QStringList>

#include <optional>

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
    // The command line came as one field joined by spaces and the data
    // folder's name is followed by more words: the folder may end at any
    // of those spaces.
    bool datenordner_mehrdeutig = false;
};
Profilwahl deuten(const QStringList &argumente);

// The program's file name (argv[0] less its folder), also where the
// command line was rewritten into one field joined by spaces.
QString Programm(const QStringList &argumente);

// The profile process pid uses: from its arguments (a relative path taken
// from where it was started), and for the Chromium family, where they do
// not tell or tell ambiguously, from the files it holds open.
Profilwahl Profilwahl_von(const QString &proc, qint64 pid);

// The Chromium data folder (the one holding "Local State") the files the
// process holds open lie in; empty when none or more than one.
QString Datenordner_aus_Dateien(const QString &proc, qint64 pid);

// The process a profile lock names: Firefox's "lock" links to "ADDRESS:+PID",
// Chromium's "SingletonLock" to "HOST-PID". 0 when there is no such link.
qint64 Sperrprozess(const QString &sperre);

// Whether the process runs (has its folder below proc).
bool lebt(const QString &proc, qint64 pid);

// Whether pid is a running browser of that family on this desktop: not a
// zombie, its program one of the family's, not headless, and its DISPLAY or
// WAYLAND_DISPLAY ours. A lock may name a pid another program reuses, or a
// browser of another desktop of the same user.
bool Browser_hier(const QString &proc, qint64 pid, const QString &familie);

// When the process started, in milliseconds since the epoch; never earlier
// than it did (boot time is kept in whole seconds). Nothing when unknown.
std::optional<qint64> Startzeit(const QString &proc, qint64 pid);

// The processes below proc that belong to this user.
QList<qint64> eigene(const QString &proc);

} // namespace Browserprozess
