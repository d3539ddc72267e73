#include "mainwindow/TaskEditor.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "datafile/DataFile.h"
#include "icons/IconImages.h"
#include "mainwindow/DatePicker.h"
#include "mainwindow/NotesBox.h"
#include "mainwindow/TaskPage.h"
#include "model/Contexts.h"
#include "model/Priority.h"
#include "model/Scheduling.h"
#include "model/Task.h"
#include "platform/Text.h"
#include "views/Outline.h"
#include "views/OutlineTree.h"
#include "widgets/GuardedClick.h"
#include "widgets/MarkupComboBox.h"
#include "widgets/MarkupLabel.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A number the box could not show as stored (a file may hold any) stays as stored unless the
// user changed what the box shows.
template <typename Box> int NumberFrom(const Box* box, int stored)
{
    const int value = box->value();
    return value == std::clamp(stored, box->minimum(), box->maximum()) ? stored : value;
}

QWidget* FilledPage(const QString& name, QWidget* content)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return page;
}

} // namespace

TTaskEditor::TTaskEditor(QTabWidget& pager, const TIconImages& icons, QObject* parent)
    : QObject(parent), pager_(pager), pgTask_(new TTaskPage(choosers_, icons)),
      memNotes_(new TNotesBox), labTaskInfo_(new TMarkupLabel(icons)),
      commitTimer_(new QTimer(pgTask_))
{
    memNotes_->setObjectName(u"memNotes"_qs);
    labTaskInfo_->setObjectName(u"labTaskInfo"_qs);
    labTaskInfo_->setContentsMargins(4, 4, 4, 4);
    pgNotes_ = FilledPage(u"pgNotes"_qs, memNotes_);
    pgInfo_ = FilledPage(u"pgInfo"_qs, labTaskInfo_);
    pager_.insertTab(0, pgTask_, icons.Icon(TIconKind::TaskPage), QString());
    pager_.insertTab(1, pgNotes_, icons.Icon(TIconKind::Notes), QString());
    // Named alike in both languages.
    pager_.insertTab(2, pgInfo_, icons.Icon(TIconKind::Info), u"Info"_qs);
    choosers_.FillTexts();

    // On the page, so that the window's tests find it.
    commitTimer_->setObjectName(u"CommitTimer"_qs);
    commitTimer_->setSingleShot(true);
    commitTimer_->setInterval(CommitDelay);
    connect(commitTimer_, &QTimer::timeout, this, [this] { Core().Guarded([this] { Commit(); }); });
    BindControls();
}

TTaskEditor::~TTaskEditor()
{
    // The pager announces the pages leaving, and the context chooser would report losing the
    // focus from inside the page's destruction.
    disconnect(&pager_, nullptr, this, nullptr);
    pgTask_->cboxTaskContext->removeEventFilter(this);
    delete pgTask_;
    delete pgNotes_;
    delete pgInfo_;
}

void TTaskEditor::BindControls()
{
    TTaskPage& page = *pgTask_;
    const auto edit = [this] { Core().Guarded([this] { EditStarted(); }); };
    connect(page.edTask, &QLineEdit::textEdited, this, edit);
    connect(page.tbImportance, &QSlider::valueChanged, this, edit);
    connect(page.tbEffort, &QSlider::valueChanged, this, edit);
    connect(page.spRepeatValue, &QSpinBox::valueChanged, this, edit);
    connect(page.spLeadTimeValue, &QSpinBox::valueChanged, this, edit);
    connect(page.chkDependOnPreviousItem, &QCheckBox::clicked, this, edit);
    connect(page.dtDeadline, &TDatePicker::edited, this, edit);
    connect(page.dtNextDate, &TDatePicker::edited, this, edit);
    connect(memNotes_, &TNotesBox::edited, this, edit);

    const auto choose = [this](TMarkupComboBox* box, TChooser& chooser, bool reshapes) {
        connect(box, &TMarkupComboBox::entryChosen, this, [this, &chooser, reshapes](int index) {
            Core().Guarded([&] {
                ChooseEntry(chooser, index);
                // The page takes its new shape at once, before anything is written.
                if (reshapes)
                    AdjustLayout();
            });
        });
    };
    choose(page.cboxTaskType, choosers_.type, true);
    choose(page.cboxAccomplish, choosers_.accomplish, true);
    choose(page.cboxStatus, choosers_.status, false);
    choose(page.cboxRepeatType, choosers_.repeatType, false);
    choose(page.cboxLeadTimeType, choosers_.leadType, false);
    choose(page.cboxTaskContext, choosers_.context, false);
    connect(page.cboxTaskContext, &TMarkupComboBox::quickKeyPressed, this,
            [this](QChar key) { Core().Guarded([&] { cboxTaskContextKeyDown(key); }); });
    page.cboxTaskContext->installEventFilter(this);

    OnClick(page.btnNextRepeat, this, [this] { NextRepeatClick(); });
    const auto parentClick = [this] { Core().Guarded([this] { ParentClick(); }); };
    connect(page.labParentTask, &TMarkupLabel::clicked, this, parentClick);
    connect(page.labParentTask, &TMarkupLabel::doubleClicked, this, parentClick);
    // pgrDetailsChange
    connect(&pager_, &QTabWidget::currentChanged, this,
            [this] { Core().Guarded([this] { RefreshInfo(); }); });
}

