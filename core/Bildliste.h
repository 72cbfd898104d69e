#pragma once
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

// The image list of every folder and link icon, keyed by icon key. Indexes
// start at 1; images 1 to 3 are the built-in "F_CLOSE", "F_OPEN", "LINK".
// Keys are stored in upper case and looked up in upper case.
class Bildliste
{
public:
    // Adds an image; returns its index. An existing key is replaced in place
    // and keeps its index.
    int hinzufuegen(const QString &schluessel, const QIcon &bild);
    // Index of the image with that key (any case), or -1.
    int index(const QString &schluessel) const;
    QString schluessel(int index) const;  // "" when out of range
    QIcon bild(int index) const;          // null when out of range
    int anzahl() const { return static_cast<int>(m_bilder.size()); }
    void leeren();
    // Bumped on every change, so views know to repaint.
    quint64 version() const { return m_version; }

private:
    QList<QIcon> m_bilder;
    QStringList m_schluessel;
    QHash<QString, int> m_index;
    quint64 m_version = 0;
};

// The three built-in pictures, drawn by the program itself.
namespace Standardbilder {
QIcon Ordner_zu();
QIcon Ordner_offen();
QIcon Link();
}
