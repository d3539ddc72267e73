/*
 * Renders the bundled SVG icons and artwork from resources into images at a requested scale.
 * Pixmap caches each rendering by icon index and device pixel ratio; IconBitmap renders a fresh
 * image every time, and Icon hands the resource path to QIcon. An index outside the list gives a
 * null pixmap, image or icon.
 */
#include "icons/IconImages.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <cmath>

namespace {

// The files of the icon list, in image-index order.
constexpr std::array<QStringView, IconImageCount> iconFiles = {
    u"task", u"project",  u"goal", u"area",  u"idea",  u"notdone",  u"done",   u"notes", u"repeats",
    u"info", u"taskpage", u"pen",  u"blank", u"place", u"computer", u"person", u"phone"};

QString IconPath(int index)
{
    return u":/icons/" + iconFiles.at(std::size_t(index)) + u".svg";
}

bool IsIconIndex(int index)
{
    return index >= 0 && index < IconImageCount;
}

} // namespace

QPixmap TIconImages::Pixmap(int index, qreal devicePixelRatio) const
{
    if (!IsIconIndex(index))
        return {};
    // The index goes in the high 32 bits and the ratio times 1000, rounded, in the low bits: icon
    // 3 at ratio 1.5 gives (3 << 32) | 1500.
    const quint64 key = quint64(index) << 32 | quint32(std::lround(devicePixelRatio * 1000));
    auto cached = pixmaps_.constFind(key);
    if (cached == pixmaps_.constEnd()) {
        cached = pixmaps_.insert(
            key,
            QPixmap::fromImage(Render(IconPath(index), {IconSize, IconSize}, devicePixelRatio)));
    }
    return *cached;
}

QIcon TIconImages::Icon(int index) const
{
    return IsIconIndex(index) ? QIcon(IconPath(index)) : QIcon();
}

QImage TIconImages::IconBitmap(int index, qreal scale) const
{
    if (!IsIconIndex(index))
        return {};
    return Render(IconPath(index), {IconSize, IconSize}, scale);
}

QIcon TIconImages::ProgramIcon()
{
    return QIcon(u":/art/tavolin.svg"_qs);
}

QPixmap TIconImages::SplashPicture(qreal devicePixelRatio)
{
    return QPixmap::fromImage(Render(u":/art/splash.svg"_qs, SplashSize, devicePixelRatio));
}

QImage TIconImages::Render(const QString& path, QSize logicalSize, qreal devicePixelRatio)
{
    // The pixel size is the logical size times the ratio. The image is filled with transparency
    // because a new QImage is not cleared and the SVG may not cover every pixel.
    QImage image(logicalSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    // The painter works in logical units once the image has a device pixel ratio, so the logical
    // rectangle covers the whole image.
    renderer.render(&painter, QRectF(QPointF(0, 0), logicalSize));
    return image;
}
