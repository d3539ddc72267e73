/*
 * Runs a Qt Test suite against the task details page of the main window, each test starting the
 * program through TEditorFixture on a copy of the small data file. A test selects an item, works
 * the page's controls as a user would (typing, clicks, or emitting a combo box's activated
 * signal), then checks the item, the lists, the outline, the window title or the saved file. Edits
 * reach the item only when the timer named CommitTimer fires: tests wait for it with QTRY macros
 * or stretch its interval so only the following action can write the edit. Each slot ending in
 * _data supplies the rows that the slot of the same name reads with QFETCH and QTEST.
 */
#include "MainFormFixture.h"

#include "languages/LanguagesEngine.h"
#include "mainwindow/DatePicker.h"
#include "mainwindow/NotesBox.h"
#include "mainwindow/TaskEditor.h"
#include "mainwindow/TaskPage.h"
#include "model/Contexts.h"
#include "views/Done.h"
#include "views/Goals.h"
#include "views/Projects.h"
#include "views/ToDo.h"
#include "widgets/MarkupComboBox.h"
#include "widgets/MarkupLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// The details pane as a user works in it: the controls each item shows, the change written
// 200 ms later into the item and every list, and never a change lost to what the user does next.
class TestTaskEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs these slots in declaration order, and calls each _data slot first to build the
    // rows for the slot sharing its name.
    void controls_followTypeAndAccomplishMode_data();
    void controls_followTypeAndAccomplishMode();
    void load_showsTheItem();
    void importanceCaption_linksTheParent_data();
    void importanceCaption_linksTheParent();
    void priorityScore_onlyWhenConfiguredAndScored_data();
    void priorityScore_onlyWhenConfiguredAndScored();

    void commit_200msLater_reachesEveryList();
    void commit_finishedStatusLeavesTheDoneFlag_data();
    void commit_finishedStatusLeavesTheDoneFlag();
    void commit_dateOfThePickerShown();
    void missingContext_showsAnywhereAndBecomesIt();
    void sameLookingContexts_keepTheChosenOne_data();
    void sameLookingContexts_keepTheChosenOne();
    void untouchedValues_stayAsStored();
    void datePicker_shortFormFourDigitYearKeepsTheTime();

    // The three pending-edit tests hold the commit timer back, so the edit can reach the item or
    // file only through the action that follows it.
    void pendingEdit_writtenBeforeWhatComesNext_data();
    void pendingEdit_writtenBeforeWhatComesNext();
    void pendingEdit_writtenByTheAutoSave();
    void pendingEdit_notLostToACommandThatReloads();

    void nextRepeat_advancesTheNextDate();
    void parentClick_selectsTheParentInTheOutline_data();
    void parentClick_selectsTheParentInTheOutline();
    void recommendationHint_inBothLanguages_data();
    void recommendationHint_inBothLanguages();
    void contextChooser_hintAndQuickSelection();
    void notesTab_marksNotesThatAreNotBlank();
    void refreshCaptions_afterALanguageSwitch();
};

namespace {

// The program with the small data file, the details pane's controls at hand.
class TEditorFixture : public TMainFormFixture {
public:
    // The ini text goes to the base fixture as the program's settings; an empty string starts it
    // with none.
    explicit TEditorFixture(const QString& ini = {}) : TMainFormFixture(ini)
    {
        // The program is started on the copied path, so every save lands in path_, which OnDisk
        // and ElementOnDisk read back.
        path_ = CopySmallFile();
        Start({path_});
    }

    // The accessors look widgets up by object name on each call rather than caching pointers.
    TTaskPage& Page() { return *Find<TTaskPage>(u"pgTask"_s); }
    QTabWidget& Details() { return *Find<QTabWidget>(u"pgrDetails"_s); }
    QByteArray OnDisk() const { return ReadFile(path_); }
    QString Hint() { return Find<TMarkupLabel>(u"panHint"_s)->Markup(); }
    // The tab index is found from the pgNotes page rather than assumed, so the caption read is the
    // notes tab's wherever it sits.
    QString NotesTab() { return Details().tabText(Details().indexOf(Find<QWidget>(u"pgNotes"_s))); }

    // The controls that hide and show, by name, as the page shows them now.
    QStringList Shown()
    {
        // Shown filters this list in place, so the expected lists in the data rows must name
        // controls in this same order for the QStringList comparison to match.
        static const QStringList names = {u"cboxAccomplish"_s,   u"spRepeatValue"_s,
                                          u"cboxRepeatType"_s,   u"labDeadline"_s,
                                          u"dtDeadline"_s,       u"spLeadTimeValue"_s,
                                          u"cboxLeadTimeType"_s, u"chkDependOnPreviousItem"_s,
                                          u"labNextDate"_s,      u"dtNextDate"_s,
                                          u"btnNextRepeat"_s,    u"labTaskContext"_s,
                                          u"cboxTaskContext"_s,  u"labEffort"_s,
                                          u"tbEffort"_s,         u"labPriorityScore"_s};
        QStringList shown;
        for (const QString& name : names) {
            // isVisibleTo asks whether the widget would show if the page did, so the answer does
            // not depend on which tab is current or whether the window is on screen.
            if (Find<QWidget>(name)->isVisibleTo(&Page()))
                shown.append(name);
        }
        return shown;
    }

