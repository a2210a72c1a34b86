#include "files/DetailsRowDelegate.h"

#include <QApplication>

QSize DetailsRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // What the base class measures once the size-hint role is left aside.
    QStyleOptionViewItem measured = option;
    initStyleOption(&measured, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &measured, QSize(), widget);
}
