/*
 * Fills the item editor's choosers with translated texts and maps their selected entries back to
 * values. Entry i of each chooser stands for element i of the array that fills it, which keeps
 * filling and reading in step.
 */
#include "mainwindow/EditorChoosers.h"

#include "app/AppCore.h"
#include "model/Task.h"
#include "views/Icons.h"

#include <QStringList>
#include <algorithm>

namespace {

// The entries, in place where the count stays, so that the selection stays too.
void SetTexts(TChooser& chooser, const QStringList& texts)
{
    // With the same count, entries are rewritten in place so the selection survives a language
    // change; a different count rebuilds the list.
    if (chooser.Count() == texts.size()) {
        for (int index = 0; index < chooser.Count(); ++index)
            chooser.SetEntry(index, texts.at(index));
    } else {
        chooser.Clear();
        for (const QString& text : texts)
            chooser.Add(text);
    }
    // When nothing is selected, as can follow a rebuild, the first entry is chosen.
    if (chooser.SelectedIndex() < 0)
        chooser.Select(0);
}

template <typename Value, std::size_t Count>
QStringList Texts(const std::array<Value, Count>& values, QString (*name)(Value))
{
    QStringList texts;
    for (const Value value : values)
        texts.append(Core().Translate(name(value)));
    return texts;
}

template <typename Value, std::size_t Count>
Value Chosen(const TChooser& chooser, const std::array<Value, Count>& values, Value fallback)
{
    const int index = chooser.SelectedIndex();
    // A negative index (nothing selected) or one past the array gives the fallback.
    return index >= 0 && index < int(Count) ? values[std::size_t(index)] : fallback;
}

} // namespace

void TEditorChoosers::FillTexts()
{
    QStringList types;
    for (const TTaskType value : TypeEntries) {
        // Each type's entry is its icon's markup, a space and the translated name.
        types.append(TIconProvider::IconMarkup(TTask::IconKindOfType(value)) + u' ' +
                     Core().Translate(TaskTypeName(value)));
    }
    SetTexts(type, types);
    SetTexts(status, Texts(AllTaskStatuses, &TaskStatusName));
    SetTexts(accomplish, Texts(AllAccomplishTypes, &AccomplishTypeName));
    SetTexts(leadType, Texts(AllPeriodTypes, &PeriodTypeName));
    SetTexts(repeatType, Texts(AllPeriodTypes, &PeriodTypeName));
}

int TEditorChoosers::TypeEntry(TTaskType value)
{
    // A type that is not in the array gives its size, 5, one past the last entry.
    return int(std::ranges::find(TypeEntries, value) - TypeEntries.begin());
}

TTaskType TEditorChoosers::ChosenType(TTaskType fallback) const
{
    return Chosen(type, TypeEntries, fallback);
}

TTaskStatus TEditorChoosers::ChosenStatus(TTaskStatus fallback) const
{
    return Chosen(status, AllTaskStatuses, fallback);
}

TAccomplishType TEditorChoosers::ChosenAccomplish(TAccomplishType fallback) const
{
    return Chosen(accomplish, AllAccomplishTypes, fallback);
}

TPeriodType TEditorChoosers::ChosenRepeatType(TPeriodType fallback) const
{
    return Chosen(repeatType, AllPeriodTypes, fallback);
}

TPeriodType TEditorChoosers::ChosenLeadType(TPeriodType fallback) const
{
    return Chosen(leadType, AllPeriodTypes, fallback);
}