void TTaskEditor::ShowItem(TTask* item)
{
    item_ = item;
    RefreshContextChooser();
    LoadControls();
    commitTimer_->stop();
}

void TTaskEditor::LoadControls()
{
    pager_.setVisible(item_ != nullptr);
    if (!item_)
        return;
    const TTask& item = *item_;
    TTaskPage& page = *pgTask_;
    loading_ = true;
    const auto loaded = qScopeGuard([this] { loading_ = false; });
    page.edTask->setText(item.Name());
    page.edTask->setCursorPosition(0);
    page.labParentTask->SetMarkup(ImportanceCaption(item));
    page.tbImportance->setValue(item.Importance());
    choosers_.type.Select(TEditorChoosers::TypeEntry(item.TaskType()));
    memNotes_->Load(item.Note());
    page.tbEffort->setValue(item.Effort());
    page.dtDeadline->SetValue(item.NextDate());
    page.dtNextDate->SetValue(item.NextDate());
    SelectContext(item);
    choosers_.accomplish.Select(int(item.AccomplishType()));
    choosers_.leadType.Select(int(item.LeadType()));
    choosers_.repeatType.Select(int(item.RepeatType()));
    choosers_.status.Select(int(item.Status()));
    page.spLeadTimeValue->setValue(item.LeadValue());
    page.spRepeatValue->setValue(item.RepeatValue());
    page.chkDependOnPreviousItem->setChecked(item.DependOnPrevious());
    RefreshInfo();
    AdjustLayout();
}

void TTaskEditor::SelectContext(const TTask& item)
{
    const TContexts& contexts = *Core().Contexts();
    const TKavContext* context = contexts.FindById(item.ContextId());
    // Entry i is context i: two contexts alike in name and type are told apart by place, as
    // the write tells them apart. A context that is gone shows as Anywhere, the first entry.
    const int entry = context ? contexts.IndexOf(context) : -1;
    if (entry >= 0 && entry < choosers_.context.Count() &&
        choosers_.context.Entry(entry) == context->Markup())
        choosers_.context.Select(entry);
    else
        contexts.SelectInChooser(choosers_.context, context);
}

QString TTaskEditor::ImportanceCaption(const TTask& item) const
{
    QString caption = Core().Translate(u"Importance"_qs);
    if (const TTask* parent = item.Parent()) {
        caption += u' ' + Core().Translate(u"for " + AsciiLower(parent->TypeName())) +
                   u" <a href=\"nil\"><b>" + parent->Name() + u"</b></a>";
    }
    return caption;
}

void TTaskEditor::AdjustLayout()
{
    if (!item_)
        return;
    ShowForAccomplishMode();
    const bool scored = ShowForType();
    pgTask_->SetShown(pgTask_->tbEffort, true);
    ShowPriorityScore(scored);
    // By the type as stored, not as chosen.
    pgTask_->labTaskName->setText(Core().Translate(item_->TypeName()));
    pager_.setTabText(pager_.indexOf(pgNotes_),
                      Core().Translate(u"Notes"_qs) + (memNotes_->HasNotes() ? u" *" : u""));
    ShowRecommendation();
}

void TTaskEditor::ShowForAccomplishMode()
{
    TTaskPage& page = *pgTask_;
    const TAccomplishType mode = choosers_.ChosenAccomplish(item_->AccomplishType());
    page.SetShown(page.spRepeatValue, mode == TAccomplishType::Routinely);
    page.SetShown(page.dtNextDate, mode == TAccomplishType::Routinely);
    page.SetShown(page.dtDeadline, mode == TAccomplishType::ByDueDate);
    page.SetShown(page.spLeadTimeValue, mode != TAccomplishType::Once);
}

