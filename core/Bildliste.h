#pragma once
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringView>

// Icon keys in upper case, and names compared as keys. Each character maps
// to exactly one of its own (simple case mapping: "ß" stays, "ı" becomes
// "I"), so a key is as long as the name it was made from and a file on disk
// is found by mapping its name the same way. The full mapping of
// QString::toUpper/toLower would turn "ß" into "SS" or "İ" into "i" plus a
// dot, and no file would match its own key any more.
QString Symbolschluessel_gross(QStringView text);
// True when two names (or keys) stand for the same icon: equal in that upper
// case, or equal by Qt's own one-to-one case folding ("ẞ" and "ß").
bool Symbolnamen_gleich(QStringView a, QStringView b);

// The image list of every folder and link icon, keyed by icon key. Indexes
// start at 1; images 1 to 3 are the built-in "F_CLOSE", "F_OPEN", "LINK".
// Keys are stored and looked up as Symbolschluessel_gross makes them.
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
