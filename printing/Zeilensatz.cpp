#include "printing/Zeilensatz.h"

#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Mindestrand_mm = 15.0;

// Room left by the per-character sum for kerning and shaping: a line whose
// sum stays below this share of the width fits without being measured.
constexpr qreal Sicher = 0.97;

QFont in_Punkten(QFont f)
{
    // A font given in pixels would shrink to nothing at a printer's
    // resolution; on screen a point is 96/72 pixels.
    if (f.pointSizeF() <= 0 && f.pixelSize() > 0)
        f.setPointSizeF(f.pixelSize() * 72.0 / 96.0);
    return f;
}

QFont fett(QFont f)
{
    f.setBold(true);
    return f;
}

// Qt draws a font with any letter spacing without ligatures: an address
// then copies out of the PDF as typed ("config", not "con\uFB01g"). The
// spacing is the smallest step Qt keeps (1/64 pixel), too small to see.
QFont ohne_Ligaturen(QFont f)
{
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}

bool leer(const QString &z) { return z.isEmpty(); }

}  // namespace

QRectF Textbereich(const QPageLayout &seite, int dpiX, int dpiY)
{
    const QRect innen = seite.paintRectPixels(std::max(dpiX, 1));
    const QMarginsF m = seite.margins(QPageLayout::Millimeter);
    const qreal rx = Mindestrand_mm / 25.4 * dpiX;
    const qreal ry = Mindestrand_mm / 25.4 * dpiY;
    // paintRectPixels() takes one resolution; scale the height for the other.
    const qreal hoehe = innen.height() * qreal(dpiY) / std::max(dpiX, 1);
    const qreal links = m.left() > 0 ? 0 : rx;
    const qreal oben = m.top() > 0 ? 0 : ry;
    const qreal rechts = m.right() > 0 ? 0 : rx;
    const qreal unten = m.bottom() > 0 ? 0 : ry;
    return QRectF(links, oben, std::max<qreal>(1, innen.width() - links - rechts),
                  std::max<qreal>(1, hoehe - oben - unten));
}

Zeilensatz::Zeilensatz(Druckquelle &quelle, const QFont &schrift, const QColor &farbe,
                       const QPaintDevice &massgeraet, const QRectF &bereich)
    : m_quelle(quelle), m_normal(in_Punkten(schrift)), m_fett(fett(m_normal)),
      m_adresse(ohne_Ligaturen(m_normal)), m_farbe(farbe.isValid() ? farbe : QColor(Qt::black)),
      m_massNormal(m_normal, &massgeraet), m_massFett(m_fett, &massgeraet),
      m_massAdresse(m_adresse, &massgeraet), m_bereich(bereich)
{
    m_zeilenhoehe = std::max({m_massNormal.lineSpacing(), m_massFett.lineSpacing(), qreal(1)});
    m_oberlaenge = std::max(m_massNormal.ascent(), m_massFett.ascent());
    // One line and a gap at the foot belong to the page number.
    m_kapazitaet = std::max(1, int(std::floor(m_bereich.height() / m_zeilenhoehe)) - 2);
    for (std::vector<float> &b : m_breite)
        b.assign(0x10000, -1.0f);
}

const QFontMetricsF &Zeilensatz::Mass(Schnitt schnitt) const
{
    return schnitt == Fett ? m_massFett : schnitt == Adresse ? m_massAdresse : m_massNormal;
}

qreal Zeilensatz::Zeichenbreite(QChar c, Schnitt schnitt)
{
    // A half of a pair has no advance of its own; the measuring after the
    // sum takes care of such lines.
    if (c.isSurrogate())
        return 0;
    float &b = m_breite[schnitt][c.unicode()];
    if (b < 0)
        b = float(Mass(schnitt).horizontalAdvance(c));
    return b;
}

qreal Zeilensatz::geschaetzt(QStringView text, Schnitt schnitt, qreal grenze, bool &sicher)
{
    qreal summe = 0;
    sicher = true;
    for (const QChar c : text) {
        if (c.isSurrogate())
            sicher = false;
        summe += Zeichenbreite(c, schnitt);
        if (summe > grenze)
            break;
    }
    return summe;
}

