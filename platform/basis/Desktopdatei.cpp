/*
 * Finds the desktop entry for a MIME type's default handler and reads the command it runs.
 * Programm_zu_Mimetyp asks xdg-mime through Programmausgabe, Desktopdatei_finden resolves each
 * returned id in the XDG data folders, and Exec_Wert takes the Exec= value from the [Desktop
 * Entry] group. Woerter then undoes that value's escapes, splits it into words, and can put a URL
 * in place of a field code.
 */
#include "platform/basis/Desktopdatei.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

// Returns the first line of standard output, trimmed. It allows five seconds to start and ten to
// finish, and kills the process if it hangs. A failed start, a crash or a non-zero exit gives an
// empty string.
QString Programmausgabe(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programm, argumente, QIODevice::ReadOnly);
    if (!p.waitForStarted(5000))
        return {};
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    const QString ausgabe = QString::fromLocal8Bit(p.readAllStandardOutput());
    return ausgabe.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The order is the search priority, because Desktopdatei_finden returns the first hit: the user's
// data home (default ~/.local/share) comes first, then XDG_DATA_DIRS, or /usr/local/share and
// /usr/share when that variable is unset or empty.
QStringList XDG_Datenordner()
{
    QStringList ordner;
    QString heim = qEnvironmentVariable("XDG_DATA_HOME");
    if (heim.isEmpty())
        heim = QDir::homePath() + QStringLiteral("/.local/share");
    ordner << heim;
    QStringList weitere = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (weitere.isEmpty())
        weitere = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    ordner << weitere;
    return ordner;
}

QString Desktopdatei_finden(const QString &id)
{
    // An id is a file name: anything that could walk out of applications/
    // is no id.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/'))
        || id.startsWith(QLatin1Char('.')))
        return {};
    for (const QString &daten : XDG_Datenordner()) {
        const QString basis = daten + QStringLiteral("/applications/");
        const QFileInfo direkt(basis + id);
        if (direkt.isFile())
            return direkt.filePath();
        // A dash in an id may stand for a subfolder: "kde-foo.desktop" also matches
        // applications/kde/foo.desktop. The walk replaces the slashes of each relative path with
        // dashes and compares the result with the id; ids without a dash skip the walk.
        if (!id.contains(QLatin1Char('-')) || !QFileInfo(basis).isDir())
            continue;
        QDirIterator it(basis, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            QString relativ = datei.mid(basis.size());
            relativ.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (relativ == id)
                return datei;
        }
    }
    return {};
}

namespace {
QStringList Woerter(const QString &wert, const QString *url, bool *eingesetzt);
}

QStringList Exec_Woerter(const QString &wert)
{
    return Woerter(wert, nullptr, nullptr);
}

// The URL replaces the first %u, %U, %f or %F. If the value has none of these, the URL is appended
// as the last word. An empty word list stays empty.
QStringList Exec_Woerter_mit(const QString &wert, const QString &url)
{
    bool eingesetzt = false;
    QStringList w = Woerter(wert, &url, &eingesetzt);
    if (!w.isEmpty() && !eingesetzt)
        w << url;
    return w;
}

namespace {
QStringList Woerter(const QString &wert, const QString *url, bool *eingesetzt)
{
    QString s;
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert.at(i);
        if (c == QLatin1Char('\\') && i + 1 < wert.size()) {
            const QChar n = wert.at(++i);
            if (n == QLatin1Char('s'))
                s += QLatin1Char(' ');
            else if (n == QLatin1Char('n'))
                s += QLatin1Char('\n');
            else if (n == QLatin1Char('t'))
                s += QLatin1Char('\t');
            else if (n == QLatin1Char('r'))
                s += QLatin1Char('\r');
            else if (n == QLatin1Char('\\'))
                s += QLatin1Char('\\');
            else {
                s += QLatin1Char('\\');
                s += n;
            }
        } else {
            s += c;
        }
    }

    QStringList woerter;
    QString wort;
    bool hat_wort = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            hat_wort = true;
            for (++i; i < s.size() && s.at(i) != QLatin1Char('"'); ++i) {
                if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size())
                    ++i;
                wort += s.at(i);
            }
        } else if (c.isSpace()) {
            // A word that ends up empty, such as a quoted "", is dropped.
            if (hat_wort && !wort.isEmpty())
                woerter << wort;
            wort.clear();
            hat_wort = false;
        } else if (c == QLatin1Char('%') && i + 1 < s.size()) {
            const QChar code = s.at(++i);
            if (code == QLatin1Char('%')) {
                wort += QLatin1Char('%');
            } else if (url && !*eingesetzt
                       && (code == QLatin1Char('u') || code == QLatin1Char('U')
                           || code == QLatin1Char('f') || code == QLatin1Char('F'))) {
                wort += *url;
                *eingesetzt = true;
            }
            hat_wort = true;
        } else {
            wort += c;
            hat_wort = true;
        }
    }
    // This adds the last word, which no following space has flushed.
    if (!wort.isEmpty())
        woerter << wort;
    return woerter;
}

}  // namespace

namespace {
// The Exec= value of the [Desktop Entry] group; "" when there is none.
QString Exec_Wert(const QString &desktopdatei)
{
    QFile f(desktopdatei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Desktop entries are UTF-8 by their format.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(f.readAll());
    bool eintrag = false;
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    for (const QString &roh : zeilen) {
        const QString z = roh.trimmed();
        // Each group header switches reading on or off. Only keys inside [Desktop Entry] count,
        // and the first exact "Exec" key wins, so "Exec[de]" does not match.
        if (z.startsWith(QLatin1Char('['))) {
            eintrag = z == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!eintrag || z.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        if (gleich < 0 || QStringView(z).left(gleich).trimmed() != QLatin1String("Exec"))
            continue;
        return z.mid(gleich + 1).trimmed();
    }
    return {};
}
}  // namespace

QString Exec_Programm(const QString &desktopdatei)
{
    // The program is the first word of the split Exec value.
    const QStringList woerter = Exec_Woerter(Exec_Wert(desktopdatei));
    return woerter.isEmpty() ? QString() : woerter.first();
}

QStringList Exec_Befehl(const QString &desktopdatei, const QString &url)
{
    const QString wert = Exec_Wert(desktopdatei);
    if (wert.isEmpty())
        return {};
    return Exec_Woerter_mit(wert, url);
}

QString Desktopdatei_zu_Mimetyp(const QString &typ)
{
    // xdg-mime would read a leading "-" as an option.
    if (typ.isEmpty() || typ.startsWith(QLatin1Char('-')))
        return {};
    const QString ids = Programmausgabe(QStringLiteral("xdg-mime"),
                                        {QStringLiteral("query"), QStringLiteral("default"), typ});
    // Some desktops answer a list "a.desktop;b.desktop": the first id that
    // leads to a program is taken.
    const QStringList liste = ids.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // An id counts only if its file is found and its Exec value yields a program; otherwise the
    // next id in the list is tried.
    for (const QString &id : liste) {
        const QString datei = Desktopdatei_finden(id.trimmed());
        if (!datei.isEmpty() && !Exec_Programm(datei).isEmpty())
            return datei;
    }
    return {};
}

// Empty when xdg-mime fails or names no usable entry.
QString Programm_zu_Mimetyp(const QString &typ)
{
    const QString datei = Desktopdatei_zu_Mimetyp(typ);
    return datei.isEmpty() ? QString() : Exec_Programm(datei);
}
