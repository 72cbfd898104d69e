#pragma once
#include "core/Druckliste.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

class QPageLayout;
class QPaintDevice;
class QPainter;

// The text area of a page in a painter's coordinates (a printer's painter
// has its origin at the corner of the margins), in device pixels at the
// given resolution: the page's margins, and 15 mm on a side that has none.
QRectF Textbereich(const QPageLayout &seite, int dpiX, int dpiY);

// Sets the listing's blocks into lines and pages, one page per call. The
// fonts are measured on `massgeraet`, so the layout is the same wherever it
// is drawn at that resolution (a PDF, a printer, the preview picture).
class Zeilensatz
{
public:
    Zeilensatz(Druckquelle &quelle, const QFont &schrift, const QColor &farbe,
               const QPaintDevice &massgeraet, const QRectF &bereich);

    // Draws the next page and its number at the foot.
    void Seite_zeichnen(QPainter &p, int nummer);
    // True while something is left to print.
    bool weitere_Seite();
    // The lines a text takes at the area's width: at a blank where there is
    // one, anywhere else (an address has no blank); an empty text is one
    // empty line.
    QStringList umbrochen(const QString &text, bool fett);

private:
    // The cut of the font a line is set in: headings bold, addresses
    // without ligatures (so that an address copied from the PDF works).
    enum Schnitt { Normal = 0, Fett = 1, Adresse = 2 };

    struct Satzblock
    {
        bool ueberschrift = false;
        QStringList zeilen;  // already wrapped
        qsizetype pos = 0;   // next line to print
        bool begonnen = false;
        qsizetype adresse_von = -1;  // the wrapped lines of the address
        qsizetype adresse_bis = -1;
        Schnitt schnitt(qsizetype zeile) const
        {
            return ueberschrift ? Fett : zeile >= adresse_von && zeile < adresse_bis ? Adresse : Normal;
        }
    };
    QStringList umbrechen(const QString &text, Schnitt schnitt);

    bool holen(std::optional<Satzblock> &ziel);
    const Satzblock *voraus();
    int Bedarf(const Satzblock &b, qsizetype ab) const;
    int Erste_Zeile(const Satzblock &b, qsizetype ab) const;
    void Leerzeilen_ueberspringen(Satzblock &b) const;
    qreal Zeichenbreite(QChar c, Schnitt schnitt);
    qreal geschaetzt(QStringView text, Schnitt schnitt, qreal grenze, bool &sicher);
    const QFontMetricsF &Mass(Schnitt schnitt) const;

    Druckquelle &m_quelle;
    QFont m_normal;
    QFont m_fett;
    QFont m_adresse;
    QColor m_farbe;
    QFontMetricsF m_massNormal;
    QFontMetricsF m_massFett;
    QFontMetricsF m_massAdresse;
    QRectF m_bereich;
    qreal m_zeilenhoehe = 1;
    qreal m_oberlaenge = 0;
    int m_kapazitaet = 1;
    // Advance of every character met so far, per font: summing these tells
    // almost every line that fits without shaping it.
    std::vector<float> m_breite[3];
    std::optional<Satzblock> m_aktuell;
    std::optional<Satzblock> m_voraus;
    bool m_quelleLeer = false;
    // The block after a heading starts on the heading's page even where it
    // must then go on over the next.
    bool m_anschliessen = false;
};
