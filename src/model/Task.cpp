/*
 * Creates items, fills in their defaults, gives their fields a text form and parses them back, and
 * passes row work on to the views. Create sets the defaults, then applies the parent's subitem
 * defaults, then reads the clock. The text parsers that the file reader uses fall back through
 * StoreOr. Changes to the type and to the done flag go through StoreType and StoreChecked, which
 * keep the owning tree's counts in step once the item has an owner. Row operations reach the views
 * through Core().ItemViews() and do nothing while no views are installed.
 */
#include "model/Task.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "model/Contexts.h"
#include "model/IdText.h"
#include "model/ItemViews.h"
#include "model/Tasks.h"
#include "platform/Guid.h"
#include "platform/Text.h"

#include <QStringList>
#include <optional>

namespace {

QString Coloured(const QString& text, QStringView colour)
{
    return u"<font color=\"" + colour + u"\">" + text + u"</font>";
}

// The type a new subitem gets when automatic types are on: Area and Goal give Project, Project and
// Task give Task, Idea gives Idea. A value outside the enumeration gives Area.
TTaskType SubitemType(TTaskType parentType)
{
    switch (parentType) {
    case TTaskType::Area:
    case TTaskType::Goal:
        return TTaskType::Project;
    case TTaskType::Project:
    case TTaskType::Task:
        return TTaskType::Task;
    case TTaskType::Idea:
        return TTaskType::Idea;
    }
    return TTaskType::Area;
}

// Stores the value that was read, else the fallback; false for the fallback. The fallback is
// made only when needed: reading a file would otherwise ask the clock for every item.
template <typename T, typename Fallback>
bool StoreOr(T& field, const std::optional<T>& value, Fallback&& fallback)
{
    // The fallback is called only when nothing was read. The lambdas that capture this return the
    // field's own value, so a failed parse leaves the field as it was.
    field = value ? *value : fallback();
    return value.has_value();
}

} // namespace

std::unique_ptr<TTask> TTask::Create(TTask* parent, const QUuid& id, bool defaultName)
{
    std::unique_ptr<TTask> item(new TTask);
    item->id_ = id;
    // The item has no owner yet, so StoreType and SetStatus touch no counts here; TTasks::Insert
    // counts the final values later.
    item->StoreType(TTaskType::Area);
    item->contextId_ = TContexts::AnywhereGuid();
    item->importance_ = 100;
    item->effort_ = 50;
    // Also clears the done flag, since Active is not Finished.
    item->SetStatus(TTaskStatus::Active);
    item->SetParent(parent);
    // Set before the subitem defaults, so it stays today unless the parent's next date is copied.
    item->nextDate_ = Core().Clock().Today();
    if (parent)
        item->ApplySubitemDefaults(*parent);
    if (defaultName)
        item->name_ = NewItemName(item->taskType_);
    item->created_ = Core().Clock().Now();
    item->lastModified_ = Core().Clock().Now();
    return item;
}

QString TTask::NewItemName(TTaskType type)
{
    // AsciiLower lowers only A to Z in the translated type name, so "New" and "Task" give "New
    // task".
    return Core().Translate(u"New"_qs) + u' ' + AsciiLower(Core().Translate(TaskTypeName(type)));
}

void TTask::ApplySubitemDefaults(const TTask& parent)
{
    effort_ = parent.effort_;
    // With automatic types off, every subitem is a Task.
    StoreType(Core().Config()->AutoTypeForSubItems() ? SubitemType(parent.taskType_)
                                                     : TTaskType::Task);
    contextId_ = parent.contextId_;
    // The parent's next date is copied only when the parent is not done Once; otherwise the new
    // item keeps today.
    if (parent.accomplishType_ != TAccomplishType::Once)
        nextDate_ = parent.nextDate_;
}

void TTask::SetId(const QUuid& id)
{
    // The old id is kept so the tree's id index can move the item from its old key to the new one.
    // Before the item has an owner, only the field changes, and Insert indexes the new id.
    const QUuid previous = id_;
    id_ = id;
    if (owner_)
        owner_->IdChanged(*this, previous);
}

void TTask::SetName(const QString& name)
{
    name_ = name;
    // Only an item that already has an outline node asks the views to redraw it.
    if (outlineNode_) {
        if (IItemViews* views = Core().ItemViews())
            views->UpdateOutlineRow(*this);
    }
}

void TTask::SetTaskType(TTaskType type)
{
    StoreType(type);
}

void TTask::SetStatus(TTaskStatus status)
{
    // Finished sets the done flag; every other status clears it.
    status_ = status;
    StoreChecked(status == TTaskStatus::Finished);
}

void TTask::SetChecked(bool done)
{
    StoreChecked(done);
}

void TTask::StoreChecked(bool done)
{
    // Counted only when the item is owned and the value really changes, so a repeated call counts
    // nothing twice.
    if (owner_ && done != checked_)
        owner_->counts_.DoneChanged(done);
    checked_ = done;
}

void TTask::StoreType(TTaskType type)
{
    // Same rule as StoreChecked: the counts move from the old type to the new one only on a real
    // change.
    if (owner_ && type != taskType_)
        owner_->counts_.TypeChanged(taskType_, type);
    taskType_ = type;
}

void TTask::SetParent(TTask* parent)
{
    // A null parent clears the link but leaves parentId_, so ParentId still names the last parent
    // that was assigned.
    parent_ = parent;
    if (parent)
        parentId_ = parent->id_;
}

QString TTask::IdText() const
{
    return Guid::ToRegistryText(id_);
}

QString TTask::ContextIdText() const
{
    return Guid::ToRegistryText(contextId_);
}

QString TTask::TypeName() const
{
    return TaskTypeName(taskType_);
}

