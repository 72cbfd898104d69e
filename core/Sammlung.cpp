#include "core/Sammlung.h"

#include "core/IniDatei.h"
#include "core/Ordnerlistung.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

Sammlungszustand &Sammlung()
{
    // Never destroyed: icons must not outlive the GUI application in a
    // static destructor.
    static Sammlungszustand *zustand = new Sammlungszustand;
    return *zustand;
}

namespace {

const QString Symbolordner_Name = QStringLiteral("Symbole");

QString absolut(const QString &pfad)
{
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

// The entry of one name in a folder: the exact name when it exists, else the
// first (in name order) whose name matches without regard to case. Symbolic
// links are taken only when verknuepft is true: what lies in the icon folder
// must stay inside it.
QString Eintrag_finden(const QString &ordner, const QString &name, bool ordnerGesucht,
                       bool verknuepft = false)
{
    const auto passt = [ordnerGesucht, verknuepft](const QFileInfo &fi) {
        return (verknuepft || !fi.isSymLink()) && (ordnerGesucht ? fi.isDir() : fi.isFile());
    };
    // Outside a load one look at the exact name spares the listing; during
    // a load the listing is held anyway and tells the same.
    if (!Ordnerlistung_festhalten::aktiv()) {
        const QFileInfo genau(ordner + name);
        if (genau.exists() && passt(genau))
            return genau.filePath();
    }
    const QFileInfoList eintraege = Eintraege_namens(ordner, name);
    for (const QFileInfo &fi : eintraege)
        if (fi.fileName() == name && passt(fi))
            return fi.filePath();
    for (const QFileInfo &fi : eintraege)
        if (passt(fi))
            return fi.filePath();
    return QString();
}

// True when anything at all (a file, a folder, a symbolic link) stands at the
// key's place, found part by part without regard to case.
bool Symbolpfad_belegt(const QString &symbolordner, const QString &schluessel);

// The parts of an icon key; empty when the key would leave the icon folder
// (an absolute path, a drive, "." or ".." or an empty part).
QStringList Schluesselteile(const QString &schluessel)
{
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:"));
    if (schluessel.isEmpty() || laufwerk.match(schluessel).hasMatch())
        return {};
    const QStringList teile = schluessel.split(trenner);
    for (const QString &teil : teile) {
        if (teil.isEmpty() || teil == QLatin1String(".") || teil == QLatin1String(".."))
            return {};
    }
    return teile;
}

bool Schluessel_verlaesst_Ordner(const QString &schluessel)
{
    return !schluessel.isEmpty() && Schluesselteile(schluessel).isEmpty();
}

qint16 Index_aus(const QString &text, qint16 vorgabe)
{
    bool ok = false;
    const short wert = text.trimmed().toShort(&ok);
    return ok ? static_cast<qint16>(wert) : vorgabe;
}

}  // namespace

QString Datenordner(const QString &Pfad)
{
    if (Pfad.isEmpty())
        return QString();
    const QString datei = absolut(Pfad);
    const QFileInfo fi(datei);
    const QString name = fi.fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    QString ordner;
    if (punkt > 0)
        ordner = datei.left(datei.size() - (name.size() - punkt));
    else
        // Without an extension the folder would take the file's own name.
        ordner = datei + QStringLiteral("_Daten");
    return ordner + QLatin1Char('/');
}

QString Symbolordner_zu(const QString &Pfad)
{
    if (Pfad.isEmpty())
        return QString();
    QString verzeichnis = QFileInfo(absolut(Pfad)).absolutePath();
    if (!verzeichnis.endsWith(QLatin1Char('/')))
        verzeichnis += QLatin1Char('/');
    // The icon folder itself may be a link to a folder shared elsewhere.
    const QString gefunden = Eintrag_finden(verzeichnis, Symbolordner_Name, true, true);
    if (!gefunden.isEmpty())
        return gefunden + QLatin1Char('/');
    return verzeichnis + Symbolordner_Name + QLatin1Char('/');
}

void Symbole_laden(bool leeren)
{
    Sammlungszustand &s = Sammlung();
    if (leeren)
        s.ILSymbole.leeren();
    s.ILSymbole.hinzufuegen(QStringLiteral("F_CLOSE"), Standardbilder::Ordner_zu());
    s.ILSymbole.hinzufuegen(QStringLiteral("F_OPEN"), Standardbilder::Ordner_offen());
    s.ILSymbole.hinzufuegen(QStringLiteral("LINK"), Standardbilder::Link());
    s.Symbolordner = Symbolordner_zu(s.Pfad);
}

namespace {
bool Symbolpfad_belegt(const QString &symbolordner, const QString &schluessel)
{
    const QStringList teile = Schluesselteile(schluessel);
    if (symbolordner.isEmpty() || teile.isEmpty())
        return false;
    QString ordner = symbolordner.endsWith(QLatin1Char('/')) ? symbolordner
                                                             : symbolordner + QLatin1Char('/');
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QFileInfoList eintraege = Eintraege_namens(ordner, teile.at(i));
        if (eintraege.isEmpty())
            return false;
        ordner = eintraege.first().filePath() + QLatin1Char('/');
    }
    return true;
}
}  // namespace

