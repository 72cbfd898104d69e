/*
 * Checks the listing printer: line wrapping in Zeilensatz, PDF output through Listing_als_PDF and
 * the page preview from Vorschau_zeichnen. Each PDF is written into the test environment's folder
 * and read back with pdftotext, either as lines per page or as word boxes in points. The result is
 * then compared with what the print source yields or with fixed expected lines. Small local
 * sources (counting, endless, sectioned) drive page breaks and preview reads without a real
 * collection. initTestCase builds one small collection that several tests share through qkd, and
 * tests that need pdftotext skip when it is missing.
 */
#include "support/Groessengrenze.h"
#include "support/Poppler.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include "core/Druckeinstellungen.h"
#include "core/Druckliste.h"
#include "printing/Seitenlayout.h"
#include "printing/Zeilensatz.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QRegularExpression>
#include <QtTest>


namespace {

using Sammlungsbau::Zeile;

// Turns a four-character switch text into the printed fields. As the expected lines in
// drei_Bereiche show, the positions stand for title, address, date and info, so "1100" prints
// title and address only. value() assumes the text parses.
Druckfelder Felder(const QString &schalter) { return Druckfelder_aus_Text(schalter).value(); }

// One font and size for every layout test, so widths measured in umbruch match those the wrapper
// uses.
QFont Schrift() { return QFont(QStringLiteral("DejaVu Sans"), 10); }

// Portrait page of any size with the same margin on all four sides; size and margins are both
// given in millimetres, so no unit conversion happens here.
QPageLayout Seite(double breite_mm, double hoehe_mm, double rand_mm = 15)
{
    return QPageLayout(QPageSize(QSizeF(breite_mm, hoehe_mm), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(rand_mm, rand_mm, rand_mm, rand_mm), QPageLayout::Millimeter);
}

// 210 × 297 mm, the A4 size, with the default 15 mm margins unless given.
QPageLayout A4(double rand_mm = 15) { return Seite(210, 297, rand_mm); }

// Every entry gets the same info, date and time, so the date and "Info:" lines expected in
// drei_Bereiche are fixed text.
Linkeintrag Eintrag(const QString &titel, const QString &url)
{
    Linkeintrag e;
    e.Titel = titel;
    e.Url = url;
    e.Info = QStringLiteral("Notiz ä");
    e.Datum = QStringLiteral("01.02.2003");
    e.Zeit = QStringLiteral("04:05:06");
    return e;
}

// The PDF's text page by page, each line with its runs of blanks made one
// and ligatures spelled out; empty lines left out.
QList<QStringList> Seiten(const QString &pdf)
{
    // -layout keeps each printed line on one text line, and the compatibility normalization (NFKC)
    // turns ligature characters back into their letters.
    const QString text = QString::fromUtf8(Poppler(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                             .normalized(QString::NormalizationForm_KC);
    QStringList seiten = text.split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    // Each page keeps its own list, so a page with only blank lines still counts and page numbers
    // stay aligned with the PDF's.
    QList<QStringList> aus;
    for (const QString &s : std::as_const(seiten)) {
        QStringList zeilen;
        for (const QString &z : s.split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty())
                zeilen << z.simplified();
        aus << zeilen;
    }
    return aus;
}

// The first word (as pdftotext -bbox gives it) that reaches into a margin
// of a page of that size (mm); "" when there is none. `woerter` counts them.
QString Wort_im_Rand(const QString &pdf, const QSizeF &seite_mm, double rand_mm, int &woerter)
{
    const QString html = QString::fromUtf8(
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // Millimetres to PDF points: 72 points to the inch of 25.4 mm, so 15 mm is about 42.5 pt and
    // 210 mm about 595.3 pt.
    const auto pt = [](double mm) { return mm / 25.4 * 72; };
    // The printable area: the page with the margin taken off each side.
    const QRectF innen(pt(rand_mm), pt(rand_mm), pt(seite_mm.width() - 2 * rand_mm),
                       pt(seite_mm.height() - 2 * rand_mm));
    const QRegularExpression seite(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch m = seite.match(html);
    // Only the first page's size is checked, within 1 pt. A mismatch returns a non-empty message,
    // even when no size was found at all, so the caller's isEmpty check fails.
    if (!m.hasMatch() || qAbs(m.captured(1).toDouble() - pt(seite_mm.width())) > 1
        || qAbs(m.captured(2).toDouble() - pt(seite_mm.height())) > 1)
        return QStringLiteral("Seitengröße: ") + m.captured(0);
    const QRegularExpression wort(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""));
    // woerter rises in the loop's increment, so after an early return it holds only the words
    // before the offending one.
    woerter = 0;
    for (auto it = wort.globalMatch(html); it.hasNext(); ++woerter) {
        const QRegularExpressionMatch w = it.next();
        const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                         QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
        // Half a point of slack on every side absorbs rounding in pdftotext's boxes; the words of
        // every page are tested against the same inner rectangle.
        if (!innen.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            return w.captured(0);
    }
    return {};
}

// All pages' lines in one list with the page breaks dropped, for tests that only care about the
// order of lines.
QStringList Zeilen(const QString &pdf)
{
    QStringList alle;
    for (const QStringList &s : Seiten(pdf))
        alle += s;
    return alle;
}

// Wraps a source and counts the blocks taken from it.
class Zaehlquelle final : public Druckquelle
{
public:
    // The wrapper owns the wrapped source.
    explicit Zaehlquelle(std::unique_ptr<Druckquelle> q) : m_q(std::move(q)) {}
    bool naechster(Druckblock &b) override
    {
        // Only blocks actually delivered are counted; the final call that returns false adds
        // nothing.
        const bool da = m_q->naechster(b);
        if (da)
            ++genommen;
        return da;
    }
    double fortschritt() const override { return m_q->fortschritt(); }
    // Public so a test can read how far the consumer read into the source.
    int genommen = 0;

private:
    std::unique_ptr<Druckquelle> m_q;
};

// Blocks made up on the spot, as many as asked for.
class Endlosquelle final : public Druckquelle
{
public:
    // anzahl is how many blocks are delivered before naechster returns false; 0 gives a source
    // that is empty from the start.
    explicit Endlosquelle(int anzahl) : m_anzahl(anzahl) {}
    bool naechster(Druckblock &b) override
    {
        if (m_i >= m_anzahl)
            return false;
        // Blocks 0, 10, 20 and so on are marked as headings; every block holds a single numbered
        // line.
        b.ueberschrift = m_i % 10 == 0;
        b.zeilen = {QStringLiteral("Zeile %1").arg(m_i++)};
        return true;
    }
    // Rises from 0 towards 1 as blocks are taken: with 2000 blocks, after 500 it is 0.25.
    double fortschritt() const override { return double(m_i) / m_anzahl; }

private:
    int m_anzahl;
    int m_i = 0;
};

// Sections of growing length, each after three lines and a heading: one
// of them is a little shorter than a page, too long to go with its heading.
class Abschnittsquelle final : public Druckquelle
{
public:
    // Each section yields three blocks: three plain lines, a heading block, then a body with as
    // many lines as the section's number. Sections run from 1 to 40.
    bool naechster(Druckblock &b) override
    {
        if (m_abschnitt > 40)
            return false;
        b.zeilen.clear();
        if (m_teil == 0) {
            b.ueberschrift = false;
            for (int i = 0; i < 3; ++i)
                b.zeilen << QStringLiteral("Vorweg %1.%2").arg(m_abschnitt).arg(i);
        } else if (m_teil == 1) {
            b.ueberschrift = true;
            // The heading text is padded with empty lines; Inhalt and Seiten both drop empty
            // lines, so they do not disturb the comparison.
            b.zeilen = QStringList{QString(), QStringLiteral("Ordner: Kopf %1").arg(m_abschnitt), QString(), QString()};
        } else {
            b.ueberschrift = false;
            for (int i = 0; i < m_abschnitt; ++i)
                b.zeilen << QStringLiteral("Zeile %1.%2").arg(m_abschnitt).arg(i);
        }
        // After the third block the next section starts, so section 5 ends with a body of five
        // lines.
        if (++m_teil == 3) {
            m_teil = 0;
            ++m_abschnitt;
        }
        return true;
    }
    // m_abschnitt starts at 1 and stops after 40, so progress goes from 1/41 to exactly 1.
    double fortschritt() const override { return m_abschnitt / 41.0; }

    // Everything a fresh source yields, empty lines left out, which is the same shape Seiten gives
    // the printed text, so the two compare directly.
    static QStringList Inhalt()
    {
        Abschnittsquelle q;
        QStringList l;
        Druckblock b;
        while (q.naechster(b))
            for (const QString &z : std::as_const(b.zeilen))
                if (!z.isEmpty())
                    l << z;
        return l;
    }

private:
    // Current section number, 1 to 40; 41 means the source is used up.
    int m_abschnitt = 1;
    // Which block of the section comes next: 0 plain lines, 1 heading, 2 body.
    int m_teil = 0;
};

}  // namespace

// Qt Test runs each private slot in turn; a slot ending in _data fills the rows for the slot of
// the same name.
class TstSeitenlayout : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Shared by all tests to give every PDF and folder its own name, so rows never overwrite each
    // other's files.
    int zaehler = 0;
    // Collection built once in initTestCase and read by drei_Bereiche and vorschau.
    QString qkd;

    // Each call yields a new name in the environment's folder: liste1.pdf, liste2.pdf and so on.
    QString neue_Datei() { return umgebung.pfad() + QStringLiteral("/liste%1.pdf").arg(++zaehler); }

private slots:
    void initTestCase();
    void umbruch_data();
    void umbruch();
    void drei_Bereiche_data();
    void drei_Bereiche();
    void Adressen_ohne_Ligaturen_data();
    void Adressen_ohne_Ligaturen();
    void lange_Zeilen_umgebrochen();
    void seitenumbrueche_data();
    void seitenumbrueche();
    void ueberschrift_vor_langem_Block();
    void seite_ohne_Raender();
    void PDF_nicht_schreibbar_data();
    void PDF_nicht_schreibbar();
    void abbrechen_laesst_alte_Datei();
    void abgeschnittene_Datei_wird_verworfen();
    void vorschau_data();
    void vorschau();
    void vorschau_liest_nur_die_erste_Seite();
    void vorschau_ist_die_erste_Seite();
};

void TstSeitenlayout::initTestCase()
{
    // A small collection for the all-folders listing:
    //   (root)     "Zürich Hbf", "Ärzte", "bahn"
    //   Übersee/   "Straße"
    //   apfel/     "Groß"
    qkd = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("sammlung")));
    // The root gets three links. Only the second carries extra values, which is why only "Ärzte"
    // shows note text in the "nur Url und Info" row.
    Sammlungsbau::links(Sammlungsbau::daten(qkd),
                        Zeile(QStringLiteral("https://zuerich.example/"), QStringLiteral("Zürich Hbf"))
                            + Zeile(QStringLiteral("https://aerzte.example/"), QStringLiteral("Ärzte"),
                                    QStringLiteral("Vorgabe"), QStringLiteral("Notiz ä"))
                            + Zeile(QStringLiteral("https://bahn.example/"), QStringLiteral("bahn")));
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("Übersee")),
                        Zeile(QStringLiteral("https://strasse.example/"), QStringLiteral("Straße")));
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("apfel")),
                        Zeile(QStringLiteral("https://gross.example/"), QStringLiteral("Groß")));
}