    // As a pick in the box's pop-up does it.
    static void Choose(TMarkupComboBox* box, int index) { Q_EMIT box->activated(index); }
    // The item's XML element in the file on disk.
    QByteArray ElementOnDisk(const QString& name) const
    {
        // Reads the whole saved file each call, so the result reflects the last save, not the item
        // in memory.
        const QByteArray onDisk = OnDisk();
        const qsizetype at = onDisk.indexOf(QByteArray("<name>" + name.toUtf8() + "</name>"));
        // An unknown name gives an empty array, which then contains nothing a test looks for.
        if (at < 0)
            return {};
        // Walks back from the name to the nearest opening task tag; for
        // "<task><name>A</name><note>x</note></task>" the slice runs from "<task>" up to, but not
        // including, "</task>".
        const qsizetype start = onDisk.lastIndexOf("<task>", at);
        return onDisk.mid(start, onDisk.indexOf("</task>", at) - start);
    }

private:
    QString path_;
};

// Tests read isActive to tell whether an edit is still waiting, and raise its interval so that it
// cannot fire during the test.
QTimer* CommitTimer(TMainFormFixture& fixture)
{
    return fixture.Find<QTimer>(u"CommitTimer"_s);
}

} // namespace

void TestTaskEditor::controls_followTypeAndAccomplishMode_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("type");       // entry: 0 Task, 1 Project, 2 Goal, 3 Area, 4 Idea
    QTest::addColumn<int>("accomplish"); // entry = mode; -1: as stored
    QTest::addColumn<QStringList>("shown");

    // Context, effort and priority score show for every type but idea; ideas keep only the effort
    // controls, as the last row shows.
    const QStringList always{u"labTaskContext"_s, u"cboxTaskContext"_s, u"labEffort"_s,
                             u"tbEffort"_s, u"labPriorityScore"_s};
    const QStringList once =
        QStringList{u"cboxAccomplish"_s, u"chkDependOnPreviousItem"_s} + always;
    // Routinely adds the repeat, lead time and next-date controls; by due date swaps the repeat
    // and next date for the deadline picker.
    const QStringList routinely =
        QStringList{u"cboxAccomplish"_s,  u"spRepeatValue"_s,    u"cboxRepeatType"_s,
                    u"spLeadTimeValue"_s, u"cboxLeadTimeType"_s, u"chkDependOnPreviousItem"_s,
                    u"labNextDate"_s,     u"dtNextDate"_s,       u"btnNextRepeat"_s} +
        always;
    const QStringList byDueDate =
        QStringList{u"cboxAccomplish"_s,  u"labDeadline"_s,      u"dtDeadline"_s,
                    u"spLeadTimeValue"_s, u"cboxLeadTimeType"_s, u"chkDependOnPreviousItem"_s} +
        always;
    // Accomplish entries, as the rows use them: 0 once, 1 routinely, 2 by due date.
    QTest::newRow("task, once") << u"Paint the fence"_s << 0 << 0 << once;
    QTest::newRow("task, routinely (as stored)") << u"Water plants"_s << 0 << -1 << routinely;
    QTest::newRow("task, by due date") << u"Paint the fence"_s << 0 << 2 << byDueDate;
    QTest::newRow("project, routinely") << u"Paint the fence"_s << 1 << 1 << routinely;
    // Buy paint is the first child of its parent, so it has no previous item and the depend check
    // box stays hidden.
    QTest::newRow("first child: no waiting for a previous item")
        << u"Buy paint"_s << 0 << 2
        << QStringList{u"cboxAccomplish"_s, u"labDeadline"_s, u"dtDeadline"_s, u"spLeadTimeValue"_s,
                       u"cboxLeadTimeType"_s} +
               always;
    // Water plants is stored as routinely, yet as a goal none of the accomplish controls show.
    QTest::newRow("goal, even when routine") << u"Water plants"_s << 2 << -1 << always;
    QTest::newRow("area") << u"Paint the fence"_s << 3 << 2 << always;
    QTest::newRow("idea: effort only")
        << u"Water plants"_s << 4 << -1 << QStringList{u"labEffort"_s, u"tbEffort"_s};
}

