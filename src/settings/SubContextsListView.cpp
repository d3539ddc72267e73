/*
 * Fills the check list of the contexts the edited context may include, and writes each tick the
 * user changes straight into the inclusion relation through ContextCommands. Show drops every
 * context's link to its row here, then refills the list through RefillList, which is handed
 * filling_. RowChanged checks filling_ so that it ignores the row changes made while the list is
 * being filled. Each row is linked back from its context with SetSubContextsRow, and both the next
 * Show and the destructor clear those links again.
 */
#include "settings/SubContextsListView.h"

#include "app/AppCore.h"
#include "model/ContextCommands.h"
#include "model/Contexts.h"
#include "model/SubContexts.h"
#include "settings/ContextRowItem.h"
#include "settings/ListRefill.h"

#include <QListWidget>

TSubContextsListView::TSubContextsListView(QListWidget& list, const TIconImages& icons)
    : list_(list), icons_(icons)
{
    connect(&list_, &QListWidget::itemChanged, this, &TSubContextsListView::RowChanged);
}

TSubContextsListView::~TSubContextsListView()
{
    // The list widget outlives this object, so the contexts' links to its rows are cleared here
    // and none points at a row of a list this view no longer runs.
    ForgetRows();
}

void TSubContextsListView::Show(TKavContext* edited)
{
    // The old rows' links go before the refill replaces those rows.
    ForgetRows();
    RefillList(list_, filling_, [this, edited] {
        // Set inside the fill, so for no context the list stays empty and edited_ is null, which
        // makes RowChanged ignore every change.
        edited_ = edited;
        if (!edited)
            return;
        const TContexts& contexts = *Core().Contexts();
        const TSubContexts& relation = *Core().SubContexts();
        for (int i = 0; i < contexts.Count(); ++i) {
            TKavContext& context = *contexts.Get(i);
            // A context is never offered as its own inclusion.
            if (&context == edited)
                continue;
            auto* row = new TContextRowItem(context, icons_);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // The tick shows the relation as it stands when the list is filled.
            row->setCheckState(relation.Includes(edited, &context) ? Qt::Checked : Qt::Unchecked);
            list_.addItem(row);
            context.SetSubContextsRow(row);
        }
    });
}

void TSubContextsListView::RowChanged(QListWidgetItem* item)
{
    // A new caption or icon changes a row too; only a tick that differs from the relation is
    // the user's.
    const TContextRowItem* row = TContextRowItem::Of(item);
    if (filling_ || !edited_ || !row)
        return;
    Core().Guarded([this, row] {
        ContextCommands::SetIncluded(*edited_, row->Context(), row->checkState() == Qt::Checked);
    });
}

void TSubContextsListView::ForgetRows()
{
    // Every context is visited, not only those with rows here, since any of them may still hold a
    // link from an earlier Show.
    const TContexts& contexts = *Core().Contexts();
    for (int i = 0; i < contexts.Count(); ++i)
        contexts.Get(i)->SetSubContextsRow(nullptr);
}