QString TTask::StatusName() const
{
    return TaskStatusName(status_);
}

QString TTask::AccomplishName() const
{
    return AccomplishTypeName(accomplishType_);
}

QString TTask::RepeatTypeName() const
{
    return PeriodTypeName(repeatType_);
}

QString TTask::LeadTypeName() const
{
    return PeriodTypeName(leadType_);
}

QString TTask::NextDateText() const
{
    return Core().Regional().FormatDate(nextDate_);
}

QString TTask::CreatedText() const
{
    return Core().Regional().FormatDateTime(created_);
}

QString TTask::LastModifiedText() const
{
    return Core().Regional().FormatDateTime(lastModified_);
}

QString TTask::ParentName() const
{
    return parent_ ? parent_->name_ : QString();
}

QString TTask::ParentTypeName() const
{
    return parent_ ? parent_->TypeName() : QString();
}

QString TTask::Path() const
{
    // Climbs instead of recursing: an outline may be as deep as it is long.
    QStringList names;
    // Prepending gives top-down order: for Mow under Garden under Home, the result is "Home >>>
    // Garden >>> Mow".
    for (const TTask* item = this; item; item = item->parent_)
        names.prepend(item->name_);
    return names.join(u" >>> ");
}

int TTask::Depth() const
{
    int depth = 0;
    for (const TTask* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        ++depth;
    return depth;
}

TIconKind TTask::TypeIconKind() const
{
    return IconKindOfType(taskType_);
}

TIconKind TTask::IconKindOfType(TTaskType type)
{
    switch (type) {
    case TTaskType::Task:
        return TIconKind::Task;
    case TTaskType::Project:
        return TIconKind::Project;
    case TTaskType::Goal:
        return TIconKind::Goal;
    case TTaskType::Area:
        return TIconKind::Area;
    case TTaskType::Idea:
        return TIconKind::Idea;
    }
    return TIconKind::Area;
}

QString TTask::TypeIcon() const
{
    return Core().Config()->ShowOutlineIcons() ? TIconProvider::IconMarkup(TypeIconKind())
                                               : QString();
}

QString TTask::DeadlineText() const
{
    if (accomplishType_ == TAccomplishType::Once)
        return {};
    QString text = NextDateText();
    const TDateTime today = Core().Clock().Today();
    const TDateTime day = DateTime::DayOf(nextDate_);
    // Today is compared with the day of the next date: a day before today is shown in red, today
    // in green, and a later day in plain text. A Routinely item then gets the repeat icon.
    if (today > day)
        text = Coloured(text, u"clRed");
    else if (today == day)
        text = Coloured(text, u"clGreen");
    if (accomplishType_ == TAccomplishType::Routinely)
        text += u' ' + TIconProvider::IconMarkup(TIconKind::Repeats);
    return text;
}

void TTask::SetIdText(QStringView text)
{
    // IdFromText throws on bad text before SetId runs, so neither the id nor the index changes.
    SetId(IdFromText(text));
}

bool TTask::SetContextIdText(QStringView text)
{
    // An unreadable context id keeps the current one, which is Anywhere for a new item.
    return StoreOr(contextId_, Guid::FromRegistryText(text), [this] { return contextId_; });
}

bool TTask::SetTypeText(QStringView text)
{
    const std::optional<TTaskType> type = TaskTypeFromName(text);
    // An unknown name stores the current type again, which StoreType ignores.
    StoreType(type.value_or(taskType_));
    return type.has_value();
}

bool TTask::SetAccomplishText(QStringView text)
{
    return StoreOr(accomplishType_, AccomplishTypeFromName(text),
                   [] { return TAccomplishType::Once; });
}

bool TTask::SetStatusText(QStringView text)
{
    // Writes status_ directly rather than through SetStatus, so the done flag read from the file
    // is left alone.
    return StoreOr(status_, TaskStatusFromName(text), [this] { return status_; });
}

bool TTask::SetRepeatTypeText(QStringView text)
{
    return StoreOr(repeatType_, PeriodTypeFromName(text), [] { return TPeriodType::Days; });
}

bool TTask::SetLeadTypeText(QStringView text)
{
    return StoreOr(leadType_, PeriodTypeFromName(text), [] { return TPeriodType::Days; });
}

bool TTask::SetRepeatValueText(QStringView text)
{
    return StoreOr(repeatValue_, IntegerOf(text), [] { return 1; });
}

bool TTask::SetLeadValueText(QStringView text)
{
    return StoreOr(leadValue_, IntegerOf(text), [] { return 1; });
}

bool TTask::SetNextDateText(QStringView text)
{
    // The clock is asked for today only when the text does not parse.
    return StoreOr(nextDate_, Core().Regional().ParseDate(text, Core().Clock().CurrentYear()),
                   [] { return Core().Clock().Today(); });
}

bool TTask::SetCreatedText(QStringView text)
{
    return StoreOr(created_, Core().Regional().ParseDateTime(text, Core().Clock().CurrentYear()),
                   [] { return Core().Clock().Now(); });
}

bool TTask::SetLastModifiedText(QStringView text)
{
    return StoreOr(lastModified_,
                   Core().Regional().ParseDateTime(text, Core().Clock().CurrentYear()),
                   [] { return Core().Clock().Now(); });
}

void TTask::UpdateRows()
{
    // Before any views are installed, this does nothing.
    if (IItemViews* views = Core().ItemViews())
        views->UpdateRows(*this);
}

void TTask::DeleteRows()
{
    if (IItemViews* views = Core().ItemViews())
        views->DeleteRows(*this);
}

void TTask::UpdateOutlineCheck()
{
    if (IItemViews* views = Core().ItemViews())
        views->UpdateOutlineCheck(*this);
}