// What the page shows follows the choosers at once, before anything is written, and stays so
// after the commit.
void TestTaskEditor::controls_followTypeAndAccomplishMode()
{
    QFETCH(QString, item);
    QFETCH(int, type);
    QFETCH(int, accomplish);
    // ShowPriorityScore=1 lets labPriorityScore appear, which every expected list but the idea's
    // includes.
    TEditorFixture fixture(u"[Environment]\nShowPriorityScore=1\n"_s);
    fixture.Select(item);
    TTaskPage& page = fixture.Page();
    const TTaskType storedType = fixture.Item(item)->TaskType();

    // A pick counts as an edit even when it repeats the entry already shown: the "as stored" row
    // picks type 0 for a task and still expects today's modification date below.
    TEditorFixture::Choose(page.cboxTaskType, type);
    if (accomplish >= 0)
        TEditorFixture::Choose(page.cboxAccomplish, accomplish);

    // Checked before any commit: the page follows the choosers while the item still holds its
    // stored type.
    QTEST(fixture.Shown(), "shown");
    QCOMPARE(fixture.Item(item)->TaskType(), storedType);
    // The 5000 ms wait is generous against the 200 ms delay; once the timer stops, the commit has
    // run.
    QTRY_VERIFY_WITH_TIMEOUT(!CommitTimer(fixture)->isActive(), 5000);
    // TypeEntries maps the chooser's index to the type stored, so row type 4 must store
    // TypeEntries[4].
    QCOMPARE(fixture.Item(item)->TaskType(), TEditorChoosers::TypeEntries[std::size_t(type)]);
    QCOMPARE(fixture.Item(item)->LastModified(), TMainFormFixture::Today());
    // Checked again after the commit, which reloads the page from the item and must show the same
    // controls.
    QTEST(fixture.Shown(), "shown");
}

void TestTaskEditor::load_showsTheItem()
{
    TEditorFixture fixture;
    fixture.Select(u"Water plants"_s);
    TTaskPage& page = fixture.Page();

    QCOMPARE(page.edTask->text(), u"Water plants"_s);
    QCOMPARE(page.labTaskName->text(), u"Task"_s);
    QCOMPARE(page.cboxTaskType->currentIndex(), 0);
    // Index 1 is routinely, matching the repeat controls checked next.
    QCOMPARE(page.cboxAccomplish->currentIndex(), 1);
    QCOMPARE(page.spRepeatValue->value(), 1);
    QCOMPARE(page.cboxStatus->currentIndex(), 1);
    QCOMPARE(fixture.core().Contexts()->Get(page.cboxTaskContext->currentIndex())->Name(),
             u"Home"_s);
    QCOMPARE(page.dtNextDate->date(), QDate(2026, 3, 16));
    // The info label uses the month/day/year form and a 12-hour clock with seconds.
    QCOMPARE(fixture.Find<TMarkupLabel>(u"labTaskInfo"_s)->Markup(),
             u"Item created: 1/5/2026 9:15:00 AM<br>Last modified: 3/1/2026 2:30:00 PM"_s);
    const QStringList tabs{fixture.Details().tabText(0), fixture.Details().tabText(1),
                           fixture.Details().tabText(2)};
    QCOMPARE(tabs, (QStringList{u"Task"_s, u"Notes"_s, u"Info"_s}));
    QCOMPARE(fixture.Find<QLabel>(u"labDeadline"_s)->text(), u"Due date"_s);
    // Nothing loaded counts as a change.
    QVERIFY(!CommitTimer(fixture)->isActive());
    // No trailing asterisk: selecting and loading an item leaves the file unmodified.
    QCOMPARE(fixture.window().windowTitle(), u"Tavolin: small.kav"_s);

    // A goal renames the name caption and turns the context caption into the default for its
    // subitems.
    fixture.Select(u"Fitness"_s);
    QCOMPARE(page.labTaskName->text(), u"Goal"_s);
    QCOMPARE(page.labTaskContext->text(), u"Default context for subitems"_s);
}

void TestTaskEditor::importanceCaption_linksTheParent_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    // A top-level item has no parent to link, so the caption is plain text.
    QTest::newRow("top level") << u"Home"_s << u"Importance"_s;
    QTest::newRow("under an area")
        << u"Garden"_s << u"Importance for area <a href=\"nil\"><b>Home</b></a>"_s;
    QTest::newRow("under a project")
        << u"Buy paint"_s << u"Importance for project <a href=\"nil\"><b>Garden</b></a>"_s;
}

void TestTaskEditor::importanceCaption_linksTheParent()
{
    QFETCH(QString, item);
    TEditorFixture fixture;
    fixture.Select(item);
    QTEST(fixture.Page().labParentTask->Markup(), "caption");
}

void TestTaskEditor::priorityScore_onlyWhenConfiguredAndScored_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("shown");
    QTest::newRow("task, on") << true << u"Buy paint"_s << true;
    QTest::newRow("goal, on") << true << u"Fitness"_s << true;
    // Ideas never show a score, even with the setting on.
    QTest::newRow("idea, on") << true << u"Build a pond"_s << false;
    QTest::newRow("task, off") << false << u"Buy paint"_s << false;
}

