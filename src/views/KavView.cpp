/*
 * ItemCells forms the cell markup that the list views share. TKavView is their base: it owns a
 * TRowList and two member-function pointers in link_, which read and write the item's own link to
 * its row in this view. RowFor therefore makes at most one row per item, and DeleteRow unlinks the
 * item before it frees the row. A click on a row's link runs through Core().Guarded into
 * LinkClicked, which commits the pending edit and selects the row. It then runs the view's link
 * action, and FollowDoneLink rewrites the item's rows, reloads the editor and marks the data
 * modified.
 */
#include "views/KavView.h"

#include "app/AppCore.h"
#include "model/Contexts.h"
#include "model/Priority.h"
#include "model/Tasks.h"
#include "views/Icons.h"

#include <array>

namespace ItemCells {

QString DoneLink(bool done)
{
    // Written once for each state: every row of the ranked views has one.
    const auto link = [](TIconKind kind) -> QString {
        return u"<a href=\"done\">" + TIconProvider::IconMarkup(kind) + u"</a>";
    };
    // Built on the first call and reused after it: index 0 is the not-done link, index 1 the done
    // link.
    static const std::array<QString, 2> links = {link(TIconKind::NotDone), link(TIconKind::Done)};
    return links[done ? 1 : 0];
}

QString NameCell(const TTask& item)
{
    // The type's icon markup, one space, then the name.
    return item.TypeIcon() + u' ' + item.Name();
}

bool HasNotes(const TTask& item)
{
    // A view, not a copy: notes may be megabytes long.
    return !QStringView(item.Note()).trimmed().isEmpty();
}

QString ContextName(const TTask& item)
{
    const TKavContext* context = Core().Contexts()->FindById(item.ContextId());
    // An item whose context id matches no context gets an empty cell.
    return context ? context->Name() : QString();
}

} // namespace ItemCells

TKavView::TKavView(int columnCount, TRowLink link, TLinkAction linkAction)
    : list_(columnCount), link_(link), linkAction_(linkAction)
{
    // Each link click runs inside Core().Guarded, like the other user events.
    list_.SetOnLinkClick([this](TListRow* row) { Core().Guarded([&] { LinkClicked(row); }); });
}

TListRow* TKavView::RowOf(const TTask& item) const
{
    return (item.*link_.get)();
}

void TKavView::DeleteRow(TTask& item)
{
    if (TListRow* row = RowOf(item)) {
        (item.*link_.set)(nullptr);
        list_.RemoveRow(row);
    }
}

TListRow* TKavView::RowFor(TTask& item)
{
    TListRow* row = RowOf(item);
    if (!row) {
        // AppendRow puts the new row at the end, unwritten; it moves to its place once a key or
        // cell is written.
        row = list_.AppendRow(&item);
        (item.*link_.set)(row);
    }
    return row;
}

void TKavView::WriteRankedCells(TListRow* row, const TTask& item)
{
    // The key's text stays in column 0, but as text it would put 1000000 before 999000 and
    // 9950000 after 999000: the rows go by the score as a number.
    const qint32 score = Priority::PriorityScore(item);
    list_.SetPrimaryKey(row, score);
    list_.SetCell(row, 0, Priority::SortKey(score));
    // This cell always shows the not-done link.
    list_.SetCell(row, 1, ItemCells::DoneLink(false));
}

void TKavView::WriteOverviewCells(TListRow* row, const TTask& item)
{
    WriteRankedCells(row, item);
    list_.SetCell(row, 2, ItemCells::NameCell(item));
    list_.SetCell(row, 3, QString::number(Core().Tasks()->CountSubitems(item, false)));
}

TTask* TKavView::SelectedItemToCurrent()
{
    // No selected row, or a row of no item, gives null and leaves the current item as it is.
    TTask* item = Core().Tasks()->FindByRow(list_.SelectedRow());
    if (item)
        Core().SelectItem(item);
    return item;
}

void TKavView::LinkClicked(TListRow* row)
{
    // The held-back edit goes in first, since LoadEditorControls below reloads the editor from the
    // item.
    Core().CommitPendingEdit();
    TTask* item = Core().Tasks()->FindByRow(row);
    if (!item)
        return;
    list_.SelectRow(row);
    FollowDoneLink(*item, linkAction_);
}

void TKavView::FollowDoneLink(TTask& item, TLinkAction action)
{
    action(item);
    // After the action changes the item, each of its built rows is rewritten, which may move them
    // in their lists.
    item.UpdateRows();
    Core().LoadEditorControls();
    Core().SetModified(true);
}
