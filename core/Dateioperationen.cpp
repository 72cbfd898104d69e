/*
 * Deletes entries to the platform trash, copies files, folders and symbolic links, and offers
 * path, file-name and folder-listing helpers. Datei_kopieren checks and normalises source and
 * target, then hands them to kopieren_rekursiv, which picks Verknuepfung_kopieren or
 * Datei_kopieren_einzeln for each entry. The searches and listings skip symbolic links and walk
 * folders in name order. No state is shared between the functions.
 */
#include "core/Dateioperationen.h"

#include "platform/basis/Desktopdatei.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Spezialordner.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <unistd.h>

namespace {

// Hidden and system entries count; "." and ".." never do.
constexpr QDir::Filters alle_Eintraege =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// exists() follows a link, so a link whose target is gone counts as present only through
// isSymLink().
bool Eintrag_da(const QFileInfo &info) { return info.exists() || info.isSymLink(); }

QString ohne_Schraegstrich_am_Ende(QString pfad)
{
    // A lone "/" is kept: "/a//" gives "/a", "/" stays "/".
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

// ---- copying ----------------------------------------------------------------

bool Verknuepfung_kopieren(const QString &quelle, const QString &ziel)
{
    const QByteArray q = QFile::encodeName(quelle);
    // readlink() writes no terminating zero, and a result that fills the whole buffer may be cut
    // short, so that case is refused.
    QByteArray verweis(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(q.constData(), verweis.data(), verweis.size());
    if (n < 0 || n >= verweis.size())
        return false;
    verweis.truncate(n);
    const QFileInfo zi(ziel);
    // symlink() fails on an existing name, so a file or link of the target name is removed first;
    // any other existing entry, such as a folder, makes the copy fail.
    if (zi.isSymLink() || zi.isFile()) {
        if (!QFile::remove(ziel))
            return false;
    } else if (zi.exists()) {
        return false;
    }
    return ::symlink(verweis.constData(), QFile::encodeName(ziel).constData()) == 0;
}

bool Datei_kopieren_einzeln(const QString &quelle, const QString &ziel)
{
    const QFileInfo zi(ziel);
    // A folder or a link of the target name is not replaced by a file.
    if (zi.isSymLink() || zi.isDir())
        return false;
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes beside the target and replaces it only on commit, so a failed copy leaves
    // the old target as it was.
    QSaveFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly))
        return false;
    QByteArray puffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = ein.read(puffer.data(), puffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (aus.write(puffer.constData(), n) != n)
            return false;
    }
    // flush before commit: commit alone does not notice a failed flush.
    if (!aus.flush() || !aus.commit())
        return false;
    // Permissions are set after the commit, and a failure to set them does not fail the copy.
    QFile::setPermissions(ziel, ein.permissions());
    return true;
}

// oben is true only for the entry the caller named: a socket, pipe or device there fails the copy,
// but inside a folder it is skipped as a success.
bool kopieren_rekursiv(const QFileInfo &quelle, const QString &ziel, bool oben)
{
    // Tested before isDir()/isFile(), which follow links, so the link itself is copied and never
    // its target.
    if (quelle.isSymLink())
        return Verknuepfung_kopieren(quelle.filePath(), ziel);
    if (quelle.isDir()) {
        const QFileInfo zi(ziel);
        if (Eintrag_da(zi)) {
            if (zi.isSymLink() || !zi.isDir())
                return false;
        } else if (!QDir().mkdir(ziel)) {
            return false;
        }
        bool ok = true;
        const QFileInfoList eintraege = QDir(quelle.filePath()).entryInfoList(alle_Eintraege, QDir::Name);
        for (const QFileInfo &e : eintraege)
            ok = kopieren_rekursiv(e, ziel + QLatin1Char('/') + e.fileName(), false) && ok;
        return ok;
    }
    if (quelle.isFile())
        return Datei_kopieren_einzeln(quelle.filePath(), ziel);
    // Sockets, pipes and devices inside a folder hold no data to copy.
    return !oben;
}

}  // namespace

// Fortschritt is ignored. An empty path, the root and the home folder are refused; "/home/u/"
// loses its slash first and so still matches a home of "/home/u".
bool Datei_loeschen(const QString &Pfad, int Fortschritt)
{
    Q_UNUSED(Fortschritt);  // the trash shows no progress of its own
    const QString pfad = ohne_Schraegstrich_am_Ende(Pfad);
    if (pfad.isEmpty() || pfad == QLatin1String("/"))
        return false;
    const QFileInfo info(pfad);
    if (!Eintrag_da(info))
        return false;
    const QString absolut = QDir::cleanPath(info.absoluteFilePath());
    if (absolut == QLatin1String("/") || absolut == QDir::cleanPath(QDir::homePath()))
        return false;
    return Plattform::papierkorb().wegwerfen(absolut);
}