void TstSeitenlayout::umbruch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fett");
    QTest::addColumn<QString>("art");  // "eine", "Woerter", "Zeichen"

    // An empty text must still come back as one line, the empty string.
    QTest::newRow("leer") << "" << false << "eine";
    QTest::newRow("kurz") << "Größe ändern" << false << "eine";
    QTest::newRow("Prosa") << "Für später: eine Übersicht über Öffnungszeiten der Bäckereien in Düsseldorf und Köln"
                           << false << "Woerter";
    QTest::newRow("Prosa fett") << "Ordner: Bookmarks\\Reisen und Ausflüge in der Umgebung von München"
                                << true << "Woerter";
    // 120 letters with no blank cannot fit in 50 mm, so the break must fall inside the word.
    QTest::newRow("Adresse ohne Trenner") << "https://" + QString(120, QLatin1Char('w')) << false << "Zeichen";
    // The blanks must stay with the letters rather than becoming a blank first line.
    QTest::newRow("Leerzeichen am Anfang") << "     " + QString(100, QLatin1Char('m')) << false << "Zeichen";
    QString paare;
    // Each emoji is a surrogate pair, so a break between its two halves would leave broken
    // characters.
    for (int i = 0; i < 60; ++i)
        paare += QStringLiteral("\U0001F600a");  // U+1F600 and a letter
    QTest::newRow("Ersatzpaare") << paare << false << "Zeichen";
    QString nurPaare;
    // Only pairs, so every possible break point lies an even number of code units apart.
    for (int i = 0; i < 80; ++i)
        nurPaare += QStringLiteral("\U0001D400");  // mathematical bold A
    QTest::newRow("nur Ersatzpaare") << nurPaare << false << "Zeichen";
}

