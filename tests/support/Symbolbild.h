#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// The bytes of a 16 x 16 PNG of one colour: an icon file for the icon
// folder whose pixels tell which icon is shown.
inline QByteArray Symbolbild(const QColor &farbe)
{
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}
