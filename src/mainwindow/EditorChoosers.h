#pragma once

#include "model/TaskEnums.h"
#include "views/Chooser.h"

#include <array>

// The item editor's choosers, each entry standing for one value. The type chooser has its own
// order: Task, Project, Goal, Area, Idea. The others go by the value's code, and the context
// chooser's entry i is context i.
struct TEditorChoosers {
    static constexpr std::array TypeEntries = {TTaskType::Task, TTaskType::Project, TTaskType::Goal,
                                               TTaskType::Area, TTaskType::Idea};

    // The texts of every chooser but the context one in the current language; each keeps its
    // selected entry (the first when none was selected).
    void FillTexts();

    static int TypeEntry(TTaskType type);
    // The chosen value; the fallback while nothing is selected.
    TTaskType ChosenType(TTaskType fallback) const;
    TTaskStatus ChosenStatus(TTaskStatus fallback) const;
    TAccomplishType ChosenAccomplish(TAccomplishType fallback) const;
    TPeriodType ChosenRepeatType(TPeriodType fallback) const;
    TPeriodType ChosenLeadType(TPeriodType fallback) const;

    TChooser type;       // cboxTaskType
    TChooser status;     // cboxStatus
    TChooser accomplish; // cboxAccomplish
    TChooser repeatType; // cboxRepeatType
    TChooser leadType;   // cboxLeadTimeType
    TChooser context;    // cboxTaskContext
};