void TstSeitenlayout::umbruch()
{
    QFETCH(QString, text);
    QFETCH(bool, fett);
    QFETCH(QString, art);
    // 50 mm at the PDF's resolution.
    QImage massbild(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 47244 dots per metre is 1200 dots per inch (47244 × 0.0254 ≈ 1200), the same resolution
    // breite is computed for.
    massbild.setDotsPerMeterX(47244);
    massbild.setDotsPerMeterY(47244);
    // 50 mm at 1200 dpi is about 2362 device pixels.
    const qreal breite = 50 / 25.4 * 1200;
    // A source that yields nothing; only the wrapping of Zeilensatz is exercised here.
    Endlosquelle keine(0);
    // The height of 10000 is far more than any row needs, so only the width limits the lines.
    Zeilensatz satz(keine, Schrift(), Qt::black, massbild, QRectF(0, 0, breite, 10000));
    const QStringList zeilen = satz.umbrochen(text, fett);

    QFont f = Schrift();
    f.setBold(fett);
    // Measured with the same font, weight and device as the wrapper, so the width check compares
    // like with like.
    const QFontMetricsF mass(f, &massbild);
    for (const QString &z : zeilen) {
        QVERIFY2(mass.horizontalAdvance(z) <= breite, qPrintable(z));
        // No line ends on a high surrogate and none starts with a low one, so no pair was split.
        QVERIFY2(z.isEmpty() || !z.back().isHighSurrogate(), qPrintable(z));
        QVERIFY2(z.isEmpty() || !z.front().isLowSurrogate(), qPrintable(z));
    }
    if (art == QLatin1String("eine")) {
        QCOMPARE(zeilen, QStringList{text});
    } else if (art == QLatin1String("Woerter")) {
        QVERIFY(zeilen.size() > 1);
        // Joining with single blanks gives the text back only if each break replaced exactly one
        // blank.
        QCOMPARE(zeilen.join(QLatin1Char(' ')), text);
        // Lines are filled: the next word would not have fitted.
        for (int i = 0; i + 1 < zeilen.size(); ++i)
            QVERIFY(mass.horizontalAdvance(zeilen.at(i) + QLatin1Char(' ') + zeilen.at(i + 1).section(QLatin1Char(' '), 0, 0)) > breite);
    } else {
        QVERIFY(zeilen.size() > 1);
        // Joined with nothing in between, the lines must lose or add no character, leading blanks
        // included.
        QCOMPARE(zeilen.join(QString()), text);
        // The first line holds letters, so the leading blanks went along with them.
        QVERIFY(!zeilen.first().trimmed().isEmpty());
    }
}

void TstSeitenlayout::drei_Bereiche_data()
{
    // 0 prints a chosen folder from the given list, 1 only the marked entries, and 2 every folder
    // of the collection.
    QTest::addColumn<int>("bereich");
    QTest::addColumn<QString>("schalter");
    QTest::addColumn<QStringList>("erwartet");

    const QString z = QStringLiteral("Zürich Hbf"), zu = QStringLiteral("https://zuerich.example/");
    const QString a = QStringLiteral("Ärzte"), au = QStringLiteral("https://aerzte.example/");
    const QString b = QStringLiteral("bahn"), bu = QStringLiteral("https://bahn.example/");
    const QString kopf = QStringLiteral("Ordner: Bookmarks\\Übersee");
    const QString datum = QStringLiteral("Geändert am 01.02.2003 um 04:05:06");
    const QString info = QStringLiteral("Info: Notiz ä");
    // The entries keep the given list's order, not sorted; the folder heading comes first and the
    // page footer last.
    QTest::newRow("gewählter Ordner, in Listenreihenfolge")
        << 0 << "1100" << QStringList{kopf, z, zu, a, au, b, bu, "Seite 1"};
    QTest::newRow("gewählter Ordner, alle Felder")
        << 0 << "1111" << QStringList{kopf, z, zu, datum, info, a, au, datum, info, b, bu, datum, info, "Seite 1"};
    // Only the second list entry is passed in this row.
    QTest::newRow("nur markierte") << 1 << "1100" << QStringList{kopf, a, au, "Seite 1"};
    // The expected order puts Ärzte before bahn before Zürich Hbf, and folder apfel before
    // Übersee, with the root folder first.
    QTest::newRow("alle Ordner, sortiert")
        << 2 << "1100"
        << QStringList{"Ordner: Bookmarks", a, au, b, bu, z, zu, "Ordner: Bookmarks\\apfel", "Groß",
                       "https://gross.example/", kopf, "Straße", "https://strasse.example/", "Seite 1"};
    // The title is left out, and entries without a note still print an empty "Info:" line.
    QTest::newRow("alle Ordner, nur Url und Info")
        << 2 << "0101"
        << QStringList{"Ordner: Bookmarks", au, info, bu, "Info:", zu, "Info:", "Ordner: Bookmarks\\apfel",
                       "https://gross.example/", "Info:", kopf, "https://strasse.example/", "Info:", "Seite 1"};
}

void TstSeitenlayout::drei_Bereiche()
{
    if (!Poppler_da())
        QSKIP("pdftotext (poppler-utils) fehlt");
    QFETCH(int, bereich);
    QFETCH(QString, schalter);
    QFETCH(QStringList, erwartet);

    const QString daten = Sammlungsbau::daten(qkd);
    Linkliste_t liste{Eintrag(QStringLiteral("Zürich Hbf"), QStringLiteral("https://zuerich.example/")),
                      Eintrag(QStringLiteral("Ärzte"), QStringLiteral("https://aerzte.example/")),
                      Eintrag(QStringLiteral("bahn"), QStringLiteral("https://bahn.example/"))};
    std::unique_ptr<Druckquelle> quelle;
    // Only bereich 2 reads the collection from disk. The other rows print the given list under the
    // Übersee folder, and bereich 1 passes only its second entry.
    if (bereich == 2)
        quelle = Druckquelle_alle(daten, Felder(schalter));
    else
        quelle = Druckquelle_Ordner(daten + QStringLiteral("Übersee/"), daten,
                                    bereich == 1 ? liste.mid(1, 1) : liste, Felder(schalter));
    const QString pdf = neue_Datei();
    // The default A4 page with 15 mm margins must hold every row on a single page, which the next
    // checks require.
    const Druckergebnis e = Listing_als_PDF(pdf, A4(), *quelle, Schrift(), Qt::black);
    QVERIFY2(e.ok, qPrintable(e.fehler));
    QCOMPARE(e.seiten, 1);
    QCOMPARE(e.uebersprungen, 0);
    QCOMPARE(Zeilen(pdf), erwartet);
}

void TstSeitenlayout::Adressen_ohne_Ligaturen_data()
{
    QTest::addColumn<bool>("alle_Ordner");
    QTest::addColumn<QString>("schalter");
    QTest::addColumn<QString>("url");
    const QString kurz = QStringLiteral("about:config");
    // Full of ff, fi and fl sequences, while kurz holds none.
    const QString viele = QStringLiteral("https://office.example/offline/ffi-fl-ff?find=fluffig");
    QTest::newRow("Titel und Adresse") << false << "1100" << kurz;
    QTest::newRow("nur die Adresse") << false << "0100" << viele;
    QTest::newRow("alle Felder") << false << "1111" << viele;
    QTest::newRow("alle Ordner") << true << "1101" << viele;
}

// An address taken from the PDF must be the address: copied out, it holds
// no ligature characters (U+FB00 to U+FB06) in place of "ff", "fi", "fl".
void TstSeitenlayout::Adressen_ohne_Ligaturen()
{
    if (!Poppler_da())
        QSKIP("pdftotext (poppler-utils) fehlt");
    QFETCH(bool, alle_Ordner);
    QFETCH(QString, schalter);
    QFETCH(QString, url);

    // A fresh collection per row, named with zaehler, so rows do not see each other's links.
    const QString qkd2 = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("lig%1").arg(++zaehler)));
    const QString daten = Sammlungsbau::daten(qkd2);
    const QString titel = QStringLiteral("Konfiguration");
    Sammlungsbau::links(daten, Zeile(url, titel));
    std::unique_ptr<Druckquelle> quelle = alle_Ordner
        ? Druckquelle_alle(daten, Felder(schalter))
        : Druckquelle_Ordner(daten, daten, Linkliste_t{Eintrag(titel, url)}, Felder(schalter));
    const QString pdf = neue_Datei();
    const Druckergebnis e = Listing_als_PDF(pdf, A4(), *quelle, QFont(QStringLiteral("DejaVu Serif"), 11), Qt::black);
    QVERIFY2(e.ok, qPrintable(e.fehler));
    // Raw pdftotext output without Seiten's normalization, which would turn ligature characters
    // back into letters and hide them.
    const QString text = QString::fromUtf8(Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString &z : zeilen)
        z = z.trimmed();
    // The address must stand on one whole line of its own, character for character.
    QVERIFY2(zeilen.contains(url), qPrintable(text));
}

