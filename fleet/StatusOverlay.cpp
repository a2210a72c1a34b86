/*
 * Draws a device's probe state as a coloured dot over its icon. Each state has one fixed colour,
 * with grey for Unknown and any value not listed. The base icon is painted into a transparent
 * 32-pixel square, and the dot goes in its lower right corner with a white outline.
 */
#include "fleet/StatusOverlay.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kIconSize = 32;
constexpr int kDotSize = 12;

} // namespace

QColor StatusOverlay::color(DeviceStatus::State state)
{
    switch (state) {
    case DeviceStatus::State::Online:
        return QColor(0x2e, 0xb8, 0x4b);
    case DeviceStatus::State::Offline:
        return QColor(0xd9, 0x30, 0x25);
    case DeviceStatus::State::Other:
        return QColor(0xe6, 0x8a, 0x00);
    case DeviceStatus::State::Unknown:
        break;
    }
    return QColor(0x9a, 0x9a, 0x9a);
}

QIcon StatusOverlay::icon(const QIcon &base, DeviceStatus::State state)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    base.paint(&painter, pixmap.rect());
    // The dot is 11 by 11 at (20,20), one pixel smaller than kDotSize, which keeps it and its
    // 1.5-pixel outline inside the pixmap.
    const QRect dot(kIconSize - kDotSize, kIconSize - kDotSize, kDotSize - 1, kDotSize - 1);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(color(state));
    painter.drawEllipse(dot);
    painter.end();
    return QIcon(pixmap);
}