void TestTaskEditor::priorityScore_onlyWhenConfiguredAndScored()
{
    QFETCH(bool, configured);
    QFETCH(QString, item);
    TEditorFixture fixture(configured ? u"[Environment]\nShowPriorityScore=1\n"_s : QString());
    fixture.Select(item);
    TTaskPage& page = fixture.Page();
    QTEST(page.labPriorityScore->isVisibleTo(&page), "shown");
    // Only Buy paint has its score values checked; the other rows test visibility alone.
    if (item != u"Buy paint")
        return;
    // Importance 50 under Garden's 80: a weight of 40.
    QCOMPARE(page.labPriorityScore->Markup(), u"Priority score: 960000"_s);
    // Raising importance from 50 to 100 lowers the shown score from 960000 to 920000.
    page.tbImportance->setValue(100);
    // QTRY because the new score need not be shown at the moment setValue returns.
    QTRY_COMPARE(page.labPriorityScore->Markup(), u"Priority score: 920000"_s);
}

void TestTaskEditor::commit_200msLater_reachesEveryList()
{
    TEditorFixture fixture;
    fixture.Select(u"Send report"_s);
    TTaskPage& page = fixture.Page();
    TTask* item = fixture.Item(u"Send report"_s);
    // The item starts in the to-do list, so its leaving that list after the type change is
    // observable.
    QVERIFY(Names(fixture.core().TodoView()->List()).contains(u"Send report"_s));
    // Started before the first key, so the elapsed time bounds how early the commit could have
    // run.
    QElapsedTimer clock;
    clock.start();

    page.edTask->setFocus();
    page.edTask->selectAll();
    QTest::keyClicks(page.edTask, u"Plan the launch"_s);
    // The type pick comes after the typing, while the timer is already running from the first
    // keystroke.
    TEditorFixture::Choose(page.cboxTaskType, 1); // Project

    // One commit, 200 ms after the first change, however many changes followed.
    QCOMPARE(item->Name(), u"Send report"_s);
    QVERIFY(CommitTimer(fixture)->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(item->Name(), u"Plan the launch"_s, 5000);
    // Proves the commit did not run before CommitDelay had passed since the first change.
    QVERIFY(clock.elapsed() >= TTaskEditor::CommitDelay);
    QCOMPARE(item->TaskType(), TTaskType::Project);
    QCOMPARE(item->LastModified(), TMainFormFixture::Today());
    // As a project the item leaves the to-do list under both its old and new names and appears
    // among projects.
    QVERIFY(!Names(fixture.core().TodoView()->List()).contains(u"Send report"_s));
    QVERIFY(!Names(fixture.core().TodoView()->List()).contains(u"Plan the launch"_s));
    QVERIFY(Names(fixture.core().ProjectsView()->List()).contains(u"Plan the launch"_s));
    QVERIFY(item->OutlineNode()->Text().contains(u"Plan the launch"_s));
    // The asterisk marks the file as changed but not yet saved.
    QVERIFY(fixture.window().windowTitle().endsWith(u'*'));
    QCOMPARE(page.labTaskName->text(), u"Project"_s);
    // The info label is rebuilt after the commit and ends with the new modification time.
    QVERIFY(fixture.Find<TMarkupLabel>(u"labTaskInfo"_s)
                ->Markup()
                .endsWith(u"3/15/2026 10:30:00 AM"_s));
}

void TestTaskEditor::commit_finishedStatusLeavesTheDoneFlag_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("done");
    // Status entry 4 is Finished and 1 is Active; the rows show the status and the done flag are
    // stored apart.
    QTest::newRow("Finished on an open task: still open") << u"Buy paint"_s << 4 << false;
    QTest::newRow("Active on a done project: still done") << u"Old chores"_s << 1 << true;
}

void TestTaskEditor::commit_finishedStatusLeavesTheDoneFlag()
{
    QFETCH(QString, item);
    QFETCH(int, status);
    TEditorFixture fixture;
    fixture.Select(item);

    TEditorFixture::Choose(fixture.Page().cboxStatus, status);

    // QTRY waits for the commit, after which the stored status equals the chosen index.
    QTRY_COMPARE(int(fixture.Item(item)->Status()), status);
    QTEST(fixture.Item(item)->Checked(), "done");
    // The outline's check mark follows the done flag, not the status.
    QTEST(fixture.core().Outline()->IsNodeChecked(*fixture.Item(item)), "done");
}

// By due date to routinely: the next-date picker takes the deadline's place, and its value is
// the one stored.
void TestTaskEditor::commit_dateOfThePickerShown()
{
    TEditorFixture fixture;
    fixture.Select(u"Paint the fence"_s);
    TTaskPage& page = fixture.Page();
    // By due date shows the deadline picker, whose date is stored as the item's next date.
    TEditorFixture::Choose(page.cboxAccomplish, 2);
    page.dtDeadline->setDate(QDate(2026, 4, 1));
    QTRY_COMPARE(fixture.Item(u"Paint the fence"_s)->NextDate(),
                 DateTime::FromDate(QDate(2026, 4, 1)));

    // Routinely hides the deadline picker and shows the next-date picker in its place, both
    // standing for the one stored field.
    TEditorFixture::Choose(page.cboxAccomplish, 1);
    page.dtNextDate->setDate(QDate(2026, 5, 2));
    page.dtDeadline->setDate(QDate(2026, 6, 3)); // hidden: not written

    // The accomplish type serves as the sign that the second commit has run.
    QTRY_COMPARE(fixture.Item(u"Paint the fence"_s)->AccomplishType(), TAccomplishType::Routinely);
    QCOMPARE(fixture.Item(u"Paint the fence"_s)->NextDate(), DateTime::FromDate(QDate(2026, 5, 2)));
}