QString Symboldatei_finden(const QString &Symbolordner, const QString &Schluessel)
{
    if (Symbolordner.isEmpty())
        return QString();
    const QStringList teile = Schluesselteile(Schluessel);
    if (teile.isEmpty())
        return QString();
    QString ordner = Symbolordner;
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const bool letzter = i == teile.size() - 1;
        const QString gefunden = Eintrag_finden(ordner, teile.at(i), !letzter);
        if (gefunden.isEmpty())
            return QString();
        if (letzter)
            return gefunden;
        ordner = gefunden + QLatin1Char('/');
    }
    return QString();
}

QString Symbolschluessel_zu(const QString &Symbolordner, const QString &Datei)
{
    if (Symbolordner.isEmpty() || Datei.isEmpty())
        return QString();
    const QString ordner = absolut(Symbolordner) + QLatin1Char('/');
    const QString datei = absolut(Datei);
    if (!datei.startsWith(ordner) || datei.size() == ordner.size())
        return QString();
    const QString rest = datei.mid(ordner.size());
    if (Schluesselteile(rest).isEmpty())
        return QString();
    return Symbolschluessel_gross(rest).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

namespace {

// The frame of an icon file that suits a square of the given size best: the
// smallest that is at least that large, else the largest there is.
QImage bestes_Bild(const QList<QImage> &bilder, int groesse)
{
    QImage bestes;
    for (const QImage &b : bilder) {
        const int kante = qMax(b.width(), b.height());
        if (bestes.isNull()) {
            bestes = b;
            continue;
        }
        const int beste_kante = qMax(bestes.width(), bestes.height());
        const bool passt = kante >= groesse;
        const bool passte = beste_kante >= groesse;
        if ((passt && (!passte || kante < beste_kante)) || (!passt && !passte && kante > beste_kante))
            bestes = b;
        else if (kante == beste_kante && b.depth() > bestes.depth())
            bestes = b;
    }
    return bestes;
}

}  // namespace

QIcon Symbolbild_laden(const QString &datei)
{
    QImageReader leser(datei);
    leser.setDecideFormatFromContent(true);
    QList<QImage> bilder;
    const int anzahl = qMax(1, leser.imageCount());
    for (int i = 0; i < anzahl && i < 64; ++i) {
        if (i > 0 && !leser.jumpToImage(i))
            break;
        QImage b = leser.read();
        if (!b.isNull())
            bilder.append(b);
    }
    if (bilder.isEmpty())
        return QIcon();

    QIcon icon;
    for (const int groesse : {16, 32}) {
        QImage b = bestes_Bild(bilder, groesse).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (b.width() != groesse || b.height() != groesse)
            b = b.scaled(groesse, groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (b.width() != groesse || b.height() != groesse) {
            // Not square: centred on a transparent square.
            QImage quadrat(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
            quadrat.fill(Qt::transparent);
            QPainter p(&quadrat);
            p.drawImage(QPoint((groesse - b.width()) / 2, (groesse - b.height()) / 2), b);
            p.end();
            b = quadrat;
        }
        icon.addPixmap(QPixmap::fromImage(b));
    }
    return icon;
}


bool Icon_laden(qint16 &Index, QString &Name, qint16 StdIndex, const QString &StdName)
{
    if (Index == -1) {
        Index = StdIndex;
        Name = StdName;
        return true;
    }
    // No key is no icon of its own: the default shows, and there is nothing
    // to correct in the file.
    if (Name.isEmpty()) {
        Index = StdIndex;
        return true;
    }
    Sammlungszustand &s = Sammlung();
    Name = Symbolschluessel_gross(Name);
    const int vorhanden = s.ILSymbole.index(Name);
    if (vorhanden > 0) {
        Index = static_cast<qint16>(vorhanden);
        return true;
    }

    const auto zurueckfallen = [&]() {
        Index = StdIndex;
        Name = StdName;
        return false;
    };
    if (Schluessel_verlaesst_Ordner(Name))
        return zurueckfallen();

    // Without a readable icon folder nothing can be told about the file: the
    // default is shown for now, but the stored key is left alone.
    if (!Ordner_lesbar(s.Symbolordner)) {
        Index = StdIndex;
        return true;
    }

    const QString datei = Symboldatei_finden(s.Symbolordner, Name);
    if (datei.isEmpty()) {
        // Something stands under that name that may not be read (a link out
        // of the icon folder, a folder): the default shows, but the key is
        // the user's and stays.
        if (Symbolpfad_belegt(s.Symbolordner, Name)) {
            Index = StdIndex;
            return true;
        }
        return zurueckfallen();
    }

    const QIcon bild = Symbolbild_laden(datei);
    if (bild.isNull()) {
        // The file is there but holds no picture we can read: show the
        // default and keep the key, the user may still replace the file.
        Index = StdIndex;
        return true;
    }
    const int neu = s.ILSymbole.hinzufuegen(Name, bild);
    if (neu > 32767) {
        Index = StdIndex;
        return true;
    }
    Index = static_cast<qint16>(neu);
    return true;
}

const std::array<Standardsymbolplatz, 3> &Standardsymbolplaetze()
{
    // Each default falls back to the built-in picture of its own role: the
    // closed folder to image 1 ("F_close"), the open folder to image 2
    // ("F_open"). Collection files of old named these pairs crosswise by
    // index, which drew closed folders open until the key was resolved again;
    // the key is what they store, so the index written here is the key's.
    static const std::array<Standardsymbolplatz, 3> plaetze{{
        {Sammlungsdatei::Ordner, "Icon", "Icon_Name", 1, "F_close"},
        {Sammlungsdatei::Ordner, "Icon_select", "Icon_select_Name", 2, "F_open"},
        {Sammlungsdatei::Link, "Icon", "Icon_Name", 3, "Link"},
    }};
    return plaetze;
}

void Standardsymbole_laden()
{
    Sammlungszustand &s = Sammlung();
    for (int k = 0; k < 3; ++k) {
        const Standardsymbolplatz &v = Standardsymbolplaetze()[k];
        const QString sektion = QString::fromLatin1(v.sektion);
        const QString indexSchluessel = QString::fromLatin1(v.indexSchluessel);
        const QString nameSchluessel = QString::fromLatin1(v.nameSchluessel);

        qint16 index = v.ersatzIndex;
        QString name;
        if (!s.Pfad.isEmpty()) {
            index = Index_aus(INI_lesen(s.Pfad, sektion, indexSchluessel,
                                        QString::number(v.ersatzIndex)),
                              v.ersatzIndex);
            name = INI_lesen(s.Pfad, sektion, nameSchluessel, QString());
        }
        const bool gefunden = Icon_laden(index, name, v.ersatzIndex,
                                         QString::fromLatin1(v.ersatzName));
        if (!gefunden && !s.Pfad.isEmpty()) {
            // Index and key together, so the file never holds half a fix.
            INI_schreiben_mehrere(s.Pfad, {{sektion, indexSchluessel, QString::number(index)},
                                           {sektion, nameSchluessel, name}});
        }
        s.Standard_Icons[k] = index;
        s.Standard_Icon_Namen[k] = name;
    }
}

bool Sammlung_anlegen(const QString &Pfad, QString *fehler)
{
    const auto scheitern = [fehler](const QString &grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (Pfad.trimmed().isEmpty())
        return scheitern(QStringLiteral("Es wurde kein Pfad für die Linkdatenbank angegeben."));

    const QString datei = absolut(Pfad);
    if (QFileInfo(datei).isDir())
        return scheitern(QStringLiteral("\"%1\" ist ein Ordner und keine Linkdatenbank.")
                             .arg(QDir::toNativeSeparators(datei)));

    const QString daten = Datenordner(datei);
    if (!QDir().mkpath(daten) || !QFileInfo(daten).isDir())
        return scheitern(QStringLiteral("Der Datenordner \"%1\" konnte nicht angelegt werden.")
                             .arg(QDir::toNativeSeparators(daten)));

    const QString symbole = Symbolordner_zu(datei);
    if (!QFileInfo(symbole).isDir() && !QDir().mkpath(symbole))
        return scheitern(QStringLiteral("Der Symbolordner \"%1\" konnte nicht angelegt werden.")
                             .arg(QDir::toNativeSeparators(symbole)));

    if (!INI_schreiben(datei, QString::fromLatin1(Sammlungsdatei::Ordner),
                       QStringLiteral("Hot Tracking"), QStringLiteral("1")))
        return scheitern(QStringLiteral("Die Linkdatenbank \"%1\" konnte nicht geschrieben "
                                        "werden.")
                             .arg(QDir::toNativeSeparators(datei)));
    return true;
}
