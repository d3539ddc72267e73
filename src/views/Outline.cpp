/*
 * Keeps one tree node per item, linked both ways: the item holds its node, and FindByRow maps a
 * node back to its item. The constructor routes the tree's selection, check-click and drop events
 * through Core().Guarded into the tree handlers below. Texts and check boxes are written only
 * while written_ is set. Selection changes are ignored while updating_ is set. A check click and a
 * drop both commit the editor's pending edit before they change the model, then mark the data
 * modified.
 */
#include "views/Outline.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "model/Completion.h"
#include "model/Scheduling.h"
#include "model/Tasks.h"
#include "views/KavView.h"

TOutline::TOutline()
{
    // Each tree event is run inside Core().Guarded.
    tree_.SetOnSelectionChange([this] { Core().Guarded([this] { treeOutlineChange(); }); });
    tree_.SetOnCheckClick(
        [this](TOutlineNode* node) { Core().Guarded([&] { treeOutlineCheckBoxClick(node); }); });
    tree_.SetOnDrop([this](TOutlineNode* dragged, TOutlineNode* target) {
        Core().Guarded([&] { treeOutlineDragDrop(dragged, target); });
    });
}

void TOutline::AddItemNode(TTask& item)
{
    // An item never has two nodes: one that has its node keeps it.
    if (!item.OutlineNode()) {
        // The parent must already have its node; an item whose parent has none is added at the end
        // of the top level.
        TOutlineNode* parentNode = item.Parent() ? item.Parent()->OutlineNode() : nullptr;
        item.SetOutlineNode(tree_.AddNode(&item, parentNode));
        if (parentNode)
            tree_.SetExpanded(parentNode, true, false);
    }
    UpdateOutlineRow(item);
    // The item's node is selected even when it already had one.
    tree_.SelectNode(item.OutlineNode());
}

void TOutline::DeleteItemNode(TTask& item)
{
    TOutlineNode* node = item.OutlineNode();
    if (!node)
        return;
    // RemoveNode gives back the items of the removed nodes, the item's own included, and each is
    // unlinked.
    for (TTask* below : tree_.RemoveNode(node))
        below->SetOutlineNode(nullptr);
}

void TOutline::UpdateOutlineRow(TTask& item)
{
    TOutlineNode* node = item.OutlineNode();
    // Nothing is written for an item without a node, or while the outline is left unwritten.
    if (!node || !written_)
        return;
    tree_.SetText(node, NodeText(item));
    UpdateOutlineCheck(item);
}

QString TOutline::NodeText(const TTask& item)
{
    // An idea, a suspended item, a done item or a blocked item is shown in the grey font colour;
    // any other item in black.
    const bool grey = item.TaskType() == TTaskType::Idea ||
                      item.Status() == TTaskStatus::Suspended || item.Checked() ||
                      Scheduling::IsBlocked(item);
    QString text = item.TypeIcon() + u" <font color=\"" + (grey ? u"clSilver" : u"clBlack") +
                   u"\">" + item.Name() + u"</font>";
    if (ItemCells::HasNotes(item))
        text += u" <font size=\"6\">*</font>";
    if (Core().Config()->ShowDueDatesInOutline())
        text += u"    " + item.DeadlineText();
    return text;
}

void TOutline::UpdateOutlineCheck(TTask& item)
{
    TOutlineNode* node = item.OutlineNode();
    if (!node || !written_)
        return;
    TCheckState check = TCheckState::None;
    // For example, a done task gets Ticked, an open task Clear, and an area None whatever its
    // state.
    if (item.TaskType() != TTaskType::Area)
        check = item.Checked() ? TCheckState::Ticked : TCheckState::Clear;
    tree_.SetCheck(node, check);
}

void TOutline::RestoreExpanded(TTask& item)
{
    if (TOutlineNode* node = item.OutlineNode())
        tree_.SetExpanded(node, item.Expanded(), false);
}

void TOutline::ExpandToItemNode(const TTask& item)
{
    if (const TOutlineNode* node = item.OutlineNode()) {
        // Starts at the parent, so the item's own node keeps its state; each node above it is
        // opened by one level.
        for (TOutlineNode* above = node->Parent(); above; above = above->Parent())
            tree_.SetExpanded(above, true, false);
    }
}

bool TOutline::IsNodeChecked(const TTask& item) const
{
    const TOutlineNode* node = item.OutlineNode();
    // False for an item without a node.
    return node && node->Check() == TCheckState::Ticked;
}

void TOutline::SelectItemNode(const TTask* item)
{
    tree_.SelectNode(item ? item->OutlineNode() : nullptr);
}

bool TOutline::CanDrop(const TOutlineNode* dragged, const TOutlineNode* target)
{
    // A null node on either side refuses the drop.
    return dragged && target && !target->IsWithin(dragged);
}

void TOutline::treeOutlineChange()
{
    if (updating_)
        return;
    // With no node selected FindByRow gives null, and the current item stays.
    TTask* item = Core().Tasks()->FindByRow(tree_.SelectedNode());
    // Selecting the current item's node is how the registry shows the current item.
    if (item && item != Core().CurrentItem())
        Core().SelectItem(item);
}

void TOutline::treeOutlineCheckBoxClick(TOutlineNode* node)
{
    // The editor's held-back change first: the click reloads the editor from the item.
    Core().CommitPendingEdit();
    TTask* item = Core().Tasks()->FindByRow(node);
    if (!item)
        return;
    // A click selects its node first, so the item concerned is the current item.
    tree_.SelectNode(node);
    // The order matters: the model changes first, then the rows, the editor and the controls are
    // refreshed from it.
    Completion::ToggleDone(*item);
    Core().SetModified(true);
    item->UpdateRows();
    Core().LoadEditorControls();
    Core().AdjustControls();
}

void TOutline::treeOutlineDragDrop(TOutlineNode* dragged, TOutlineNode* target)
{
    if (!CanDrop(dragged, target))
        return;
    Core().CommitPendingEdit();
    // The tree and the model are moved alike, so the item's parent and its node's parent stay in
    // step.
    tree_.MoveUnder(dragged, target);
    Core().Tasks()->MoveUnder(*dragged->Item(), *target->Item());
    Core().SetModified(true);
}

void TOutline::mnExpandAll()
{
    if (TOutlineNode* first = tree_.First())
        tree_.SetExpanded(first, true, true);
}

void TOutline::mnCollapseAll()
{
    if (TOutlineNode* first = tree_.First()) {
        // Closes every level below the first node, then reopens that node alone, so only its
        // children show.
        tree_.SetExpanded(first, false, true);
        tree_.SetExpanded(first, true, false);
    }
}

void TOutline::mnExpand()
{
    if (TOutlineNode* node = CurrentNode())
        tree_.SetExpanded(node, true, false);
}

void TOutline::mnCollapse()
{
    // Collapses the whole subtree, unlike mnExpand, which opens just one level.
    if (TOutlineNode* node = CurrentNode())
        tree_.SetExpanded(node, false, true);
}

TOutlineNode* TOutline::CurrentNode() const
{
    const TTask* current = Core().CurrentItem();
    return current ? current->OutlineNode() : nullptr;
}