bool Datei_vorhanden(const QString &Pfad)
{
    return !Pfad.isEmpty() && Eintrag_da(QFileInfo(Pfad));
}

QString Programm_zu_Datei(const QString &Pfad)
{
    const QFileInfo info(Pfad);
    if (Pfad.isEmpty() || !info.exists())
        return {};
    // An absolute path never looks like an option to xdg-mime.
    QString typ = Programmausgabe(QStringLiteral("xdg-mime"),
                                  {QStringLiteral("query"), QStringLiteral("filetype"),
                                   info.absoluteFilePath()});
    // Only the part before the first ';' is kept, so "text/plain; charset=x" gives "text/plain"; a
    // type starting with '-' is refused.
    typ = typ.section(QLatin1Char(';'), 0, 0).trimmed();
    if (typ.isEmpty() || typ.startsWith(QLatin1Char('-')))
        return {};
    return Programm_zu_Mimetyp(typ);
}

QString Verzeichnis_aus_Pfad(const QString &Pfad)
{
    const qsizetype i = Pfad.lastIndexOf(QLatin1Char('/'));
    // "/a/b.txt" gives "/a/"; a path without '/' gives "/".
    return i < 0 ? QStringLiteral("/") : Pfad.left(i + 1);
}

QString Dateiname_aus_Pfad(const QString &Pfad)
{
    // Without '/', lastIndexOf gives -1 and the whole text is the name.
    return Pfad.mid(Pfad.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Spezialordner_Pfad(int CSIDL)
{
    return Plattform::spezialordner().pfad(CSIDL);
}

bool Ordner_Erstelldatum(const QString &Pfad, QString &Datum, QString &Zeit)
{
    const QFileInfo info(Pfad);
    if (Pfad.isEmpty() || !info.isDir())
        return false;
    // The birth time is used where the file system reports it, else the last change.
    QDateTime t = info.birthTime();
    if (!t.isValid())
        t = info.lastModified();
    if (!t.isValid())
        return false;
    t = t.toLocalTime();
    Datum = t.toString(QStringLiteral("dd.MM.yyyy"));
    Zeit = t.toString(QStringLiteral("HH:mm:ss"));
    return true;
}

QString Pfad_mit_Backslash(const QString &Pfad)
{
    // Appends '/' unless one is there; "" gives "/".
    return Pfad.endsWith(QLatin1Char('/')) ? Pfad : Pfad + QLatin1Char('/');
}

bool Datei_kopieren(const QString &Quelle, const QString &Ziel)
{
    if (Quelle.isEmpty() || Ziel.isEmpty())
        return false;
    const QFileInfo quelle(ohne_Schraegstrich_am_Ende(Quelle));
    if (!Eintrag_da(quelle))
        return false;
    // The target is made absolute and cleaned; its parent folders are created as needed.
    const QString ziel = ohne_Schraegstrich_am_Ende(QDir::cleanPath(QFileInfo(Ziel).absoluteFilePath()));
    const QFileInfo zi(ziel);
    if (ziel == QLatin1String("/"))
        return false;
    if (!QDir().mkpath(zi.absolutePath()))
        return false;
    // Onto itself or into itself: the walk would never end or eat its source.
    const QString q = quelle.isSymLink() ? QDir::cleanPath(quelle.absoluteFilePath())
                                         : quelle.canonicalFilePath();
    // Built from the parent's canonical path plus the own name, so a target that does not exist
    // yet can still be compared. Copying folder "/a" to "/a/b" gives z "/a/b", which starts with
    // "/a/" and is refused.
    const QString z = QFileInfo(zi.absolutePath()).canonicalFilePath() + QLatin1Char('/') + zi.fileName();
    if (q == z || (quelle.isDir() && !quelle.isSymLink() && z.startsWith(q + QLatin1Char('/'))))
        return false;
    return kopieren_rekursiv(quelle, ziel, true);
}

// Counts the UTF-8 bytes of each character and cuts only between whole characters; a surrogate
// pair counts 4, a lone surrogate 3. "aé€" with grenze 5: 1 + 2 = 3, then 3 more would make 6, so
// "aé" is returned.
QString Utf8_gekuerzt(const QString &s, qsizetype grenze)
{
    qsizetype bytes = 0, i = 0;
    while (i < s.size()) {
        const char16_t u = s.at(i).unicode();
        qsizetype b = 1, einheiten = 1;
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
            b = 4;
            einheiten = 2;
        } else if (u >= 0x800) {
            b = 3;
        } else if (u >= 0x80) {
            b = 2;
        }
        if (bytes + b > grenze)
            break;
        bytes += b;
        i += einheiten;
    }
    return s.left(i);
}

void Dateiname_bereinigen(QString &Name)
{
    // Double quotes become apostrophes, the characters in verboten are dropped, C0, DEL and C1
    // controls become spaces, and the result is cut to 255 UTF-8 bytes; "a:b\"c" gives "ab'c", and
    // a result that is empty, "." or ".." becomes "_".
    Name.replace(QLatin1Char('"'), QLatin1Char('\''));
    static const QString verboten = QStringLiteral("/\\:*<>|?");
    QString s;
    s.reserve(Name.size());
    for (QChar c : std::as_const(Name)) {
        if (verboten.contains(c))
            continue;
        const char16_t u = c.unicode();
        s += (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) ? QChar(u' ') : c;
    }
    s = Utf8_gekuerzt(s, 255);
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
        s = QStringLiteral("_");
    Name = s;
}

bool Dateiname_reserviert(const QString &Name)
{
    // Compared without regard to case; an empty name, "." and ".." count as reserved too.
    static const char *const namen[] = {"Links.dat", "tmpLinks.dat", "Data.ini"};
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return true;
    for (const char *n : namen)
        if (Name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Dateien_suchen_rekursiv(const QString &Ordner, const QString &Dateiname, QStringList &Liste)
{
    const QString ordner = Pfad_mit_Backslash(Ordner);
    // Names are compared in upper case, and "*" matches every file; for each match the folder
    // path, ending in '/', is appended rather than the file's.
    const QString muster = Dateiname.toUpper();
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(alle_Eintraege, QDir::Name);
    for (const QFileInfo &e : eintraege) {
        if (e.isSymLink())
            continue;
        if (e.isDir())
            Dateien_suchen_rekursiv(ordner + e.fileName() + QLatin1Char('/'), Dateiname, Liste);
        else if (e.isFile() && (muster == QLatin1String("*") || e.fileName().toUpper() == muster))
            Liste.append(ordner);
    }
}

void Dateien_auflisten(const QString &Ordner, const QString &Dateiname, QStringList &Liste)
{
    // Appends the upper-cased file name, not its path.
    const QString muster = Dateiname.toUpper();
    const QFileInfoList eintraege =
        QDir(Pfad_mit_Backslash(Ordner)).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &e : eintraege) {
        if (e.isSymLink() || !e.isFile())
            continue;
        const QString name = e.fileName().toUpper();
        if (muster == QLatin1String("*") || name == muster)
            Liste.append(name);
    }
}

void Unterordner_sammeln(QStringList &Liste, const QString &Ordner)
{
    const QString ordner = Pfad_mit_Backslash(Ordner);
    if (!QFileInfo(ordner).isDir())
        return;
    // Each folder is appended before its sub-folders, depth first in name order; linked folders
    // are not entered.
    Liste.append(ordner);
    const QFileInfoList eintraege =
        QDir(ordner).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &e : eintraege)
        if (!e.isSymLink())
            Unterordner_sammeln(Liste, ordner + e.fileName());
}

void Ordnerliste_erstellen(const QString &Wurzel, QStringList &Liste)
{
    // The list is cleared first, so the root is always its first entry when it is a folder.
    Liste.clear();
    Unterordner_sammeln(Liste, Wurzel);
}

bool Datei_oeffnen(const QString &Pfad)
{
    const QFileInfo info(Pfad);
    if (Pfad.isEmpty() || !info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

QString Datei_im_Ordner(const QString &Ordner, const QString &Name)
{
    const QString ordner = Pfad_mit_Backslash(Ordner);
    // The exact name wins; otherwise the first match without regard to case in name order is
    // returned, and failing both, the exact path, though nothing is there.
    const QString genau = ordner + Name;
    if (Eintrag_da(QFileInfo(genau)))
        return genau;
    const QStringList namen = QDir(ordner).entryList(alle_Eintraege, QDir::Name);
    for (const QString &n : namen)
        if (n.compare(Name, Qt::CaseInsensitive) == 0)
            return ordner + n;
    return genau;
}

QString Nicht_geloeschte_Eintraege(const QStringList &Pfade)
{
    // At most 15 paths are shown: 20 paths give 15 lines and then "... und 5 weitere", all joined
    // by CRLF.
    constexpr int hoechstens = 15;
    QStringList zeilen;
    for (int i = 0; i < Pfade.size() && i < hoechstens; ++i)
        zeilen << QDir::toNativeSeparators(Pfade.at(i));
    if (Pfade.size() > hoechstens)
        zeilen << QStringLiteral("... und %1 weitere").arg(Pfade.size() - hoechstens);
    return QStringLiteral("Diese Einträge konnten nicht gelöscht werden:\r\n")
           + zeilen.join(QStringLiteral("\r\n"));
}