void TestTaskEditor::missingContext_showsAnywhereAndBecomesIt()
{
    TEditorFixture fixture;
    TTask* item = fixture.Item(u"Send report"_s);
    // An id that matches no context in the list.
    item->SetContextIdText(u"{00000000-0000-0000-0000-0000000000FF}");
    fixture.Select(u"Send report"_s);
    TTaskPage& page = fixture.Page();
    // With its context missing, the chooser falls back to entry 0, which is Anywhere.
    QCOMPARE(page.cboxTaskContext->currentIndex(), 0);

    // An edit to something else commits the whole page, the context shown included.
    page.tbEffort->setValue(20);

    QTRY_COMPARE(item->Effort(), 20);
    // The unknown id is replaced by Anywhere's, the context the page showed.
    QCOMPARE(item->ContextIdText(), TContexts::AnywhereId());
}

// Two contexts with one name and type look alike in the chooser: the item keeps its own.
void TestTaskEditor::sameLookingContexts_keepTheChosenOne_data()
{
    QTest::addColumn<bool>("onTheFirst");
    QTest::newRow("the first of two") << true;
    QTest::newRow("the last of two") << false;
}

// Two places called Office: an item on either stays on its own through an edit of anything else.
void TestTaskEditor::sameLookingContexts_keepTheChosenOne()
{
    QFETCH(bool, onTheFirst);
    TEditorFixture fixture;
    TContexts& contexts = *fixture.core().Contexts();
    // Get(1) is an existing context; the twin added below copies its name and type.
    TKavContext* first = contexts.Get(1);
    TKavContext* twin = contexts.Add();
    twin->SetName(first->Name());
    twin->SetContextType(first->ContextType());
    // Equal markup means the chooser's two entries look the same, so the selection must follow the
    // item's id rather than the entry's text.
    QCOMPARE(twin->Markup(), first->Markup());
    TKavContext* own = onTheFirst ? first : twin;
    TTask* item = fixture.Item(u"Send report"_s);
    item->SetContextId(own->Id());
    fixture.Select(u"Send report"_s);
    // The chooser selects the index of the item's own context, not the first entry with matching
    // text.
    QCOMPARE(fixture.Page().cboxTaskContext->currentIndex(), contexts.IndexOf(own));

    fixture.Page().tbEffort->setValue(20);

    QTRY_COMPARE(item->Effort(), 20);
    QCOMPARE(item->ContextId(), own->Id());
}

// Values the controls cannot show as stored are written back only when the user changes them.
void TestTaskEditor::untouchedValues_stayAsStored()
{
    TEditorFixture fixture;
    TTask* item = fixture.Item(u"Send report"_s);
    // Each value here is one the controls would show differently: a zero repeat, a large lead
    // time, importance above the slider's reach, a time of day the picker does not show.
    item->SetRepeatValue(0);
    item->SetLeadValue(250);
    item->SetImportance(140);
    const TDateTime stored = DateTime::Compose(QDate(2026, 3, 20), QTime(17, 45));
    item->SetNextDate(stored);
    // By due date makes the deadline picker show the next date, whose 17:45 time the picker cannot
    // display.
    item->SetAccomplishType(TAccomplishType::ByDueDate);
    // Longer than a line edit holds: the edit shows it cut.
    const QString longName = u"Send report "_s.repeated(4000);
    // "Send report " is 12 characters, so 4000 copies make 48000, above QLineEdit's default
    // maximum length of 32767.
    item->SetName(longName);
    // The outline selection loads the page from the item after the direct changes above.
    fixture.core().Outline()->SelectItemNode(item);
    QCOMPARE_LT(fixture.Page().edTask->text().size(), longName.size());

    // An edit to another field starts a commit that must not rewrite the untouched ones.
    fixture.Page().tbEffort->setValue(20);

    QTRY_COMPARE(item->Effort(), 20);
    QCOMPARE(item->Name(), longName);
    QCOMPARE(item->RepeatValue(), 0);
    QCOMPARE(item->LeadValue(), 250);
    QCOMPARE(item->Importance(), 140);
    QCOMPARE(item->NextDate(), stored);
}

