/*
 * Converts the program's "Beschreibung|*.ext|…" filters into Qt name filters and shows Qt's open,
 * save and folder dialogs with them. filter_umwandeln walks the description/pattern pairs,
 * ohne_Muster strips a description's own pattern list, and muster_umwandeln turns ';'-separated
 * patterns into Qt's space-separated ones. The save dialog uses endung_aus_filter to add the
 * selected filter's extension to a bare name. FakeDateidialoge records each call and answers from
 * a queue, and Plattform::dateidialoge() returns whatever the Dienstplatz holds.
 */
#include "platform/Dateidialoge.h"

#include "platform/basis/Dienstplatz.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace {

// "*.*" means every file in the program's notation; on Linux it would only
// match names with a dot.
QString muster_umwandeln(const QString &muster)
{
    // Example: "*.txt; *.*;" gives "*.txt *". Empty or blank input falls back to "*", so a filter
    // never matches nothing.
    QStringList teile;
    const QStringList einzeln = muster.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &m : einzeln) {
        const QString t = m.trimmed();
        if (t.isEmpty())
            continue;
        teile.append(t == QLatin1String("*.*") ? QStringLiteral("*") : t);
    }
    if (teile.isEmpty())
        teile.append(QStringLiteral("*"));
    return teile.join(QLatin1Char(' '));
}

// The extension a save dialog adds for a Qt filter "Text (*.qkd *.x)": the
// first pattern's, when it is a plain "*.ext".
QString endung_aus_filter(const QString &qtfilter)
{
    // Only the parenthesised group at the very end counts: "Text (*.qkd *.x)" gives "qkd". "Alle
    // (*)" or "*.tar.gz" give "" because they are not a single plain "*.ext".
    static const QRegularExpression klammer(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = klammer.match(qtfilter);
    if (!m.hasMatch())
        return QString();
    const QStringList muster = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (muster.isEmpty())
        return QString();
    const QString erstes = muster.first();
    static const QRegularExpression schlicht(QStringLiteral("^\\*\\.([A-Za-z0-9_]+)$"));
    const QRegularExpressionMatch e = schlicht.match(erstes);
    return e.hasMatch() ? e.captured(1) : QString();
}

Dienstplatz<Dateidialoge, QtDateidialoge> dialoge_platz;

// "Quellmark File(*.qkd)": the program's descriptions name their patterns
// themselves; the dialog adds the patterns it really uses, so they go.
QString ohne_Muster(const QString &beschreibung)
{
    // Only a trailing group that contains a '*' goes: "Notiz (alt)" stays as it is, while
    // "Quellmark File(*.qkd)" becomes "Quellmark File".
    static const QRegularExpression muster(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)$"));
    return QString(beschreibung).remove(muster);
}

} // namespace

QString Dateidialoge::filter_umwandeln(const QString &filter)
{
    if (filter.trimmed().isEmpty())
        return QString();
    // Even indices are descriptions and odd ones their patterns. Example: "Quellmark
    // File(*.qkd)|*.qkd|Alle|*.*" gives "Quellmark File (*.qkd);;Alle (*)".
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList ergebnis;
    for (qsizetype i = 0; i < teile.size(); i += 2) {
        const QString beschreibung = ohne_Muster(teile.at(i).trimmed());
        // A description without a pattern after it gets "*" from muster_umwandeln. A pair with
        // both parts blank, such as from a trailing '|', is dropped.
        const QString muster = i + 1 < teile.size() ? teile.at(i + 1) : QString();
        if (beschreibung.isEmpty() && muster.trimmed().isEmpty())
            continue;
        const QString qtmuster = muster_umwandeln(muster);
        ergebnis.append(beschreibung.isEmpty()
                            ? QLatin1Char('(') + qtmuster + QLatin1Char(')')
                            : beschreibung + QStringLiteral(" (") + qtmuster + QLatin1Char(')'));
    }
    return ergebnis.join(QStringLiteral(";;"));
}

QString QtDateidialoge::datei_oeffnen(QWidget *eltern, const QString &titel,
                                      const QString &filter, const QString &startordner)
{
    return QFileDialog::getOpenFileName(eltern, titel, startordner, filter_umwandeln(filter));
}

QString QtDateidialoge::datei_speichern(QWidget *eltern, const QString &titel,
                                        const QString &filter, const QString &startordner)
{
    QFileDialog dialog(eltern, titel, startordner, filter_umwandeln(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Every caller checks an existing file itself and asks its own
    // question: the dialog's would be a second one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The dialog adds the extension itself before it asks about overwriting,
    // so a typed "Sammlung" is checked as "Sammlung.qkd".
    dialog.setDefaultSuffix(endung_aus_filter(dialog.selectedNameFilter()));
    // Keeps the added extension in step when the user picks another filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &f) { dialog.setDefaultSuffix(endung_aus_filter(f)); });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList dateien = dialog.selectedFiles();
    if (dateien.isEmpty())
        return QString();
    QString datei = dateien.first();
    const QString endung = endung_aus_filter(dialog.selectedNameFilter());
    // The extension is also appended here when the returned name still has none, so "Sammlung"
    // under "(*.qkd)" comes back as "Sammlung.qkd", while "Sammlung.txt" is left alone.
    if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty() && !endung.isEmpty())
        datei += QLatin1Char('.') + endung;
    return datei;
}

QString QtDateidialoge::ordner_waehlen(QWidget *eltern, const QString &titel,
                                       const QString &startordner)
{
    return QFileDialog::getExistingDirectory(eltern, titel, startordner);
}

namespace {

// An exhausted queue answers "", which callers take as a cancelled dialog.
QString naechste_Antwort(QStringList &antworten)
{
    return antworten.isEmpty() ? QString() : antworten.takeFirst();
}

} // namespace

QString FakeDateidialoge::datei_oeffnen(QWidget *, const QString &titel, const QString &filter,
                                        const QString &startordner)
{
    aufrufe.append(Dialogaufruf{QStringLiteral("oeffnen"), titel, filter, startordner});
    return naechste_Antwort(antworten);
}

QString FakeDateidialoge::datei_speichern(QWidget *, const QString &titel, const QString &filter,
                                          const QString &startordner)
{
    aufrufe.append(Dialogaufruf{QStringLiteral("speichern"), titel, filter, startordner});
    return naechste_Antwort(antworten);
}

QString FakeDateidialoge::ordner_waehlen(QWidget *, const QString &titel,
                                         const QString &startordner)
{
    // A folder dialog has no filter, so its record carries an empty one.
    aufrufe.append(Dialogaufruf{QStringLiteral("ordner"), titel, QString(), startordner});
    return naechste_Antwort(antworten);
}

namespace Plattform {

Dateidialoge &dateidialoge()
{
    return dialoge_platz.holen();
}

void setze_dateidialoge(Dateidialoge *d)
{
    dialoge_platz.setzen(d);
}

} // namespace Plattform