void TstSeitenlayout::lange_Zeilen_umgebrochen()
{
    if (!Poppler_da())
        QSKIP("pdftotext (poppler-utils) fehlt");
    // A path of 40 segments with umlauts, ending in an ß, far longer than one line.
    QString url = QStringLiteral("https://sehr-lang.example/pfad");
    for (int i = 0; i < 40; ++i)
        url += QStringLiteral("/abschnitt%1-äöü").arg(i);
    url += QStringLiteral("?ende=ß");
    QString titel;
    for (int i = 0; i < 30; ++i)
        titel += QStringLiteral("Wort%1 ").arg(i);
    titel = titel.trimmed();
    // 148 × 210 mm with 12 mm margins; Wort_im_Rand is given the same numbers.
    const QPageLayout seite = Seite(148, 210, 12);
    // Folder and root are the same path, so the heading is just the root's "Ordner: Bookmarks".
    auto quelle = Druckquelle_Ordner(QStringLiteral("/d/Links/"), QStringLiteral("/d/Links/"),
                                     {Eintrag(titel, url), Eintrag(QStringLiteral("Danach"), QStringLiteral("https://danach.example/"))},
                                     Felder(QStringLiteral("1100")));
    const QString pdf = neue_Datei();
    const Druckergebnis e = Listing_als_PDF(pdf, seite, *quelle, Schrift(), Qt::black);
    QVERIFY2(e.ok, qPrintable(e.fehler));

    const QStringList zeilen = Zeilen(pdf);
    QCOMPARE(zeilen.first(), QStringLiteral("Ordner: Bookmarks"));
    const qsizetype anfangUrl = zeilen.indexOf(QRegularExpression(QStringLiteral("https://sehr-lang.*")));
    const qsizetype danach = zeilen.indexOf(QStringLiteral("Danach"));
    // At least three address lines must come before "Danach", and the title lines lie between the
    // heading and the address.
    QVERIFY2(anfangUrl > 1 && danach > anfangUrl + 2, qPrintable(zeilen.join(QLatin1Char('\n'))));
    // The title breaks between words: every line is whole words of it.
    const QStringList titelzeilen = zeilen.mid(1, anfangUrl - 1);
    QVERIFY(titelzeilen.size() > 1);
    QCOMPARE(titelzeilen.join(QLatin1Char(' ')), titel);
    // The address breaks anywhere and loses nothing.
    const QStringList urlzeilen = zeilen.mid(anfangUrl, danach - anfangUrl);
    QVERIFY2(urlzeilen.size() > 2, qPrintable(urlzeilen.join(QLatin1Char('\n'))));
    QCOMPARE(urlzeilen.join(QString()), url);

    // No word reaches into the margins.
    int woerter = 0;
    const QString draussen = Wort_im_Rand(pdf, QSizeF(148, 210), 12, woerter);
    QVERIFY2(draussen.isEmpty(), qPrintable(draussen));
    // The title alone has 30 words, so more than 30 shows that the scan went over the page's text.
    QVERIFY(woerter > 30);
}