void TestTaskEditor::datePicker_shortFormFourDigitYearKeepsTheTime()
{
    TEditorFixture fixture;
    TTask* item = fixture.Item(u"Water plants"_s);
    // An 8:00 time on the stored next date, which the date-only picker cannot show.
    item->SetNextDate(DateTime::Compose(QDate(2026, 3, 16), QTime(8, 0)));
    fixture.Select(u"Water plants"_s);
    TDatePicker* picker = fixture.Page().dtNextDate;
    QCOMPARE(picker->displayFormat(), u"M/d/yyyy"_s);
    QCOMPARE(picker->text(), u"3/16/2026"_s);
    QVERIFY(picker->calendarPopup());

    // Typed into the day's section: 3/20/2026.
    picker->setFocus();
    // The day section is selected so the typed digits replace 16.
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(picker, u"20"_s);

    // Only the date changes; the 8:00 time survives the commit.
    QTRY_COMPARE(item->NextDate(), DateTime::Compose(QDate(2026, 3, 20), QTime(8, 0)));
}

void TestTaskEditor::pendingEdit_writtenBeforeWhatComesNext_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("another item selected") << u"select"_s;
    QTest::newRow("Ctrl+S") << u"save"_s;
    QTest::newRow("window closed, Yes to saving") << u"close"_s;
}

// Typed, and at once something else: the typed text is in the file afterwards.
void TestTaskEditor::pendingEdit_writtenBeforeWhatComesNext()
{
    QFETCH(QString, next);
    TEditorFixture fixture;
    fixture.Select(u"Send report"_s);
    // A test must not depend on the machine's speed: the timer is kept from firing.
    CommitTimer(fixture)->setInterval(600000);
    TTaskPage& page = fixture.Page();
    page.edTask->setFocus();
    page.edTask->selectAll();
    QTest::keyClicks(page.edTask, u"Send the report"_s);
    // A second pending edit, in the notes box, after the one in the name field.
    auto* notes = fixture.Find<TNotesBox>(u"memNotes"_s);
    QTest::keyClicks(notes, u"By Friday"_s);
    // Neither edit has reached the item yet.
    QCOMPARE(fixture.Item(u"Send report"_s)->Name(), u"Send report"_s);

    // Selecting another item writes the pending edit first, so the item is found under its new
    // name with its note; Ctrl+S then saves.
    if (next == u"select") {
        fixture.Select(u"Fitness"_s);
        QCOMPARE(fixture.Item(u"Send the report"_s)->Note(), u"By Friday"_s);
        QCOMPARE(page.edTask->text(), u"Fitness"_s);
        QTest::keyClick(&fixture.window(), Qt::Key_S, Qt::ControlModifier);
    } else if (next == u"save") {
        QTest::keyClick(&fixture.window(), Qt::Key_S, Qt::ControlModifier);
    } else {
        // Queues a Yes for the save question that closing a modified window asks.
        fixture.prompts().QueueAnswer(true);
        fixture.window().close();
        // Exactly one question shows that closing asked to save once.
        QCOMPARE(fixture.prompts().Questions().size(), 1);
    }

    // The saved element is found by the new name, so both the rename and the note reached the
    // file.
    const QByteArray element = fixture.ElementOnDisk(u"Send the report"_s);
    // On failure QVERIFY2 prints the whole file.
    QVERIFY2(element.contains("<note>By Friday</note>"), fixture.OnDisk().constData());
    QCOMPARE(fixture.prompts().Errors(), QStringList());
}

void TestTaskEditor::pendingEdit_writtenByTheAutoSave()
{
    TEditorFixture fixture(u"[Environment]\nAutoSave=1\n"_s);
    fixture.Select(u"Send report"_s);
    // The lead-time edit stays pending until the autosave writes it.
    CommitTimer(fixture)->setInterval(600000);
    fixture.Page().spLeadTimeValue->setValue(7);

    // One autosave tick is called directly rather than waited for.
    fixture.core().DataFile()->AutoSaveTick();

    QVERIFY(fixture.ElementOnDisk(u"Send report"_s).contains("<leadvalue>7</leadvalue>"));
    // No asterisk: the autosave wrote the pending edit and left the file marked saved.
    QCOMPARE(fixture.window().windowTitle(), u"Tavolin: small.kav"_s);
}

// A done link, which reloads the editor from the item, does not wipe what was typed.
void TestTaskEditor::pendingEdit_notLostToACommandThatReloads()
{
    TEditorFixture fixture;
    fixture.Select(u"Buy paint"_s);
    CommitTimer(fixture)->setInterval(600000);
    TTaskPage& page = fixture.Page();
    page.edTask->setFocus();
    page.edTask->selectAll();
    QTest::keyClicks(page.edTask, u"Buy green paint"_s);

    TTask* item = fixture.Item(u"Buy paint"_s);
    // Clicking the item's link in the to-do list marks it done and reloads the page from the item.
    fixture.core().TodoView()->List().ClickLink(item->ToDoRow());

    QVERIFY(item->Checked());
    // The typed name was written before the reload, so the item and the field both keep it.
    QCOMPARE(item->Name(), u"Buy green paint"_s);
    QCOMPARE(page.edTask->text(), u"Buy green paint"_s);
}

