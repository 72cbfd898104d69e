#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <sys/types.h>

// One codec for every text file of a collection ("Links.dat", the collection
// file, "Data.ini", Internet shortcuts).
// Reading: a UTF-8 byte-order mark means UTF-8; otherwise bytes that are valid
// UTF-8 are UTF-8; otherwise Windows-1252. Pure ASCII is reported as Cp1252
// (the format the files are written in).
// Writing: Windows-1252 when every character fits, else UTF-8 with a mark.
// Lines are written with CR LF and read with CR LF or LF: the callers put the
// line ends into the text and split it; the helpers below read and write the
// text exactly as given.
namespace Textcodec {

enum class Kodierung { Cp1252, Utf8, Utf8MitBom };

QString dekodieren(const QByteArray &daten, Kodierung *erkannt = nullptr);
QString cp1252_dekodieren(const char *daten, qsizetype laenge);
bool cp1252_darstellbar(QStringView text);
// Cp1252 when the text fits, else Utf8MitBom. Also Utf8MitBom when the
// Windows-1252 bytes would happen to form valid UTF-8 ("Ã¤"), which a reader
// would take for UTF-8.
Kodierung passende_Kodierung(QStringView text);
// Encodes; Utf8MitBom puts the mark in front.
QByteArray kodieren(QStringView text, Kodierung kodierung);

}  // namespace Textcodec

// Whole-file helpers. Every rewrite goes through QSaveFile: a failure leaves
// the old file as it was. Each returns false on failure and leaves a German
// reason in *fehler when given.
bool Textdatei_lesen(const QString &pfad, QString &inhalt,
                     Textcodec::Kodierung *kodierung = nullptr, QString *fehler = nullptr);
bool Textdatei_schreiben(const QString &pfad, QStringView inhalt, QString *fehler = nullptr);
// The same in a given encoding (to keep a file's own one); Cp1252 falls back
// to Utf8MitBom as passende_Kodierung does.
bool Textdatei_schreiben(const QString &pfad, QStringView inhalt, Textcodec::Kodierung kodierung,
                         QString *fehler = nullptr);
// The cause of a failed write in German, from the system's error number
// taken right after the failing call: a full disk (also a quota or the
// process's file-size limit), missing rights, a read-only medium, else the
// system's own text. 0 (no number known) gives ersatz, or a general text.
QString Schreibfehler_Ursache(int fehlernummer, const QString &ersatz = QString());
// The permissions (read, write, execute) of a file written anew to take
// pfad's place: those of the file there now, as QSaveFile keeps them; for a
// new file, what open() with 0666 gives under the process's umask.
mode_t Rechte_fuer_Ersatz(const QString &pfad);

// Appends text to a file (created when missing) in the file's own encoding.
// When the file is Windows-1252 and the text does not fit, the whole file is
// rewritten in UTF-8. Checks that everything was written.
bool Textdatei_anhaengen(const QString &pfad, QStringView text, QString *fehler = nullptr);
