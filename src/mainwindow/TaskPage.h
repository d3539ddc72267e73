#pragma once

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QToolButton;
class TDatePicker;
struct TEditorChoosers;
class TIconImages;
class TMarkupComboBox;
class TMarkupLabel;

// The Task page of the details pane: every control of the current item's fields, named after
// it, in its place from top to bottom: type and name; the importance with the parent's link;
// context and status; the accomplish mode with the repetition, the due date and the lead time;
// waiting for the previous item and the next date; at the bottom the effort and the priority
// score. What the controls hold is the item editor's business; the page only arranges them and
// shows or hides each together with what belongs to it (its label, its unit, its button).
class TTaskPage final : public QWidget {
    Q_OBJECT

public:
    TTaskPage(TEditorChoosers& choosers, const TIconImages& icons, QWidget* parent = nullptr);

    // The control with its label and companions.
    void SetShown(QWidget* control, bool shown);
    bool IsShown(const QWidget* control) const;

    QLabel* labTaskType;
    TMarkupComboBox* cboxTaskType;
    QLabel* labTaskName; // edTask's own label
    QLineEdit* edTask;
    TMarkupLabel* labParentTask;
    QSlider* tbImportance;
    QLabel* labTaskContext;
    TMarkupComboBox* cboxTaskContext;
    QLabel* labTaskStatus;
    TMarkupComboBox* cboxStatus;
    QLabel* labAccomplish; // cboxAccomplish's own label
    TMarkupComboBox* cboxAccomplish;
    QLabel* labRepeatValue; // spRepeatValue's own label
    QSpinBox* spRepeatValue;
    TMarkupComboBox* cboxRepeatType;
    QLabel* labDeadline;
    TDatePicker* dtDeadline;
    QLabel* labLeadTimeValue; // spLeadTimeValue's own label
    QSpinBox* spLeadTimeValue;
    TMarkupComboBox* cboxLeadTimeType;
    QCheckBox* chkDependOnPreviousItem;
    QLabel* labNextDate;
    TDatePicker* dtNextDate;
    QToolButton* btnNextRepeat;
    QLabel* labEffort;
    QSlider* tbEffort;
    TMarkupLabel* labPriorityScore;

private:
    // A column of a label over controls, shown and hidden as one with the first control.
    QWidget* Cell(QLabel* label, std::initializer_list<QWidget*> controls);

    QHash<const QWidget*, QWidget*> cells_;
};