void TstSeitenlayout::seitenumbrueche_data()
{
    QTest::addColumn<double>("hoehe");
    // Heights a few lines apart, so that some folder heading falls where a
    // page ends in one of them.
    for (double h = 70; h <= 112; h += 3.5)
        QTest::newRow(qPrintable(QStringLiteral("%1 mm hoch").arg(h))) << h;
}

void TstSeitenlayout::seitenumbrueche()
{
    if (!Poppler_da())
        QSKIP("pdftotext (poppler-utils) fehlt");
    QFETCH(double, hoehe);
    // Folders of 1 to 7 links, named to keep their order.
    static QString daten;
    if (daten.isEmpty()) {
        const QString s = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("viele")));
        for (int o = 0; o < 16; ++o) {
            QByteArray datei;
            // o % 7 + 1 links, so folders hold 1, 2, … 7, then 1 again.
            for (int l = 0; l <= o % 7; ++l)
                datei += Zeile(QStringLiteral("https://o%1.example/l%2").arg(o).arg(l),
                               QStringLiteral("Link %1 in Ordner %2").arg(l).arg(o));
            // Zero-padded so that "Ordner 10" sorts after "Ordner 09".
            Sammlungsbau::links(Sammlungsbau::ordner(s, QStringLiteral("Ordner %1").arg(o, 2, 10, QLatin1Char('0'))), datei);
        }
        daten = Sammlungsbau::daten(s);
    }
    // What the listing holds, line by line, without its empty lines.
    QStringList inhalt;
    {
        // A separate source for the expected content, since printing uses up the source it reads.
        auto q = Druckquelle_alle(daten, Felder(QStringLiteral("1100")));
        Druckblock b;
        while (q->naechster(b))
            for (const QString &z : std::as_const(b.zeilen))
                if (!z.isEmpty())
                    inhalt << z;
    }

    auto quelle = Druckquelle_alle(daten, Felder(QStringLiteral("1100")));
    const QString pdf = neue_Datei();
    QList<int> gemeldet;
    // A narrow 105 mm page with 10 mm margins. The callback records each page number and always
    // returns true, so printing goes on.
    const Druckergebnis e = Listing_als_PDF(pdf, Seite(105, hoehe, 10), *quelle, Schrift(), Qt::black,
                                            [&gemeldet](int seiten, double) {
                                                gemeldet << seiten;
                                                return true;
                                            });
    QVERIFY2(e.ok, qPrintable(e.fehler));
    const QList<QStringList> seiten = Seiten(pdf);
    // The page count pdftotext finds must equal the one the writer reports.
    QCOMPARE(seiten.size(), e.seiten);
    QVERIFY(e.seiten >= 4);
    QList<int> nummern;
    QStringList gedruckt;
    for (int i = 0; i < seiten.size(); ++i) {
        QStringList s = seiten.at(i);
        nummern << i + 1;
        // Every page ends with its own footer, numbered from 1.
        QCOMPARE(s.takeLast(), QStringLiteral("Seite %1").arg(i + 1));
        QVERIFY(!s.isEmpty());
        // No page ends with a folder heading; a heading is kept together with what follows it.
        QVERIFY2(!s.last().startsWith(QLatin1String("Ordner: ")),
                 qPrintable(QStringLiteral("Seite %1 endet mit %2").arg(i + 1).arg(s.last())));
        gedruckt += s;
    }
    // The callback ran once per page, with 1, 2, … in order.
    QCOMPARE(gemeldet, nummern);
    // Nothing lost or printed twice at the breaks.
    QCOMPARE(gedruckt, inhalt);
}

