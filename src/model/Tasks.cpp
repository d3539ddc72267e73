/*
 * Keeps the item tree. It owns every item in list order, links each one into its parent's child
 * list or the top level with a cached sibling index, and keeps the id index and the done and type
 * counts in step. Insert attaches new items. Moves detach, reattach or swap items and renumber the
 * sibling indexes after each change. Release removes whole branches in phases: rows first, then
 * the current item, then the child lists, the index and the storage. Outline walks use NextBelow,
 * a pre-order step without recursion.
 */
#include "model/Tasks.h"

#include "app/AppCore.h"
#include "model/ItemViews.h"
#include "model/ViewRow.h"
#include "platform/Error.h"
#include "platform/Guid.h"

#include <QSet>
#include <algorithm>

namespace {

// Keeps the views' update bracket closed on every way out.
class TUpdateBracket {
public:
    // The destructor ends the bracket even when an exception leaves the scope.
    TUpdateBracket() { Core().BeginUpdateViews(); }
    ~TUpdateBracket() { Core().EndUpdateViews(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;
};

} // namespace

TTasks::TTasks() = default;

TTasks::~TTasks() = default;

TTask* TTasks::Add(TTask* parent)
{
    return Insert(TTask::Create(parent, Guid::Create()), parent);
}

TTask* TTasks::Add(TTask* parent, const QUuid& id)
{
    // For the file reader: the name is left empty, and the given id is used.
    return Insert(TTask::Create(parent, id, false), parent);
}

TTask* TTasks::Insert(std::unique_ptr<TTask> created, TTask* parent)
{
    // The parent must belong to this tree.
    Q_ASSERT(!parent || parent->owner_ == this);
    TTask* item = created.get();
    item->owner_ = this;
    // Rises with each insertion; on a repeated id, the index lets the smaller value win.
    item->listOrder_ = nextListOrder_++;
    items_.push_back(std::move(created));
    Attach(*item, parent);
    byId_.Insert(item->id_, item, item->listOrder_);
    // Counted here with the final values, since Create changed them while the item had no owner.
    counts_.Add(item->checked_, item->taskType_);
    return item;
}

void TTasks::Reserve(qsizetype count)
{
    items_.reserve(std::size_t(count));
    byId_.Reserve(count);
}

void TTasks::Delete(TTask& item)
{
    Release({&item});
}

void TTasks::Clean()
{
    QList<TTask*> doneItems;
    // Every done item becomes a root. A done item that was already taken with an earlier root's
    // branch is skipped through its released_ flag, and its descendants go with it whether they
    // are done or not.
    for (auto item = items_.crbegin(); item != items_.crend(); ++item) {
        if ((*item)->checked_)
            doneItems.append(item->get());
    }
    Release(doneItems);
}

void TTasks::Clear()
{
    // The views are cleared and the current item is forgotten before the items are destroyed by
    // the last line.
    Core().ClearViews();
    for (const std::unique_ptr<TTask>& item : items_)
        Core().ForgetCurrentItem(item.get());
    byId_.Clear();
    counts_.Clear();
    topLevel_.clear();
    items_.clear();
}

TTask* TTasks::FindById(const QUuid& id) const
{
    return byId_.Find(id);
}

TTask* TTasks::FindByIdText(QStringView text) const
{
    const std::optional<QUuid> id = Guid::FromRegistryText(text);
    // Text that is not an id in registry form gives null.
    return id ? FindById(*id) : nullptr;
}

TTask* TTasks::FindByRow(const TViewRow* row) const
{
    return row ? row->Item() : nullptr;
}

int TTasks::CountSubitems(const TTask& item, bool recursive) const
{
    if (!recursive)
        return int(item.children_.size());
    int count = 0;
    // The walk stays inside the branch: an item with children B and C, where B has one child,
    // gives 3.
    for (const TTask* below = NextBelow(item, &item); below; below = NextBelow(*below, &item))
        ++count;
    return count;
}

void TTasks::MoveUp(TTask& item)
{
    // The first sibling stays where it is.
    if (item.siblingIndex_ > 0)
        SwapSiblings(SiblingsOf(item), item.siblingIndex_ - 1);
}

void TTasks::MoveDown(TTask& item)
{
    QList<TTask*>& siblings = SiblingsOf(item);
    if (item.siblingIndex_ + 1 < siblings.size())
        SwapSiblings(siblings, item.siblingIndex_);
}

void TTasks::MoveUnder(TTask& item, TTask& target)
{
    // Moving an item under itself or under one of its own descendants would cut the branch off
    // into a loop, so nothing happens. A move under the same parent puts the item last.
    for (const TTask* ancestor = &target; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == &item)
            return;
    }
    // Detach comes first because it finds the sibling list through the old parent_.
    Detach(item);
    item.SetParent(&target);
    Attach(item, &target);
}

void TTasks::RestoreExpanded()
{
    IItemViews* views = Core().ItemViews();
    if (!views)
        return;
    for (const std::unique_ptr<TTask>& item : items_)
        views->RestoreExpanded(*item);
}

void TTasks::UpdateViews()
{
    Core().ShowStatus(Core().Translate(u"Updating views"_qs));
    {
        TUpdateBracket bracket;
        // The first exception stops the loop, so later items keep their old rows. The error is
        // shown while the bracket is still open.
        try {
            for (const std::unique_ptr<TTask>& item : items_)
                item->UpdateRows();
        } catch (const std::exception& error) {
            Core().ShowError(u"Error updating tasks nodes"_qs, ErrorMessage(error));
        }
    }
    Core().ShowStatus(QString());
}

TTask* TTasks::PreviousInOutline(const TTask& item) const
{
    // The first child's predecessor is its parent, which is null for the first top-level item. Any
    // other item's predecessor is the deepest last descendant of its previous sibling.
    if (item.siblingIndex_ == 0)
        return item.parent_;
    TTask* previous = SiblingsOf(item).at(item.siblingIndex_ - 1);
    while (!previous->children_.isEmpty())
        previous = previous->children_.last();
    return previous;
}

const QList<TTask*>& TTasks::Children(const TTask* item) const
{
    return item ? item->children_ : topLevel_;
}

TTask* TTasks::FirstInOutline() const
{
    return topLevel_.isEmpty() ? nullptr : topLevel_.first();
}

TTask* TTasks::NextInOutline(const TTask& item) const
{
    return NextBelow(item, nullptr);
}

QList<TTask*> TTasks::Subtree(TTask& item) const
{
    QList<TTask*> subtree;
    // The item itself comes first, then its branch in pre-order.
    for (TTask* below = &item; below; below = NextBelow(*below, &item))
        subtree.append(below);
    return subtree;
}

QList<TTask*>& TTasks::SiblingsOf(const TTask& item)
{
    return item.parent_ ? item.parent_->children_ : topLevel_;
}

const QList<TTask*>& TTasks::SiblingsOf(const TTask& item) const
{
    return item.parent_ ? item.parent_->children_ : topLevel_;
}

TTask* TTasks::NextBelow(const TTask& item, const TTask* top) const
{
    // Pre-order step: the first child, or else the next sibling of the nearest item from here up
    // that has one. Climbing stops at top. With A over B and C, and B over D: NextBelow(D, A)
    // gives C, and NextBelow(C, A) stops at A and gives null.
    if (!item.children_.isEmpty())
        return item.children_.first();
    for (const TTask* current = &item; current && current != top; current = current->parent_) {
        const QList<TTask*>& siblings = SiblingsOf(*current);
        if (current->siblingIndex_ + 1 < siblings.size())
            return siblings.at(current->siblingIndex_ + 1);
    }
    return nullptr;
}

void TTasks::Attach(TTask& item, TTask* parent)
{
    QList<TTask*>& siblings = parent ? parent->children_ : topLevel_;
    item.siblingIndex_ = siblings.size();
    siblings.append(&item);
}

void TTasks::Detach(TTask& item)
{
    QList<TTask*>& siblings = SiblingsOf(item);
    // The siblings after the removed one move down by one, so they are renumbered from there.
    siblings.removeAt(item.siblingIndex_);
    Renumber(siblings, item.siblingIndex_);
}

void TTasks::SwapSiblings(QList<TTask*>& siblings, qsizetype first)
{
    siblings.swapItemsAt(first, first + 1);
    Renumber(siblings, first);
}

void TTasks::Release(const QList<TTask*>& roots)
{
    std::vector<TTask*> released;
    for (TTask* root : roots) {
        const std::size_t firstOfRoot = released.size();
        // Pre-order with a stack of our own: the outline may be as deep as it is long.
        std::vector<TTask*> pending{root};
        while (!pending.empty()) {
            TTask* item = pending.back();
            pending.pop_back();
            // An item already taken by an earlier root, for example a root inside another root's
            // branch, is skipped together with its branch.
            if (item->released_)
                continue;
            item->released_ = true;
            released.push_back(item);
            // Children are pushed in reverse, so the first child is popped first.
            pending.insert(pending.end(), item->children_.crbegin(), item->children_.crend());
        }
        // Descendants before their ancestors, so no remaining row ever shows a released parent.
        for (std::size_t i = released.size(); i-- > firstOfRoot;)
            released[i]->DeleteRows();
    }
    if (released.empty())
        return;
    // Only now: removing a row may have moved the selection onto another item that goes.
    for (const TTask* item : released)
        Core().ForgetCurrentItem(item);

    // Each surviving child list is compacted once, however many of its entries go.
    QSet<TTask*> survivingParents;
    bool topLevelChanged = false;
    QSet<QUuid> ids;
    // A released item whose parent also goes needs no compaction, because its list goes with the
    // parent.
    for (const TTask* item : released) {
        ids.insert(item->id_);
        if (!item->parent_)
            topLevelChanged = true;
        else if (!item->parent_->released_)
            survivingParents.insert(item->parent_);
    }
    const auto isReleased = [](const TTask* item) { return item->released_; };
    const auto compact = [&](QList<TTask*>& siblings) {
        siblings.removeIf(isReleased);
        Renumber(siblings, 0);
    };
    if (topLevelChanged)
        compact(topLevel_);
    for (TTask* parent : std::as_const(survivingParents))
        compact(parent->children_);
    byId_.RemoveReleased(ids, isReleased);
    // Items are destroyed last, after every other use of them, and their counts are removed as
    // they go.
    std::erase_if(items_, [this](const std::unique_ptr<TTask>& item) {
        if (item->released_)
            counts_.Remove(item->checked_, item->taskType_);
        return item->released_;
    });
}

void TTasks::IdChanged(TTask& item, const QUuid& previous)
{
    // The item is removed under its old id and indexed again under its new one, with the same list
    // order.
    byId_.Remove(previous, &item);
    byId_.Insert(item.id_, &item, item.listOrder_);
}

void TTasks::Renumber(QList<TTask*>& siblings, qsizetype from)
{
    for (qsizetype index = from; index < siblings.size(); ++index)
        siblings[index]->siblingIndex_ = index;
}
