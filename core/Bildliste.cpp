#include "core/Bildliste.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <functional>

QString Symbolschluessel_gross(QStringView text)
{
    QString gross;
    gross.reserve(text.size());
    for (qsizetype i = 0, n = text.size(); i < n;) {
        const bool paar = text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate();
        const qsizetype laenge = paar ? 2 : 1;
        const char32_t zeichen = paar ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                      : char32_t(text[i].unicode());
        const char32_t g = QChar::toUpper(zeichen);
        // A character whose capital would take another number of UTF-16
        // units stays as it is: the key must be as long as the name.
        if (g != zeichen && (QChar::requiresSurrogates(g) ? 2 : 1) == laenge) {
            if (paar) {
                gross.append(QChar(QChar::highSurrogate(g)));
                gross.append(QChar(QChar::lowSurrogate(g)));
            } else {
                gross.append(QChar(static_cast<char16_t>(g)));
            }
        } else {
            gross.append(text.mid(i, laenge));
        }
        i += laenge;
    }
    return gross;
}

bool Symbolnamen_gleich(QStringView a, QStringView b)
{
    // Qt's comparison without regard to case folds one character to one as
    // well; it also finds what upper case leaves apart ("ẞ" and "ß").
    return a.size() == b.size()
           && (a.compare(b, Qt::CaseInsensitive) == 0
               || Symbolschluessel_gross(a) == Symbolschluessel_gross(b));
}

int Bildliste::hinzufuegen(const QString &schluessel, const QIcon &bild)
{
    const QString k = Symbolschluessel_gross(schluessel);
    ++m_version;
    if (!k.isEmpty()) {
        const auto it = m_index.constFind(k);
        if (it != m_index.constEnd()) {
            m_bilder[it.value() - 1] = bild;
            return it.value();
        }
    }
    m_bilder.append(bild);
    m_schluessel.append(k);
    const int index = static_cast<int>(m_bilder.size());
    // An image without a key can be shown by its index but never found.
    if (!k.isEmpty())
        m_index.insert(k, index);
    return index;
}

int Bildliste::index(const QString &schluessel) const
{
    if (schluessel.isEmpty())
        return -1;
    return m_index.value(Symbolschluessel_gross(schluessel), -1);
}

QString Bildliste::schluessel(int index) const
{
    if (index < 1 || index > m_schluessel.size())
        return QString();
    return m_schluessel.at(index - 1);
}

QIcon Bildliste::bild(int index) const
{
    if (index < 1 || index > m_bilder.size())
        return QIcon();
    return m_bilder.at(index - 1);
}

void Bildliste::leeren()
{
    m_bilder.clear();
    m_schluessel.clear();
    m_index.clear();
    ++m_version;
}

