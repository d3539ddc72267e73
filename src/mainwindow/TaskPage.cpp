/*
 * Builds the Task page. The constructor creates every control through small factories that fix its
 * range and width, and groups each label with its controls into a cell widget. It then lays the
 * rows out top to bottom in one vertical layout. Cell records which cell holds each control in
 * cells_, so SetShown and IsShown act on the whole cell at once. A control that was never put into
 * a cell, such as the check box, the parent link, the importance slider or the priority score, is
 * shown and hidden on its own.
 */
#include "mainwindow/TaskPage.h"

#include "icons/IconImages.h"
#include "mainwindow/DatePicker.h"
#include "mainwindow/EditorChoosers.h"
#include "widgets/MarkupComboBox.h"
#include "widgets/MarkupLabel.h"
#include "widgets/NamedWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The widths of a pane 490 pixels wide.
constexpr int TypeWidth = 98;
constexpr int SliderWidth = 150;
constexpr int ContextWidth = 286;
constexpr int StatusWidth = 150;
constexpr int AccomplishWidth = 121;
constexpr int CountWidth = 41;
constexpr int UnitWidth = 103;
constexpr int DeadlineWidth = 113;
constexpr int NextDateWidth = 119;
constexpr QSize NextRepeatSize{25, 22};
constexpr int PriorityWidth = 222;
// The effort's label stands 65 pixels above the page's bottom edge.
constexpr int BottomMargin = 20;

QLabel* NewLabel(const QString& name)
{
    return Named<QLabel>(name);
}

QSlider* NewSlider(const QString& name)
{
    auto* slider = Named<QSlider>(name, Qt::Horizontal);
    // Values run from 0 to 100, and Page Up or Page Down moves the value by 10.
    slider->setRange(0, 100);
    slider->setPageStep(10);
    slider->setFixedWidth(SliderWidth);
    return slider;
}

QSpinBox* NewCount(const QString& name, int minimum)
{
    auto* count = Named<QSpinBox>(name);
    // The repeat count starts at 1 and the lead time at 0, so a lead time of nothing can be
    // entered but a repetition of nothing cannot.
    count->setRange(minimum, 99);
    // Two digits and the arrows, whatever the style needs for them.
    count->setFixedWidth(std::max(CountWidth, count->sizeHint().width()));
    return count;
}

// Returns the widget it was given, so the call can sit inside an expression.
template <typename Widget> Widget* Sized(Widget* widget, int width)
{
    widget->setFixedWidth(width);
    return widget;
}

} // namespace

