#pragma once
#include "mainwindow/Ordnerladen.h"

#include <QPainter>
#include <QStyledItemDelegate>

// Draws the tree's rows, with the hot tracking of the collection file: the
// folder under the mouse is underlined in the link colour.
class Baumdelegat : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool heisseVerfolgung = false;
    // Key of the folder a drag would drop into: drawn framed, so that the
    // selection (and with it the list) stays where it is during a drag.
    QString zielSchluessel;

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        if (zielSchluessel.isEmpty()
            || index.data(Knotenrolle::Schluessel).toString() != zielSchluessel)
            return;
        p->save();
        QColor farbe = option.palette.color(QPalette::Highlight);
        farbe.setAlpha(60);
        p->fillRect(option.rect, farbe);
        farbe.setAlpha(255);
        p->setPen(QPen(farbe, 2));
        p->drawRect(option.rect.adjusted(1, 1, -1, -1));
        p->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (heisseVerfolgung && (option->state & QStyle::State_MouseOver)) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
        }
        // Hover shading is the hot tracking's job; without it rows stay calm.
        if (!heisseVerfolgung)
            option->state &= ~QStyle::State_MouseOver;
    }
};
