#pragma once

#include "mainwindow/EditorChoosers.h"
#include "mainwindow/TaskEditorPort.h"

#include <QObject>

class QTabWidget;
class QTimer;
class TIconImages;
class TMarkupLabel;
class TNotesBox;
class TTaskPage;

// The details pane's item editor: the pages Task, Notes and Info of the current item. There is
// no Save button: the first change the user makes arms the commit timer, and 200 ms later every
// control is written into the item at once, its rows in every view follow and the data file is
// marked modified. A change still held back is written at once whenever the window asks
// (CommitPendingEdit), so that nothing the user typed is lost to another item, a save, a command
// or the end of the program. Which controls are shown follows the type and the accomplish mode
// as chosen in the pane, before anything is written.
class TTaskEditor final : public QObject, public ITaskEditor {
    Q_OBJECT

public:
    static constexpr int CommitDelay = 200; // ms

    // Puts the pages Task, Notes and Info in front of the pager's pages.
    TTaskEditor(QTabWidget& pager, const TIconImages& icons, QObject* parent = nullptr);
    // Takes its pages out of the pager: their choosers are the editor's.
    ~TTaskEditor() override;

    void ShowItem(TTask* item) override;
    void LoadControls() override;
    void RefreshContextChooser() override;
    void RefreshCaptions() override;
    void StartNaming() override;
    void CommitPendingEdit() override;

    // The Info page: when the item was created and last modified.
    void RefreshInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindControls();
    void AdjustLayout();
    void ShowForAccomplishMode();
    // Whether the type has a priority score to show.
    bool ShowForType();
    void ShowPriorityScore(bool scored);
    void ShowRecommendation();
    // The first change arms the timer; more changes do not restart it.
    void EditStarted();
    void ChooseEntry(TChooser& chooser, int index);
    void Commit();
    void WriteControls(TTask& item);
    void NextRepeatClick();
    void ParentClick();
    void cboxTaskContextKeyDown(QChar key);
    QString ImportanceCaption(const TTask& item) const;
    void SelectContext(const TTask& item);

    QTabWidget& pager_;
    TEditorChoosers choosers_;
    TTaskPage* pgTask_;
    QWidget* pgNotes_ = nullptr;
    TNotesBox* memNotes_;
    QWidget* pgInfo_ = nullptr;
    TMarkupLabel* labTaskInfo_;
    QTimer* commitTimer_;
    TTask* item_ = nullptr;
    bool loading_ = false; // values going into the controls are no change by the user
};