void TstSeitenlayout::ueberschrift_vor_langem_Block()
{
    if (!Poppler_da())
        QSKIP("pdftotext (poppler-utils) fehlt");
    // On a 74 × 105 mm page, one section's body is too long to follow its heading on the same
    // page.
    Abschnittsquelle quelle;
    const QString pdf = neue_Datei();
    const Druckergebnis e = Listing_als_PDF(pdf, Seite(74, 105, 10), quelle, Schrift(), Qt::black);
    QVERIFY2(e.ok, qPrintable(e.fehler));
    const QList<QStringList> seiten = Seiten(pdf);
    QCOMPARE(seiten.size(), e.seiten);
    QStringList gedruckt;
    for (int i = 0; i < seiten.size(); ++i) {
        QStringList s = seiten.at(i);
        QCOMPARE(s.takeLast(), QStringLiteral("Seite %1").arg(i + 1));
        // The same rule as in seitenumbrueche; the page must also hold more than its footer.
        QVERIFY2(!s.isEmpty() && !s.last().startsWith(QLatin1String("Ordner: ")),
                 qPrintable(QStringLiteral("Seite %1: %2").arg(i + 1).arg(s.join(QLatin1String(" | ")))));
        gedruckt += s;
    }
    // Page by page, the printed lines must be exactly what the source gave, with none lost or
    // repeated at the breaks.
    QCOMPARE(gedruckt, Abschnittsquelle::Inhalt());
}

void TstSeitenlayout::seite_ohne_Raender()
{
    if (!Poppler_da())
        QSKIP("pdftotext (poppler-utils) fehlt");
    // 300 letters after the slash, with no place to break between words.
    const QString url = QStringLiteral("https://ohne-rand.example/") + QString(300, QLatin1Char('x'));
    auto quelle = Druckquelle_Ordner(QStringLiteral("/d/Links/"), QStringLiteral("/d/Links/"),
                                     {Eintrag(QStringLiteral("Titel"), url)}, Felder(QStringLiteral("1100")));
    const QString pdf = neue_Datei();
    // A4 with zero margins on all sides.
    const Druckergebnis e = Listing_als_PDF(pdf, A4(0), *quelle, Schrift(), Qt::black);
    QVERIFY2(e.ok, qPrintable(e.fehler));
    // Without margins of its own the page keeps 15 mm on every side.
    int woerter = 0;
    const QString draussen = Wort_im_Rand(pdf, QSizeF(210, 297), 15, woerter);
    QVERIFY2(draussen.isEmpty(), qPrintable(draussen));
    // At least five words must have been scanned, so the margin check looked at real text.
    QVERIFY(woerter >= 5);
    // With no separator in it the address breaks where the line is full.
    const QStringList zeilen = Zeilen(pdf);
    QCOMPARE(zeilen.mid(0, 2), (QStringList{"Ordner: Bookmarks", "Titel"}));
    QCOMPARE(zeilen.last(), QStringLiteral("Seite 1"));
    QVERIFY(zeilen.size() > 5);
    // The lines between the title and the footer, joined with nothing in between, must give the
    // whole address back.
    QCOMPARE(zeilen.mid(2, zeilen.size() - 3).join(QString()), url);
}

void TstSeitenlayout::PDF_nicht_schreibbar_data()
{
    QTest::addColumn<QString>("art");
    // The three ways the target path can fail: a missing folder, a file in a folder's place, a
    // folder without write access.
    QTest::newRow("Ordner fehlt") << "fehlt";
    QTest::newRow("Ordner ist eine Datei") << "Datei";
    QTest::newRow("Ordner ohne Schreibrecht") << "Recht";
}

