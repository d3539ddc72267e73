/*
 * Builds a context's list row from the context's name and icon index. It also lets any list item
 * be recognised as such a row by its item type.
 */
#include "settings/ContextRowItem.h"

#include "icons/IconImages.h"

namespace {

// Tells the rows apart from any other item in a list.
constexpr int ContextRowType = QListWidgetItem::UserType + 1;

} // namespace

TContextRowItem::TContextRowItem(TKavContext& context, const TIconImages& icons)
    : QListWidgetItem(nullptr, ContextRowType), context_(context), icons_(icons)
{
    SetCaption(context.Name());
    SetImageIndex(context.IconIndex());
}

void TContextRowItem::SetCaption(const QString& caption)
{
    setText(caption);
}

void TContextRowItem::SetImageIndex(int index)
{
    // The icon comes from the shared pictures at the index the context gives.
    setIcon(icons_.Icon(index));
}

TContextRowItem* TContextRowItem::Of(QListWidgetItem* item)
{
    // The type is checked before the cast, so a null item or any other kind of item gives null.
    return item && item->type() == ContextRowType ? static_cast<TContextRowItem*>(item) : nullptr;
}