// The initializer list follows the order in which the members are declared in the header. The
// widgets are made without a parent and become children of the page when the layouts below are
// installed on it.
TTaskPage::TTaskPage(TEditorChoosers& choosers, const TIconImages& icons, QWidget* parent)
    : QWidget(parent), labTaskType(NewLabel(u"labTaskType"_qs)),
      cboxTaskType(Named<TMarkupComboBox>(u"cboxTaskType"_qs, choosers.type, icons)),
      labTaskName(NewLabel(u"labTaskName"_qs)), edTask(Named<QLineEdit>(u"edTask"_qs)),
      labParentTask(Named<TMarkupLabel>(u"labParentTask"_qs, icons)),
      tbImportance(NewSlider(u"tbImportance"_qs)), labTaskContext(NewLabel(u"labTaskContext"_qs)),
      cboxTaskContext(Named<TMarkupComboBox>(u"cboxTaskContext"_qs, choosers.context, icons)),
      labTaskStatus(NewLabel(u"labTaskStatus"_qs)),
      cboxStatus(Named<TMarkupComboBox>(u"cboxStatus"_qs, choosers.status, icons)),
      labAccomplish(NewLabel(u"labAccomplish"_qs)),
      cboxAccomplish(Named<TMarkupComboBox>(u"cboxAccomplish"_qs, choosers.accomplish, icons)),
      labRepeatValue(NewLabel(u"labRepeatValue"_qs)),
      spRepeatValue(NewCount(u"spRepeatValue"_qs, 1)),
      cboxRepeatType(Named<TMarkupComboBox>(u"cboxRepeatType"_qs, choosers.repeatType, icons)),
      labDeadline(NewLabel(u"labDeadline"_qs)), dtDeadline(Named<TDatePicker>(u"dtDeadline"_qs)),
      labLeadTimeValue(NewLabel(u"labLeadTimeValue"_qs)),
      spLeadTimeValue(NewCount(u"spLeadTimeValue"_qs, 0)),
      cboxLeadTimeType(Named<TMarkupComboBox>(u"cboxLeadTimeType"_qs, choosers.leadType, icons)),
      chkDependOnPreviousItem(Named<QCheckBox>(u"chkDependOnPreviousItem"_qs)),
      labNextDate(NewLabel(u"labNextDate"_qs)), dtNextDate(Named<TDatePicker>(u"dtNextDate"_qs)),
      btnNextRepeat(Named<QToolButton>(u"btnNextRepeat"_qs)), labEffort(NewLabel(u"labEffort"_qs)),
      tbEffort(NewSlider(u"tbEffort"_qs)),
      labPriorityScore(Named<TMarkupLabel>(u"labPriorityScore"_qs, icons))
{
    setObjectName(u"pgTask"_qs);
    Sized(cboxTaskType, TypeWidth);
    Sized(cboxTaskContext, ContextWidth);
    Sized(cboxStatus, StatusWidth);
    Sized(cboxAccomplish, AccomplishWidth);
    Sized(cboxRepeatType, UnitWidth);
    Sized(cboxLeadTimeType, UnitWidth);
    Sized(dtDeadline, DeadlineWidth);
    Sized(dtNextDate, NextDateWidth);
    Sized(labPriorityScore, PriorityWidth);
    // Together with the stretch in the bottom row, this keeps the score text flush with the page's
    // right edge.
    labPriorityScore->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnNextRepeat->setFixedSize(NextRepeatSize);
    btnNextRepeat->setIcon(icons.Icon(TIconKind::Repeats));
    // The parent's name is a link: the whole label answers a click.
    labParentTask->setCursor(Qt::PointingHandCursor);

    auto* nameRow = new QHBoxLayout;
    // Stretch factor 1 gives the name field all the width the type cell leaves over.
    nameRow->addWidget(Cell(labTaskType, {cboxTaskType}));
    nameRow->addWidget(Cell(labTaskName, {edTask}), 1);

    auto* contextRow = new QHBoxLayout;
    contextRow->addWidget(Cell(labTaskContext, {cboxTaskContext}));
    // The stretch pushes the status cell to the right edge.
    contextRow->addStretch(1);
    contextRow->addWidget(Cell(labTaskStatus, {cboxStatus}));

    // The due date stands where the repetition stands, as only one of them is ever shown.
    auto* accomplishRow = new QHBoxLayout;
    accomplishRow->addWidget(Cell(labAccomplish, {cboxAccomplish}));
    // Both the count and its unit map to this one cell, so hiding either one hides the other and
    // the label too.
    accomplishRow->addWidget(Cell(labRepeatValue, {spRepeatValue, cboxRepeatType}));
    accomplishRow->addWidget(Cell(labDeadline, {dtDeadline}));
    accomplishRow->addWidget(Cell(labLeadTimeValue, {spLeadTimeValue, cboxLeadTimeType}));
    accomplishRow->addStretch(1);

    auto* nextRow = new QHBoxLayout;
    // Bottom alignment sets the box level with the date picker rather than with the label above
    // it.
    nextRow->addWidget(chkDependOnPreviousItem, 0, Qt::AlignBottom);
    nextRow->addStretch(1);
    nextRow->addWidget(Cell(labNextDate, {dtNextDate, btnNextRepeat}));

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(Cell(labEffort, {tbEffort}));
    bottomRow->addStretch(1);
    bottomRow->addWidget(labPriorityScore, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    // The larger bottom margin, together with the stretch after the next row, sets how far the
    // effort and score sit from the page's bottom edge.
    layout->setContentsMargins(8, 8, 8, BottomMargin);
    layout->setSpacing(10);
    layout->addLayout(nameRow);
    layout->addWidget(labParentTask);
    layout->addWidget(tbImportance);
    layout->addLayout(contextRow);
    layout->addLayout(accomplishRow);
    layout->addLayout(nextRow);
    // All spare height goes here, so the bottom row stays at the bottom whatever the page's size.
    layout->addStretch(1);
    layout->addLayout(bottomRow);
}

// The controls must not be empty, because the label's buddy is the first of them. The cell has no
// parent until the caller adds it to a layout. Inside the cell there are 2 pixels between the
// label and the controls and 4 pixels between the controls themselves.
QWidget* TTaskPage::Cell(QLabel* label, std::initializer_list<QWidget*> controls)
{
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* control : controls) {
        row->addWidget(control);
        // A control passed to a second Cell call would be remapped to the later cell.
        cells_.insert(control, cell);
    }
    layout->addLayout(row);
    // The buddy lets the label's mnemonic move focus to the first control.
    label->setBuddy(*controls.begin());
    return cell;
}

void TTaskPage::SetShown(QWidget* control, bool shown)
{
    // A control without a cell falls back to itself. For example, SetShown(cboxRepeatType, false)
    // hides labRepeatValue, spRepeatValue and cboxRepeatType together.
    cells_.value(control, control)->setVisible(shown);
}

bool TTaskPage::IsShown(const QWidget* control) const
{
    const QWidget* cell = cells_.value(control, nullptr);
    // isHidden reports only whether the widget itself was hidden. The answer therefore does not
    // depend on whether the page is on screen at the moment.
    return !(cell ? cell : control)->isHidden();
}