bool TTaskEditor::ShowForType()
{
    TTaskPage& page = *pgTask_;
    const TTaskType type = choosers_.ChosenType(item_->TaskType());
    if (type == TTaskType::Task || type == TTaskType::Project) {
        page.SetShown(page.cboxAccomplish, true);
        page.SetShown(page.cboxTaskContext, true);
        page.labTaskContext->setText(Core().Translate(u"Context"_qs));
        const TOutlineNode* node = item_->OutlineNode();
        page.SetShown(page.chkDependOnPreviousItem, node && node->PreviousSibling());
        return true;
    }
    for (QWidget* control :
         {static_cast<QWidget*>(page.spRepeatValue), static_cast<QWidget*>(page.dtDeadline),
          static_cast<QWidget*>(page.dtNextDate), static_cast<QWidget*>(page.spLeadTimeValue),
          static_cast<QWidget*>(page.cboxAccomplish),
          static_cast<QWidget*>(page.chkDependOnPreviousItem)})
        page.SetShown(control, false);
    const bool idea = type == TTaskType::Idea;
    page.SetShown(page.cboxTaskContext, !idea);
    // A new subitem takes its parent's context.
    page.labTaskContext->setText(Core().Translate(u"Default context for subitems"_qs));
    return !idea;
}

void TTaskEditor::ShowPriorityScore(bool scored)
{
    TMarkupLabel* label = pgTask_->labPriorityScore;
    label->SetMarkup(Core().Translate(u"Priority score"_qs) + u": " +
                     QString::number(Priority::PriorityScore(*item_)));
    pgTask_->SetShown(label, scored && Core().Config()->ShowPriorityScore());
}

void TTaskEditor::ShowRecommendation()
{
    // A task still called what every new task is called.
    const bool unnamed = item_->TaskType() == TTaskType::Task &&
                         item_->Name() == TTask::NewItemName(TTaskType::Task);
    Core().ShowHint(unnamed
                        ? Core().Translate(u"Recommendation: Task description start by verb."_qs)
                        : QString());
}

void TTaskEditor::EditStarted()
{
    if (loading_ || !item_ || commitTimer_->isActive())
        return;
    commitTimer_->start();
    // Modified from the first change on: the title says so at once, and Save, which writes the
    // change first, is offered before the change is written.
    if (!Core().DataFile()->IsModified())
        Core().SetModified(true);
}

void TTaskEditor::ChooseEntry(TChooser& chooser, int index)
{
    chooser.Select(index);
    EditStarted();
}

void TTaskEditor::CommitPendingEdit()
{
    if (commitTimer_->isActive())
        Commit();
}

void TTaskEditor::Commit()
{
    commitTimer_->stop();
    // An item released since the change (the core forgets it) has nothing left to write to.
    if (!item_ || item_ != Core().CurrentItem())
        return;
    AdjustLayout();
    WriteControls(*item_);
    item_->UpdateRows();
    RefreshInfo();
    Core().SetModified(true);
    AdjustLayout();
}

void TTaskEditor::WriteControls(TTask& item)
{
    const TTaskPage& page = *pgTask_;
    // The outline's box as it stands before the writes: the name's write redraws the node, and
    // with it the box from the done flag that the status has just set.
    const bool ticked = Core().Outline()->IsNodeChecked(item);
    const TTaskType type = choosers_.ChosenType(item.TaskType());
    item.SetTaskType(type);
    item.SetAccomplishType(choosers_.ChosenAccomplish(item.AccomplishType()));
    item.SetLeadType(choosers_.ChosenLeadType(item.LeadType()));
    item.SetRepeatType(choosers_.ChosenRepeatType(item.RepeatType()));
    item.SetStatus(choosers_.ChosenStatus(item.Status()));
    item.SetLeadValue(NumberFrom(page.spLeadTimeValue, item.LeadValue()));
    item.SetRepeatValue(NumberFrom(page.spRepeatValue, item.RepeatValue()));
    // Only a name the user edited: the edit holds a very long name cut.
    if (page.edTask->isModified())
        item.SetName(page.edTask->text());
    item.SetImportance(NumberFrom(page.tbImportance, item.Importance()));
    if (memNotes_->IsEdited())
        item.SetNote(memNotes_->TakeText());
    // Done as the outline's box shows it, so that Finished in the status chooser alone does
    // not mark the item done; an area has no box.
    item.SetChecked(type != TTaskType::Area && ticked);
    item.SetEffort(NumberFrom(page.tbEffort, item.Effort()));
    item.SetDependOnPrevious(page.chkDependOnPreviousItem->isChecked());
    if (page.IsShown(page.dtDeadline))
        item.SetNextDate(page.dtDeadline->Value());
    if (page.IsShown(page.dtNextDate))
        item.SetNextDate(page.dtNextDate->Value());
    const int entry = choosers_.context.SelectedIndex();
    if (entry >= 0) {
        const TContexts& contexts = *Core().Contexts();
        const QString& markup = choosers_.context.Entry(entry);
        // Entry i is context i; two contexts alike in name and type are told apart by place.
        const TKavContext* context = contexts.Get(entry);
        if (!context || context->Markup() != markup)
            context = contexts.FindByMarkup(markup);
        if (context)
            item.SetContextId(context->Id());
    }
    item.SetLastModified(Core().Clock().Now());
}

