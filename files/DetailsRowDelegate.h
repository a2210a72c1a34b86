#pragma once

#include <QStyledItemDelegate>

// Draws the details view's rows at the height of one line of text: the rows carry the icon
// view's 80 x 64 size hint, which would make every details row that tall.
class DetailsRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
