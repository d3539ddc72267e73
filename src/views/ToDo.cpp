/*
 * Decides which tasks belong on the to-do list and keeps the view's rows in step with that
 * decision. TToDoRules holds one choice of context plus the included-contexts flag. Admits runs
 * the six tests in a cheap-first order to decide whether a row exists. Reasons runs every test in
 * TToDoTest order and turns each failure into a TToDoReason. TTodoView builds a fresh TToDoRules
 * from its chooser and check box on each Rules() call, and UpdateToDoRow applies it to one task.
 * Changing the chooser or the box stores the new state before asking the tasks to update every
 * view, so the rebuild sees the new rules.
 */
#include "views/ToDo.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "model/Completion.h"
#include "model/Contexts.h"
#include "model/Scheduling.h"
#include "model/Tasks.h"
#include "platform/Error.h"

#include <algorithm>
#include <iterator>

TToDoRules::TToDoRules(bool allContexts, const TKavContext* chosen, bool includeIncluded)
    : allContexts_(allContexts), chosen_(chosen), includeIncluded_(includeIncluded)
{}

// Each case returns true when the item passes that test. The trailing false covers only an enum
// value outside the listed ones.
inline bool TToDoRules::Passes(TToDoTest test, const TTask& item) const
{
    switch (test) {
    case TToDoTest::Context:
        return ContextAdmits(item);
    case TToDoTest::Done:
        return !item.Checked();
    case TToDoTest::Suspended:
        return item.Status() != TTaskStatus::Suspended;
    case TToDoTest::Type:
        return item.TaskType() == TTaskType::Task;
    case TToDoTest::LeadWindow:
        return Scheduling::InLeadWindow(item);
    case TToDoTest::Predecessor:
        return !Scheduling::IsBlocked(item);
    }
    return false;
}

bool TToDoRules::Admits(const TTask& item) const
{
    // The cheap tests first: most items fail one of them.
    return Passes(TToDoTest::Done, item) && Passes(TToDoTest::Suspended, item) &&
           Passes(TToDoTest::Type, item) && Passes(TToDoTest::Context, item) &&
           Passes(TToDoTest::LeadWindow, item) && Passes(TToDoTest::Predecessor, item);
}

QList<TToDoReason> TToDoRules::Reasons(const TTask& item) const
{
    // The tests are listed in declaration order, so reasons come out in TToDoTest order, unlike
    // the cheap-first order Admits uses.
    static constexpr TToDoTest inOrder[] = {TToDoTest::Context,    TToDoTest::Done,
                                            TToDoTest::Suspended,  TToDoTest::Type,
                                            TToDoTest::LeadWindow, TToDoTest::Predecessor};
    QList<TToDoReason> reasons;
    for (const TToDoTest test : inOrder) {
        if (!Passes(test, item))
            reasons.append(ReasonFor(test, item));
    }
    return reasons;
}

bool TToDoRules::ContextAdmits(const TTask& item) const
{
    // Neither "All contexts" nor an item in Anywhere needs a lookup. Any other context id must
    // name an existing context, or the item fails.
    if (allContexts_ || item.ContextId() == TContexts::AnywhereGuid())
        return true;
    const TKavContext* context = Core().Contexts()->FindById(item.ContextId());
    return context && context->Matches(chosen_, includeIncluded_);
}

TToDoReason TToDoRules::ReasonFor(TToDoTest test, const TTask& item) const
{
    using TKind = TToDoReason::TKind;
    switch (test) {
    case TToDoTest::Context: {
        const TKavContext* context = Core().Contexts()->FindById(item.ContextId());
        if (!context)
            return {TKind::NoContext};
        // The reason is IncludedContext only when the box is clear and the same rules with the box
        // ticked would admit the item, meaning ticking the box would show it.
        const bool tickingLists =
            !includeIncluded_ && TToDoRules(allContexts_, chosen_, true).ContextAdmits(item);
        return {tickingLists ? TKind::IncludedContext : TKind::OtherContext, context};
    }
    case TToDoTest::Done:
        return {TKind::Done};
    case TToDoTest::Suspended:
        return {TKind::Suspended};
    case TToDoTest::Type:
        return {TKind::NotTask};
    case TToDoTest::LeadWindow:
        // An item with no opening date reports 0 as the date it enters the list.
        return {TKind::BeforeLeadWindow, nullptr, nullptr,
                Scheduling::LeadWindowOpens(item).value_or(0)};
    case TToDoTest::Predecessor:
        return {TKind::Waiting, nullptr, Scheduling::BlockedBy(item)};
    }
    return {TKind::OtherContext};
}