QStringList Zeilensatz::umbrochen(const QString &text, bool fett)
{
    return umbrechen(text, fett ? Fett : Normal);
}

QStringList Zeilensatz::umbrechen(const QString &text, Schnitt schnitt)
{
    const QFontMetricsF &mass = Mass(schnitt);
    const qreal breite = m_bereich.width();
    QStringList aus;
    QStringView rest(text);
    if (rest.isEmpty()) {
        aus << QString();
        return aus;
    }
    while (!rest.isEmpty()) {
        bool sicher = true;
        if (geschaetzt(rest, schnitt, breite, sicher) <= breite * Sicher && sicher) {
            aus << rest.toString();
            break;
        }
        if (mass.horizontalAdvance(rest.toString()) <= breite) {
            aus << rest.toString();
            break;
        }
        // The longest start that fits: the sum of the characters first,
        // then measured, since kerning and shaping move it a little.
        qsizetype n = 0;
        qreal summe = 0;
        while (n < rest.size()) {
            const qreal b = Zeichenbreite(rest.at(n), schnitt);
            if (summe + b > breite)
                break;
            summe += b;
            ++n;
        }
        n = std::max<qsizetype>(n, 1);
        while (n > 1 && mass.horizontalAdvance(rest.left(n).toString()) > breite)
            --n;
        while (n < rest.size() && mass.horizontalAdvance(rest.left(n + 1).toString()) <= breite)
            ++n;
        if (n < rest.size() && n > 1 && rest.at(n - 1).isHighSurrogate())
            --n;
        qsizetype schnitt = n;
        qsizetype weiter = n;
        // Prose breaks at its last blank that fits; a text without one (an
        // address) where the line is full.
        // Blanks the text begins with are no place to break.
        qsizetype anfang = 0;
        while (anfang < n && rest.at(anfang) == QLatin1Char(' '))
            ++anfang;
        for (qsizetype k = std::min(n, rest.size() - 1); k > anfang; --k) {
            if (rest.at(k) == QLatin1Char(' ')) {
                schnitt = k;
                weiter = k + 1;
                break;
            }
        }
        // An address or a folder path reads better broken after one of its
        // separators, as long as that does not leave much of the line empty.
        if (schnitt == n && n < rest.size()) {
            for (qsizetype k = n - 1; k >= n * 3 / 4 && k > 0; --k) {
                if (QStringView(u"/\\?&=#-_.").contains(rest.at(k - 1))) {
                    schnitt = weiter = k;
                    break;
                }
            }
        }
        QStringView zeile = rest.left(schnitt);
        while (!zeile.isEmpty() && zeile.back() == QLatin1Char(' '))
            zeile.chop(1);
        aus << zeile.toString();
        rest = rest.mid(weiter);
        while (!rest.isEmpty() && rest.front() == QLatin1Char(' '))
            rest = rest.mid(1);
    }
    return aus;
}

bool Zeilensatz::holen(std::optional<Satzblock> &ziel)
{
    if (m_voraus) {
        ziel = std::move(m_voraus);
        m_voraus.reset();
        return true;
    }
    if (m_quelleLeer)
        return false;
    Druckblock b;
    if (!m_quelle.naechster(b)) {
        m_quelleLeer = true;
        return false;
    }
    Satzblock s;
    s.ueberschrift = b.ueberschrift;
    for (qsizetype i = 0; i < b.zeilen.size(); ++i) {
        const bool adresse = !b.ueberschrift && i == b.adresszeile;
        if (adresse)
            s.adresse_von = s.zeilen.size();
        s.zeilen += umbrechen(b.zeilen.at(i), b.ueberschrift ? Fett : adresse ? Adresse : Normal);
        if (adresse)
            s.adresse_bis = s.zeilen.size();
    }
    ziel = std::move(s);
    return true;
}

const Zeilensatz::Satzblock *Zeilensatz::voraus()
{
    if (!m_voraus)
        holen(m_voraus);
    return m_voraus ? &*m_voraus : nullptr;
}

// How many lines from `ab` on must stand on this page: the block up to its
// last printed line where it fits on a page, else its first printed line.
int Zeilensatz::Bedarf(const Satzblock &b, qsizetype ab) const
{
    qsizetype letzte = b.zeilen.size() - 1;
    while (letzte >= ab && leer(b.zeilen.at(letzte)))
        --letzte;
    if (letzte < ab)
        return 0;
    const qsizetype n = letzte - ab + 1;
    return n <= m_kapazitaet ? int(n) : Erste_Zeile(b, ab);
}

