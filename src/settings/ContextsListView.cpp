/*
 * Fills the contexts list through RefillList and links each context to its row. The links are
 * undone before every refill and again on destruction.
 */
#include "settings/ContextsListView.h"

#include "app/AppCore.h"
#include "model/Contexts.h"
#include "settings/ContextRowItem.h"
#include "settings/ListRefill.h"

#include <QListWidget>

TContextListView::TContextListView(QListWidget& list, const TIconImages& icons)
    : list_(list), icons_(icons)
{}

TContextListView::~TContextListView()
{
    ForgetRows();
}

void TContextListView::Fill()
{
    // The refill's clear deletes the old rows, so every context drops its row first and none keeps
    // pointing at a deleted item.
    ForgetRows();
    RefillList(list_, busy_, [this] {
        const TContexts& contexts = *Core().Contexts();
        for (int i = 0; i < contexts.Count(); ++i) {
            TKavContext& context = *contexts.Get(i);
            if (context.ContextType() == TContextType::Anywhere)
                continue;
            auto* row = new TContextRowItem(context, icons_);
            list_.addItem(row);
            context.SetContextsRow(row);
        }
    });
}

TKavContext* TContextListView::ContextAt(int row) const
{
    // For a row out of range, such as -1, list_.item gives null, and Of passes the null on.
    const TContextRowItem* item = TContextRowItem::Of(list_.item(row));
    return item ? &item->Context() : nullptr;
}

void TContextListView::ForgetRows()
{
    const TContexts& contexts = *Core().Contexts();
    for (int i = 0; i < contexts.Count(); ++i)
        contexts.Get(i)->SetContextsRow(nullptr);
}
