#pragma once

#include "model/ItemViews.h"

#include <QFlags>

class TDoneView;
class TGoalsView;
class TOutline;
class TProjectsView;
class TTodoView;

// Every item's rows in the five views: runs the row builders, deletes and clears rows.
class TItemRows final : public IItemViews {
public:
    TItemRows(TOutline& outline, TTodoView& todo, TProjectsView& projects, TGoalsView& goals,
              TDoneView& done);

    // The views whose rows UpdateRows builds.
    enum TView : quint8 {
        OutlineView = 0x01,
        ToDoView = 0x02,
        ProjectsView = 0x04,
        GoalsView = 0x08,
        DoneView = 0x10,
        AllViews = 0x1F
    };
    Q_DECLARE_FLAGS(TViews, TView)
    // The windows show every view. The companion prints one and exits: it builds that one
    // only, and the rows of the others stop following their items from then on.
    void BuildOnly(TViews views);

    void UpdateRows(TTask& item) override;
    void DeleteRows(TTask& item) override;
    void UpdateOutlineRow(TTask& item) override;
    void UpdateOutlineCheck(TTask& item) override;
    void RestoreExpanded(TTask& item) override;
    void ExpandToOutlineRow(TTask& item) override;

    // Empties the outline, then the to-do, projects, goals and done lists. The rows are
    // dropped without a look at their items, which may be gone already; the links of the
    // items still in the item tree are cleared through the items.
    void Clear();

private:
    TOutline& outline_;
    TTodoView& todo_;
    TProjectsView& projects_;
    TGoalsView& goals_;
    TDoneView& done_;
    TViews built_ = AllViews;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TItemRows::TViews)