void TestTaskEditor::nextRepeat_advancesTheNextDate()
{
    TEditorFixture fixture;
    fixture.Select(u"Water plants"_s);
    TTaskPage& page = fixture.Page();
    QVERIFY(page.btnNextRepeat->isVisible());

    // One click on the next-repeat button.
    QTest::mouseClick(page.btnNextRepeat, Qt::LeftButton);

    // Every week.
    QCOMPARE(fixture.Item(u"Water plants"_s)->NextDate(), DateTime::FromDate(QDate(2026, 3, 23)));
    // Water plants repeats every week, so 3/16/2026 plus 7 days gives 3/23/2026.
    QCOMPARE(page.dtNextDate->date(), QDate(2026, 3, 23));
    QVERIFY(fixture.window().windowTitle().endsWith(u'*'));
    // The button writes the item at once, with no commit left waiting.
    QVERIFY(!CommitTimer(fixture)->isActive());
}

void TestTaskEditor::parentClick_selectsTheParentInTheOutline_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("after");
    QTest::newRow("click") << u"Buy paint"_s << false << u"Garden"_s;
    QTest::newRow("double click") << u"Garden"_s << true << u"Home"_s;
    // A top-level item has no parent, so the click only switches to the outline and the selection
    // stays.
    QTest::newRow("top level: the outline only") << u"Home"_s << false << u"Home"_s;
}

void TestTaskEditor::parentClick_selectsTheParentInTheOutline()
{
    QFETCH(QString, item);
    QFETCH(bool, doubleClick);
    TEditorFixture fixture;
    auto* lists = fixture.Find<QTabWidget>(u"pgrLists"_s);
    fixture.Select(item);
    // The to-do tab is made current, so a switch to the outline tab is observable.
    lists->setCurrentWidget(fixture.Find<QWidget>(u"pgToDo"_s));
    TMarkupLabel* label = fixture.Page().labParentTask;

    if (doubleClick)
        QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(5, label->height() / 2));
    else
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, label->height() / 2));

    // Either kind of click brings the outline tab forward.
    QCOMPARE(lists->currentWidget(), fixture.Find<QWidget>(u"pgOutline"_s));
    QTEST(fixture.CurrentName(), "after");
    QTEST(fixture.core().Outline()->Tree().SelectedNode()->Item()->Name(), "after");
}

void TestTaskEditor::recommendationHint_inBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("hint");
    QTest::newRow("English") << u"English"_s << u"Recommendation: Task description start by verb"_s;
    QTest::newRow("Czech") << u"Czech"_s << u"Doporučení: Popis úkolu začněte slovesem"_s;
}

void TestTaskEditor::recommendationHint_inBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, hint);
    // The language comes from the settings at start-up.
    TEditorFixture fixture(u"[Preferences]\nLanguage="_s + language + u'\n');
    fixture.Select(u"Garden"_s);

    // Ctrl+N makes a new item after Garden and selects it.
    QTest::keyClick(&fixture.window(), Qt::Key_N, Qt::ControlModifier);

    const QString mark = TIconProvider::IconMarkup(TIconKind::Idea) + u' ';
    // The hint is the idea icon's markup, a space, then the translated text.
    QCOMPARE(fixture.Hint(), mark + hint);
    // Focus goes to the name field, ready for typing.
    QCOMPARE(QApplication::focusWidget(), fixture.Page().edTask);
    // The last of Garden's tasks may wait for the one before it.
    QVERIFY(fixture.Page().chkDependOnPreviousItem->isVisibleTo(&fixture.Page()));
    QTest::keyClicks(fixture.Page().edTask, u"Call the painter"_s);
    // The new item is current, so the commit's name is read from CurrentItem.
    QTRY_COMPARE(fixture.core().CurrentItem()->Name(), u"Call the painter"_s);
    // Once the item has a name, the hint clears.
    QCOMPARE(fixture.Hint(), QString());
}

void TestTaskEditor::contextChooser_hintAndQuickSelection()
{
    TEditorFixture fixture;
    fixture.Select(u"Send report"_s); // Office PC
    TTaskPage& page = fixture.Page();
    TMarkupComboBox* chooser = page.cboxTaskContext;
    const auto chosen = [&] {
        return fixture.core().Contexts()->Get(chooser->currentIndex())->Name();
    };

    chooser->setFocus();
    // Focus alone brings up the quick selection hint.
    QTRY_COMPARE(fixture.Hint(), TIconProvider::IconMarkup(TIconKind::Idea) +
                                     u" Press first letter for quick context selection"_s);
    QTest::keyClick(chooser, Qt::Key_E);
    // Each letter picks the next context starting with it, so a second O moves from Office to
    // Office PC.
    QCOMPARE(chosen(), u"Errands"_s);
    QTest::keyClick(chooser, Qt::Key_O);
    QCOMPARE(chosen(), u"Office"_s);
    QTest::keyClick(chooser, Qt::Key_O);
    QCOMPARE(chosen(), u"Office PC"_s);
    QTest::keyClick(chooser, Qt::Key_A); // Anywhere is never reached by a letter
    QCOMPARE(chosen(), u"Office PC"_s);
    QTest::keyClick(chooser, Qt::Key_H);
    QCOMPARE(chosen(), u"Home"_s);

    // The commit stores the id of the last pick, Home.
    QTRY_COMPARE(fixture.Item(u"Send report"_s)->ContextIdText(),
                 u"{00000000-0000-0000-0000-0000000000C2}"_s);
    page.edTask->setFocus();
    // Focus leaving the chooser clears the hint.
    QTRY_COMPARE(fixture.Hint(), QString());
}