TTodoView::TTodoView()
    : TKavView(ColumnCount, {&TTask::ToDoRow, &TTask::SetToDoRow}, &Completion::Accomplish),
      includeIncluded_(Core().Config()->ToDoIncludedSubContexts())
{
    // Guarded routes any exception from the selection handler to the application's handler instead
    // of letting it leave the list's callback.
    List().SetOnSelectionChange([this] { Core().Guarded([this] { tlToDoChange(); }); });
    FillContextChooser();
}

void TTodoView::UpdateToDoRow(TTask& item)
{
    try {
        // Admits decides whether the item has a row, and the lambda writes the cells of the row it
        // is handed.
        UpdateRow(item, Rules().Admits(item), [&](TListRow* row) { WriteCells(row, item); });
    } catch (const std::exception& error) {
        const QString message = ErrorMessage(error);
        // The error is logged and raised again as TError carrying the same message, so callers see
        // TError whatever type was thrown.
        Core().Log(u"Exception \"" + message + u"\" in class TTask");
        throw TError(message);
    }
}

void TTodoView::FillContextChooser()
{
    Core().Contexts()->FillChooser(contextChooser_, true);
}

void TTodoView::SelectContext(const TKavContext* context)
{
    FillContextChooser();
    // Entry 0 is "All contexts", so the context at position 2 is entry 3. An unknown context gives
    // -1 and keeps the refill's choice.
    const int position = Core().Contexts()->IndexOf(context);
    if (position >= 0)
        contextChooser_.Select(position + 1);
}

TKavContext* TTodoView::ChosenContext() const
{
    const int entry = contextChooser_.SelectedIndex();
    // Entry 0 ("All contexts"), or no selection at all, gives nullptr.
    return entry > 0 ? Core().Contexts()->Get(entry - 1) : nullptr;
}

TToDoRules TTodoView::Rules() const
{
    return TToDoRules(AllContextsChosen(), ChosenContext(), includeIncluded_);
}

void TTodoView::SetIncludeIncluded(bool include)
{
    // An unchanged value sends no notification.
    if (include == includeIncluded_)
        return;
    includeIncluded_ = include;
    if (onIncludeIncludedChange_)
        onIncludeIncludedChange_();
}

void TTodoView::cboxToDoContextChange(int index)
{
    // The chooser must be updated before UpdateViews, because the rebuild reads Rules() from the
    // chooser.
    contextChooser_.Select(index);
    Core().Tasks()->UpdateViews();
}

void TTodoView::chkToDoSubContextsClick(bool include)
{
    SetIncludeIncluded(include);
    Core().Tasks()->UpdateViews();
}

void TTodoView::cboxToDoContextKeyDown(QChar key)
{
    // Entry 0 is "All contexts": entry i + 1 stands for context i.
    const int context = Core().Contexts()->QuickSelect(key, contextChooser_.SelectedIndex() - 1);
    // A negative result means no context has that quick letter, and the choice stays as it is.
    if (context >= 0)
        cboxToDoContextChange(context + 1);
}

void TTodoView::tlToDoChange()
{
    // With no selected row, the hint is left unchanged.
    if (const TTask* item = SelectedItemToCurrent())
        List().SetHint(item->Path());
}

void TTodoView::WriteCells(TListRow* row, const TTask& item)
{
    TRowList& list = List();
    WriteRankedCells(row, item);
    list.SetCell(row, NameColumn, item.TypeIcon() + item.Name());
    list.SetCell(row, DeadlineColumn, item.DeadlineText());
    // An item without notes gets an empty cell rather than an icon.
    list.SetCell(row, NotesColumn,
                 ItemCells::HasNotes(item) ? TIconProvider::IconMarkup(TIconKind::Notes)
                                           : QString());
    list.SetCell(row, ContextColumn, ItemCells::ContextName(item));
}