int Zeilensatz::Erste_Zeile(const Satzblock &b, qsizetype ab) const
{
    qsizetype erste = ab;
    while (erste < b.zeilen.size() && leer(b.zeilen.at(erste)))
        ++erste;
    return erste < b.zeilen.size() ? int(erste - ab + 1) : 0;
}

void Zeilensatz::Leerzeilen_ueberspringen(Satzblock &b) const
{
    while (b.pos < b.zeilen.size() && leer(b.zeilen.at(b.pos)))
        ++b.pos;
}

void Zeilensatz::Seite_zeichnen(QPainter &p, int nummer)
{
    p.setPen(m_farbe);
    p.setFont(m_normal);
    Schnitt gesetzt = Normal;
    int zeilen = 0;
    for (;;) {
        if (!m_aktuell && !holen(m_aktuell))
            break;
        Satzblock &b = *m_aktuell;
        // Empty lines at the head of a page only push the page down.
        if (zeilen == 0)
            Leerzeilen_ueberspringen(b);
        if (b.pos >= b.zeilen.size()) {
            m_aktuell.reset();
            continue;
        }
        if (!b.begonnen) {
            int bedarf = Bedarf(b, b.pos);
            bool anschliessen = false;
            if (b.ueberschrift) {
                // A heading goes with what follows it: the next link whole
                // where both fit on a page, else at least its first line,
                // the rest of it going on over the page.
                if (const Satzblock *danach = voraus()) {
                    const qsizetype kopf = b.zeilen.size() - b.pos;
                    const qsizetype ganz = kopf + Bedarf(*danach, 0);
                    const qsizetype erste = kopf + Erste_Zeile(*danach, 0);
                    if (ganz <= m_kapazitaet) {
                        bedarf = int(ganz);
                    } else if (erste <= m_kapazitaet) {
                        bedarf = int(erste);
                        anschliessen = true;
                    }
                }
            } else if (m_anschliessen) {
                bedarf = 0;
            }
            if (zeilen > 0 && zeilen + bedarf > m_kapazitaet)
                break;
            b.begonnen = true;
            m_anschliessen = anschliessen;
        }
        while (b.pos < b.zeilen.size() && zeilen < m_kapazitaet) {
            const Schnitt schnitt = b.schnitt(b.pos);
            const QString &z = b.zeilen.at(b.pos++);
            if (!z.isEmpty() && schnitt != gesetzt) {
                p.setFont(schnitt == Fett ? m_fett : schnitt == Adresse ? m_adresse : m_normal);
                gesetzt = schnitt;
            }
            if (!z.isEmpty())
                p.drawText(QPointF(m_bereich.left(), m_bereich.top() + zeilen * m_zeilenhoehe + m_oberlaenge), z);
            ++zeilen;
        }
        if (b.pos < b.zeilen.size()) {
            // Empty lines left at the foot of a page are not carried over.
            if (std::all_of(b.zeilen.cbegin() + b.pos, b.zeilen.cend(), leer))
                m_aktuell.reset();
            break;
        }
        m_aktuell.reset();
    }
    if (gesetzt != Normal)
        p.setFont(m_normal);
    const QString fuss = QStringLiteral("Seite ") + QString::number(nummer);
    const qreal x = m_bereich.left() + (m_bereich.width() - m_massNormal.horizontalAdvance(fuss)) / 2;
    p.drawText(QPointF(x, m_bereich.bottom() - m_massNormal.descent()), fuss);
}

bool Zeilensatz::weitere_Seite()
{
    for (;;) {
        if (!m_aktuell && !holen(m_aktuell))
            return false;
        Satzblock &b = *m_aktuell;
        if (!b.begonnen)
            Leerzeilen_ueberspringen(b);
        else if (std::all_of(b.zeilen.cbegin() + b.pos, b.zeilen.cend(), leer))
            b.pos = b.zeilen.size();
        if (b.pos < b.zeilen.size())
            return true;
        m_aktuell.reset();
    }
}
