#pragma once

#include "model/Contexts.h"

#include <QListWidgetItem>

class TIconImages;

// A context's row in one of the settings dialog's lists: the name as plain text, so that a
// name full of markup shows as typed, and the icon of the context's type. The list owns the
// row; the row names the context it stands for.
class TContextRowItem final : public QListWidgetItem, public IContextRow {
public:
    TContextRowItem(TKavContext& context, const TIconImages& icons);

    TKavContext& Context() const { return context_; }

    void SetCaption(const QString& caption) override;
    void SetImageIndex(int index) override;

    // The row of a list's item, or none for an item that is not one.
    static TContextRowItem* Of(QListWidgetItem* item);

private:
    TKavContext& context_;
    const TIconImages& icons_;
};
