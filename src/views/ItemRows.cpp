/*
 * Passes the model's item events on to the outline and the to-do, projects, goals and done lists.
 * UpdateRows always asks the outline, which itself skips writing texts unless SetWritten allows
 * it, and asks each list only if BuildOnly left it in built_. DeleteRows and Clear reach all five
 * views whatever built_ says, so that rows built before the set was narrowed go too. Clear unlinks
 * the items before it empties the tree and the lists.
 */
#include "views/ItemRows.h"

#include "app/AppCore.h"
#include "model/Tasks.h"
#include "views/Done.h"
#include "views/Goals.h"
#include "views/Outline.h"
#include "views/Projects.h"
#include "views/ToDo.h"

TItemRows::TItemRows(TOutline& outline, TTodoView& todo, TProjectsView& projects, TGoalsView& goals,
                     TDoneView& done)
    : outline_(outline), todo_(todo), projects_(projects), goals_(goals), done_(done)
{}

void TItemRows::BuildOnly(TViews views)
{
    // built_ starts as AllViews, so without a call here every view is built.
    built_ = views;
    // An outline node is made with its item, wherever it is shown; only its text and check
    // box are left unwritten.
    outline_.SetWritten(views.testFlag(OutlineView));
}

void TItemRows::UpdateRows(TTask& item)
{
    // Called whatever built_ says: the outline is narrowed by SetWritten instead, so its nodes
    // keep following their items.
    outline_.UpdateOutlineRow(item);
    if (built_.testFlag(ToDoView))
        todo_.UpdateToDoRow(item);
    if (built_.testFlag(ProjectsView))
        projects_.UpdateProjectsRow(item);
    if (built_.testFlag(GoalsView))
        goals_.UpdateGoalsRow(item);
    if (built_.testFlag(DoneView))
        done_.UpdateDoneRow(item);
}

void TItemRows::DeleteRows(TTask& item)
{
    // Every view is asked. A list whose item has no row returns at once, and a row built before
    // BuildOnly narrowed the views is still removed.
    outline_.DeleteItemNode(item);
    todo_.DeleteRow(item);
    projects_.DeleteRow(item);
    goals_.DeleteRow(item);
    done_.DeleteRow(item);
}

void TItemRows::UpdateOutlineRow(TTask& item)
{
    outline_.UpdateOutlineRow(item);
}

void TItemRows::UpdateOutlineCheck(TTask& item)
{
    outline_.UpdateOutlineCheck(item);
}

void TItemRows::RestoreExpanded(TTask& item)
{
    outline_.RestoreExpanded(item);
}

void TItemRows::ExpandToOutlineRow(TTask& item)
{
    outline_.ExpandToItemNode(item);
}

void TItemRows::Clear()
{
    // The links are cleared first because the tree and the lists drop their rows below without
    // reading their items.
    for (TTask& item : Core().Tasks()->Items()) {
        item.SetOutlineNode(nullptr);
        item.SetToDoRow(nullptr);
        item.SetProjectsRow(nullptr);
        item.SetGoalsRow(nullptr);
        item.SetDoneRow(nullptr);
    }
    outline_.Tree().Clear();
    // The four lists are emptied one after another through the same call.
    TKavView* const lists[] = {&todo_, &projects_, &goals_, &done_};
    for (TKavView* list : lists)
        list->List().Clear();
}