void TestTaskEditor::notesTab_marksNotesThatAreNotBlank()
{
    TEditorFixture fixture;
    fixture.Select(u"Buy paint"_s);
    // An asterisk marks a note that is not blank.
    QCOMPARE(fixture.NotesTab(), u"Notes *"_s);
    fixture.Select(u"Paint the fence"_s);
    QCOMPARE(fixture.NotesTab(), u"Notes"_s);

    auto* notes = fixture.Find<TNotesBox>(u"memNotes"_s);
    notes->setFocus();
    // Spaces, Return and Tab all go into the note, as the stored text shows.
    QTest::keyClicks(notes, u"  "_s);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Tab);
    QTRY_COMPARE(fixture.Item(u"Paint the fence"_s)->Note(), u"  \n\t"_s);
    // A note of whitespace alone leaves the caption without the asterisk.
    QCOMPARE(fixture.NotesTab(), u"Notes"_s);
    QTest::keyClicks(notes, u"x"_s);
    // QTRY because the caption may update only after the commit.
    QTRY_COMPARE(fixture.NotesTab(), u"Notes *"_s);
}

void TestTaskEditor::refreshCaptions_afterALanguageSwitch()
{
    TEditorFixture fixture;
    fixture.Select(u"Water plants"_s);
    TTaskPage& page = fixture.Page();
    const auto captions = [&] {
        return QStringList{fixture.Details().tabText(0), fixture.Details().tabText(1),
                           page.labTaskType->text(),     page.labTaskName->text(),
                           page.labTaskContext->text(),  page.labRepeatValue->text(),
                           page.labAccomplish->text(),   page.labLeadTimeValue->text(),
                           page.labNextDate->text(),     page.labEffort->text(),
                           page.labTaskStatus->text(),   page.chkDependOnPreviousItem->text(),
                           page.labParentTask->Markup()};
    };
    // Recorded in English, to compare against after switching back.
    const QStringList english = captions();
    const auto entries = [&] {
        QStringList texts;
        // Each pair names a chooser and one entry; trimmed so that padding around the entry text
        // does not enter the comparison.
        for (const auto& [box, index] :
             std::initializer_list<std::pair<TMarkupComboBox*, int>>{{page.cboxTaskType, 0},
                                                                     {page.cboxStatus, 4},
                                                                     {page.cboxAccomplish, 1},
                                                                     {page.cboxRepeatType, 1},
                                                                     {page.cboxLeadTimeType, 2},
                                                                     {page.cboxTaskContext, 0}})
            texts.append(box->itemText(index).trimmed());
        return texts;
    };
    const QStringList englishEntries = entries();

    // The language is switched while the page shows Water plants.
    fixture.Action(u"mnCzech"_s)->trigger();

    QCOMPARE(captions(),
             (QStringList{u"Úkol"_s, u"Poznámky"_s, u"Typ"_s, u"Úkol"_s, u"Kontext"_s,
                          u"Opakuje se každých"_s, u"Vykonat"_s, u"Realizační doba"_s, u"Příště"_s,
                          u"Úsilí"_s, u"Stav"_s, u"Závisí na předchozí položce"_s,
                          u"Důležitost pro projekt <a href=\"nil\"><b>Garden</b></a>"_s}));
    QCOMPARE(entries(), (QStringList{u"Úkol"_s, u"Dokončeno"_s, u"Opakovaně"_s, u"týdnů"_s,
                                     u"měsíců"_s, u"Kdekoliv"_s}));
    // The selections are the item's still.
    QCOMPARE(page.cboxAccomplish->currentIndex(), 1);
    QCOMPARE(fixture.core().Contexts()->Get(page.cboxTaskContext->currentIndex())->Name(),
             u"Home"_s);
    // Rewriting captions and entries starts no commit.
    QVERIFY(!CommitTimer(fixture)->isActive());

    fixture.Action(u"mnEnglish"_s)->trigger();
    // Switching back restores every caption and entry exactly.
    QCOMPARE(captions(), english);
    QCOMPARE(entries(), englishEntries);
}

// QTEST_MAIN supplies main for this suite; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestTaskEditor)
#include "tst_taskeditor.moc"