namespace Standardbilder {

namespace {

// Every picture is drawn on a 16 by 16 grid; the 32 pixel image for high
// resolution screens is the same drawing at twice the scale, so both sizes
// stay alike. Coordinates on half pixels keep one-pixel lines sharp.
QIcon Symbol_aus(const std::function<void(QPainter &)> &zeichnen)
{
    QIcon icon;
    for (const int groesse : {16, 32}) {
        QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        {
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.scale(groesse / 16.0, groesse / 16.0);
            zeichnen(p);
        }
        icon.addPixmap(QPixmap::fromImage(bild));
    }
    return icon;
}

const QColor Ordner_Rand(0x9a, 0x6a, 0x10);

QPainterPath Ordner_Rueckseite()
{
    // Back wall of the folder with the tab on the left.
    QPainterPath pfad;
    pfad.moveTo(1.5, 13.5);
    pfad.lineTo(1.5, 3.5);
    pfad.quadTo(1.5, 2.5, 2.5, 2.5);
    pfad.lineTo(5.5, 2.5);
    pfad.lineTo(7.0, 4.5);
    pfad.lineTo(13.5, 4.5);
    pfad.quadTo(14.5, 4.5, 14.5, 5.5);
    pfad.lineTo(14.5, 13.5);
    pfad.closeSubpath();
    return pfad;
}

void Ordner_zeichnen(QPainter &p, bool offen)
{
    QPen rand(Ordner_Rand, 1.0);
    rand.setJoinStyle(Qt::RoundJoin);

    QLinearGradient hinten(0, 2.5, 0, 13.5);
    hinten.setColorAt(0.0, QColor(0xf0, 0xc4, 0x5a));
    hinten.setColorAt(1.0, QColor(0xd8, 0x98, 0x1e));
    p.setPen(rand);
    p.setBrush(hinten);
    p.drawPath(Ordner_Rueckseite());

    if (offen) {
        // A sheet of paper in the opened folder.
        p.setPen(QPen(QColor(0x9c, 0x9c, 0x9c), 0.8));
        p.setBrush(QColor(0xfd, 0xfd, 0xfa));
        p.drawRect(QRectF(3.5, 5.5, 9.0, 5.0));
        p.setPen(QPen(QColor(0xc4, 0xc4, 0xc4), 0.8));
        p.drawLine(QPointF(5.0, 7.5), QPointF(11.0, 7.5));

        // The front flap falls open to the bottom right.
        QPainterPath klappe;
        klappe.moveTo(4.5, 7.5);
        klappe.lineTo(15.5, 7.5);
        klappe.lineTo(13.0, 13.5);
        klappe.lineTo(1.5, 13.5);
        klappe.closeSubpath();
        QLinearGradient vorn(0, 7.5, 0, 13.5);
        vorn.setColorAt(0.0, QColor(0xff, 0xec, 0xa6));
        vorn.setColorAt(1.0, QColor(0xf4, 0xbf, 0x3c));
        p.setPen(rand);
        p.setBrush(vorn);
        p.drawPath(klappe);
        p.setPen(QPen(QColor(255, 250, 225, 200), 0.8));
        p.drawLine(QPointF(5.3, 8.6), QPointF(14.0, 8.6));
    } else {
        QLinearGradient vorn(0, 6.5, 0, 13.5);
        vorn.setColorAt(0.0, QColor(0xff, 0xe6, 0x8e));
        vorn.setColorAt(1.0, QColor(0xf2, 0xb8, 0x34));
        p.setPen(rand);
        p.setBrush(vorn);
        p.drawRoundedRect(QRectF(1.5, 6.0, 13.0, 7.5), 0.8, 0.8);
        p.setPen(QPen(QColor(255, 250, 225, 210), 0.8));
        p.drawLine(QPointF(2.6, 7.2), QPointF(13.4, 7.2));
    }
}

void Globus_zeichnen(QPainter &p)
{
    const QPointF mitte(8.0, 8.0);
    const qreal r = 6.5;

    QRadialGradient meer(QPointF(6.0, 5.5), 8.5);
    meer.setColorAt(0.0, QColor(0xd6, 0xec, 0xff));
    meer.setColorAt(0.45, QColor(0x5a, 0x9e, 0xe6));
    meer.setColorAt(1.0, QColor(0x1c, 0x56, 0xa8));
    p.setPen(Qt::NoPen);
    p.setBrush(meer);
    p.drawEllipse(mitte, r, r);

    // The grid of meridians and parallels, kept inside the globe.
    QPainterPath kugel;
    kugel.addEllipse(mitte, r, r);
    p.save();
    p.setClipPath(kugel);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.75));
    p.drawEllipse(mitte, 2.9, r);
    p.drawLine(QPointF(8.0, 1.5), QPointF(8.0, 14.5));
    p.drawLine(QPointF(1.5, 8.0), QPointF(14.5, 8.0));
    p.drawLine(QPointF(2.6, 4.8), QPointF(13.4, 4.8));
    p.drawLine(QPointF(2.6, 11.2), QPointF(13.4, 11.2));
    p.restore();

    p.setPen(QPen(QColor(0x15, 0x45, 0x86), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mitte, r, r);

    // A soft highlight at the upper left.
    QRadialGradient glanz(QPointF(5.6, 5.0), 2.6);
    glanz.setColorAt(0.0, QColor(255, 255, 255, 150));
    glanz.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glanz);
    p.drawEllipse(QPointF(5.6, 5.0), 2.6, 2.6);
}

}  // namespace

QIcon Ordner_zu()
{
    return Symbol_aus([](QPainter &p) { Ordner_zeichnen(p, false); });
}

QIcon Ordner_offen()
{
    return Symbol_aus([](QPainter &p) { Ordner_zeichnen(p, true); });
}

QIcon Link()
{
    return Symbol_aus(Globus_zeichnen);
}

}  // namespace Standardbilder