void TstSeitenlayout::PDF_nicht_schreibbar()
{
    QFETCH(QString, art);
    // Each row gets its own fresh folder.
    const QString ordner = umgebung.neuer_Ordner(QStringLiteral("ziel%1").arg(++zaehler));
    QString ziel;
    if (art == QLatin1String("fehlt")) {
        // The parent folder of the target does not exist.
        ziel = ordner + QStringLiteral("/gibt es nicht/liste.pdf");
    } else if (art == QLatin1String("Datei")) {
        Testumgebung::datei_schreiben(ordner + QStringLiteral("/datei"), "x");
        // The target's parent path is a regular file, so no folder can be entered there.
        ziel = ordner + QStringLiteral("/datei/liste.pdf");
    } else {
        // Read and search rights are left, but no write right.
        QVERIFY(QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile probe(ordner + QStringLiteral("/probe"));
        // The probe detects a user who can write anyway. Permissions are restored before skipping,
        // so the folder can still be removed.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("Dieser Benutzer schreibt auch ohne Schreibrecht (root).");
        }
        ziel = ordner + QStringLiteral("/liste.pdf");
    }
    auto quelle = Druckquelle_Ordner(QStringLiteral("/d/Links/"), QStringLiteral("/d/Links/"),
                                     {Eintrag(QStringLiteral("A"), QStringLiteral("https://a/"))}, Felder(QStringLiteral("1100")));
    const Druckergebnis e = Listing_als_PDF(ziel, A4(), *quelle, Schrift(), Qt::black);
    QVERIFY(!e.ok);
    QVERIFY(!e.abgebrochen);
    QVERIFY2(e.fehler.startsWith(QLatin1String("Die PDF-Datei konnte nicht geschrieben werden: ")), qPrintable(e.fehler));
    // The prefix is 47 characters, so more than 50 means at least four characters of detail follow
    // it.
    QVERIFY(e.fehler.size() > 50);
    QVERIFY(!QFileInfo::exists(ziel));
    // Write access is restored here, and a failed check above would leave the folder read-only.
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No temporary file is left behind; in the "Datei" row only the blocking file remains.
    QCOMPARE(QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             art == QLatin1String("Datei") ? QStringList{"datei"} : QStringList{});
}

void TstSeitenlayout::abbrechen_laesst_alte_Datei()
{
    const QString ordner = umgebung.neuer_Ordner(QStringLiteral("abbruch"));
    const QString alt = ordner + QStringLiteral("/alt.pdf");
    // An existing file with known content, which must survive the cancelled run unchanged.
    const QByteArray vorher("%PDF-1.4 eine ältere Liste");
    Testumgebung::datei_schreiben(alt, vorher);
    const QString neu = ordner + QStringLiteral("/neu.pdf");

    // Once replacing an existing file and once writing a file that does not exist yet.
    for (const QString &ziel : {alt, neu}) {
        // 2000 one-line blocks fill far more than three pages of 105 × 148 mm.
        Endlosquelle quelle(2000);
        QList<double> stand;
        const Druckergebnis e = Listing_als_PDF(ziel, Seite(105, 148), quelle, Schrift(), Qt::black,
                                                [&stand](int seiten, double fortschritt) {
                                                    stand << fortschritt;
                                                    // Returns false once page 3 is reported, which
                                                    // cancels the run.
                                                    return seiten < 3;
                                                });
        QVERIFY(e.abgebrochen);
        QVERIFY(!e.ok);
        QCOMPARE(e.seiten, 3);
        QCOMPARE(stand.size(), 3);
        // Progress was reported three times, strictly rising and below 1, since most blocks were
        // never read.
        QVERIFY(stand.at(0) > 0 && stand.at(0) < stand.at(2) && stand.at(2) < 1);
    }
    // The old file is byte for byte as before, and neither neu.pdf nor a temporary file exists.
    QCOMPARE(Testumgebung::datei_lesen(alt), vorher);
    QCOMPARE(QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"alt.pdf"});
}

void TstSeitenlayout::abgeschnittene_Datei_wird_verworfen()
{
    const QString ordner = umgebung.neuer_Ordner(QStringLiteral("voll"));
    const QString ziel = ordner + QStringLiteral("/liste.pdf");
    const QByteArray vorher("%PDF-1.4 die Liste von gestern");
    Testumgebung::datei_schreiben(ziel, vorher);

    // A file may grow to 16 KiB only, as on a disk that fills up while the
    // listing is written: every write beyond fails, the painter still ends
    // without complaint.
    Endlosquelle quelle(3000);
    // Declared outside the block so the result outlives the size limit.
    Druckergebnis e;
    {
        // The limit holds only inside this block and is lifted again before the file is read back.
        Groessengrenze grenze(16 * 1024);
        e = Listing_als_PDF(ziel, A4(), quelle, Schrift(), Qt::black);
    }

    QVERIFY(!e.ok);
    QVERIFY(!e.abgebrochen);
    QVERIFY2(e.fehler.startsWith(QLatin1String("Die PDF-Datei konnte nicht geschrieben werden: ")), qPrintable(e.fehler));
    // The earlier file is kept rather than replaced by a truncated one.
    QCOMPARE(Testumgebung::datei_lesen(ziel), vorher);
    QCOMPARE(QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"liste.pdf"});
}

void TstSeitenlayout::vorschau_data()
{
    QTest::addColumn<QPageLayout>("seite");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<QSize>("erwartet");

    // A4 upright: the height limits; across: the width does.
    QTest::newRow("hochkant") << A4() << QSize(300, 300) << QSize(212, 300);
    QPageLayout quer = A4();
    quer.setOrientation(QPageLayout::Landscape);
    // The same page turned across: 300 wide and 212 high.
    QTest::newRow("quer") << quer << QSize(300, 300) << QSize(300, 212);
    // The width limits: 100 × 297 / 210 ≈ 141.4, which becomes 141.
    QTest::newRow("schmaler Platz") << A4() << QSize(100, 400) << QSize(100, 141);
}