void TTaskEditor::RefreshInfo()
{
    if (!item_)
        return;
    labTaskInfo_->SetMarkup(Core().Translate(u"Item created"_qs) + u": " + item_->CreatedText() +
                            u"<br>" + Core().Translate(u"Last modified"_qs) + u": " +
                            item_->LastModifiedText());
}

void TTaskEditor::RefreshContextChooser()
{
    Core().Contexts()->FillChooser(choosers_.context, false);
}

void TTaskEditor::RefreshCaptions()
{
    const TCore& core = Core();
    TTaskPage& page = *pgTask_;
    pager_.setTabText(pager_.indexOf(pgTask_), core.Translate(u"Task"_qs));
    pager_.setTabText(pager_.indexOf(pgNotes_), core.Translate(u"Notes"_qs));
    page.labTaskType->setText(core.Translate(u"Type"_qs));
    page.labTaskStatus->setText(core.Translate(u"Status"_qs));
    page.labLeadTimeValue->setText(core.Translate(u"Lead time"_qs));
    page.labDeadline->setText(core.Translate(u"Deadline"_qs));
    page.labNextDate->setText(core.Translate(u"Next"_qs));
    page.labEffort->setText(core.Translate(u"Effort"_qs));
    page.chkDependOnPreviousItem->setText(core.Translate(u"Depend on previous item"_qs));
    page.btnNextRepeat->setToolTip(core.Translate(u"NextRepeatHint"_qs));
    page.btnNextRepeat->setAccessibleName(page.btnNextRepeat->toolTip());
    page.labTaskName->setText(core.Translate(u"Task"_qs));
    page.labRepeatValue->setText(core.Translate(u"Repeats every"_qs));
    page.labAccomplish->setText(core.Translate(u"Accomplish"_qs));
    RefreshContextChooser();
    choosers_.FillTexts();
    LoadControls();
}

void TTaskEditor::StartNaming()
{
    // The new item's outline node came after the item was shown: whether it can wait for the
    // item before it is known only now.
    AdjustLayout();
    pager_.setCurrentWidget(pgTask_);
    pgTask_->edTask->setFocus();
    pgTask_->edTask->selectAll();
}

void TTaskEditor::NextRepeatClick()
{
    CommitPendingEdit();
    if (!item_)
        return;
    Scheduling::AdvanceNextDate(*item_);
    item_->UpdateRows();
    LoadControls();
    Core().SetModified(true);
}

void TTaskEditor::ParentClick()
{
    Core().ShowOutlinePage();
    if (item_ && item_->Parent())
        Core().Outline()->SelectItemNode(item_->Parent());
}

void TTaskEditor::cboxTaskContextKeyDown(QChar key)
{
    // Entry i stands for context i.
    const int context = Core().Contexts()->QuickSelect(key, choosers_.context.SelectedIndex());
    if (context >= 0)
        ChooseEntry(choosers_.context, context);
}

bool TTaskEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pgTask_->cboxTaskContext) {
        const auto reason = [event] { return static_cast<QFocusEvent*>(event)->reason(); };
        // cboxTaskContextEnter and cboxTaskContextExit; the box's own pop-up is no exit.
        Core().Guarded([&] {
            if (event->type() == QEvent::FocusIn)
                Core().ShowHint(
                    Core().Translate(u"Press first letter for quick context selection"_qs));
            else if (event->type() == QEvent::FocusOut && reason() != Qt::PopupFocusReason)
                Core().ShowHint(QString());
        });
    }
    return QObject::eventFilter(watched, event);
}
