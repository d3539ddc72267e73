#include "views/Icons.h"

#include <array>

namespace {
// The context kinds are listed by context type; their pictures stand in another order.
constexpr std::array<int, 16> imageOfKind = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 14, 16, 12};
} // namespace

int TIconProvider::IconIndex(TIconKind kind)
{
    return imageOfKind.at(static_cast<std::size_t>(kind));
}

QString TIconProvider::IconMarkup(TIconKind kind)
{
    // Written once for each kind: a refresh asks for one in most rows of every view.
    static const std::array<QString, imageOfKind.size()> markups = [] {
        std::array<QString, imageOfKind.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = u"<img src=\"idx:" + QString::number(imageOfKind[i]) + u"\">";
        return all;
    }();
    return markups.at(static_cast<std::size_t>(kind));
}