void TstSeitenlayout::vorschau()
{
    QFETCH(QPageLayout, seite);
    QFETCH(QSize, groesse);
    QFETCH(QSize, erwartet);

    // Each call builds a fresh source, since drawing uses it up; faktor may be null.
    const auto bild = [&](double *faktor) {
        auto quelle = Druckquelle_alle(Sammlungsbau::daten(qkd), Felder(QStringLiteral("1111")));
        return Vorschau_zeichnen(seite, *quelle, Schrift(), Qt::darkBlue, groesse, faktor);
    };
    double faktor = 0;
    const QImage eins = bild(&faktor);
    QCOMPARE(eins.size(), erwartet);
    // The page's size in pixels at 1200 dpi; faktor scales that size down to the picture.
    const QSizeF seitePixel = seite.fullRectPixels(1200).size();
    QVERIFY(qAbs(faktor * seitePixel.width() - erwartet.width()) < 1.0);
    QVERIFY(qAbs(faktor * seitePixel.height() - erwartet.height()) < 1.0);
    // White paper with text on it, in the text's colour.
    QCOMPARE(eins.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(eins.pixelColor(eins.width() - 1, eins.height() - 1), QColor(Qt::white));
    int farbig = 0;
    for (int y = 0; y < eins.height(); ++y)
        for (int x = 0; x < eins.width(); ++x) {
            const QColor c = eins.pixelColor(x, y);
            // Dark blue and its anti-aliased edges keep blue above red, so these pixels are text,
            // not white paper.
            if (c != QColor(Qt::white) && c.blue() > c.red())
                ++farbig;
        }
    QVERIFY2(farbig > 50, qPrintable(QString::number(farbig)));
    // The same picture every time.
    QCOMPARE(bild(nullptr), eins);
}

void TstSeitenlayout::vorschau_liest_nur_die_erste_Seite()
{
    // The inner source would yield 100000 blocks; genommen shows how many the preview took.
    Zaehlquelle quelle(std::make_unique<Endlosquelle>(100000));
    const QImage bild = Vorschau_zeichnen(A4(), quelle, Schrift(), Qt::black, QSize(200, 300));
    QVERIFY(!bild.isNull());
    // One line a block: a page's worth and the one looked at beyond it.
    QVERIFY(quelle.genommen > 20);
    QVERIFY2(quelle.genommen < 100, qPrintable(QString::number(quelle.genommen)));
}

void TstSeitenlayout::vorschau_ist_die_erste_Seite()
{
    if (!Poppler_da())
        QSKIP("pdftotext (poppler-utils) fehlt");
    Linkliste_t liste;
    // 60 entries; addresses are padded with 0 to 120 letters (i % 7 × 20), so some of them wrap.
    for (int i = 0; i < 60; ++i)
        liste << Eintrag(QStringLiteral("Link Nummer %1 über Straßen").arg(i),
                         QStringLiteral("https://beispiel.example/%1/").arg(i) + QString(i % 7 * 20, QLatin1Char('x')));
    // A fresh source for each use, since printing and drawing each use one up.
    const auto quelle = [&liste]() {
        return Druckquelle_Ordner(QStringLiteral("/d/Links/"), QStringLiteral("/d/Links/"), liste,
                                  Felder(QStringLiteral("1101")));
    };
    const QPageLayout seite = Seite(148, 210, 12);
    const QString pdf = neue_Datei();
    // The listing must have more than one page, so the preview shows only part of it.
    QVERIFY(Listing_als_PDF(pdf, seite, *quelle(), Schrift(), Qt::black).seiten > 1);
    double faktor = 0;
    // 592 × 840 is four times 148 × 210, the page's own ratio.
    const QImage bild = Vorschau_zeichnen(seite, *quelle(), Schrift(), Qt::black, QSize(592, 840), &faktor);

    // The text lines of page 1 in the PDF, in points from the top.
    QString html = QString::fromUtf8(Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // Only the words of page 1, up to its closing tag.
    html = html.left(html.indexOf(QLatin1String("</page>")));
    const QRegularExpression wort(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\""));
    QList<QPair<double, double>> zeilen;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        const QPair<double, double> z(w.captured(1).toDouble(), w.captured(2).toDouble());
        // Each distinct top and bottom pair stands for one text line, since words on a line share
        // them.
        if (!zeilen.contains(z))
            zeilen << z;
    }
    QVERIFY(zeilen.size() > 20);

    // Preview pixels per point; a row of the picture with ink in it.
    const double proPunkt = faktor * 1200 / 72;
    const auto tinte = [&bild](int y) {
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) != QColor(Qt::white))
                return true;
        return false;
    };
    // Every line of page 1 shows in the preview, in its place ...
    for (const auto &z : std::as_const(zeilen)) {
        bool da = false;
        // Scans the rows from the line's top to its bottom and stops at the picture's end or at
        // the first ink.
        for (int y = int(z.first * proPunkt); y <= int(z.second * proPunkt) && y < bild.height() && !da; ++y)
            da = tinte(y);
        QVERIFY2(da, qPrintable(QStringLiteral("keine Zeile bei %1 pt").arg(z.first)));
    }
    // ... and the preview shows nothing else.
    for (int y = 0; y < bild.height(); ++y) {
        if (!tinte(y))
            continue;
        bool inZeile = false;
        for (const auto &z : std::as_const(zeilen))
            inZeile = inZeile || (y >= z.first * proPunkt - 2 && y <= z.second * proPunkt + 2);
        QVERIFY2(inZeile, qPrintable(QStringLiteral("Tinte in Bildzeile %1").arg(y)));
    }
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstSeitenlayout)
#include "tst_seitenlayout.moc"
