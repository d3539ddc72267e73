/*
 * Exercises the outline view through its tree, as a user would use it or through the core's
 * commands. Each test builds a fresh outline from lines written with leading blanks for depth and
 * a type word before the name. It then checks node text, check boxes, selection, tree shape,
 * expansion and the data file's modified flag. init creates a new test core and a recording window
 * before every test function and data row, and cleanup destroys them, so nothing carries over
 * between rows. The window records each call it receives as a string, and the selection and
 * check-box tests compare those strings in order.
 */
#include "ViewsFixture.h"

#include "app/Config.h"
#include "datafile/DataFile.h"
#include "model/Find.h"
#include "model/Tasks.h"
#include "views/Done.h"
#include "views/Outline.h"

#include <QTest>
#include <memory>

class TestOutline : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void nodeText_data();
    void nodeText();
    void nodeText_greyWhileBlockedByItemAbove();
    void checkBox_data();
    void checkBox();

    void addItemNode_isLastChildAndOpensParentOneLevel();
    void addItemNode_selectsAndMakesCurrentOutsideBracketOnly();
    void selectItem_selectsTheNodeOnce();

    void checkBoxClick_onceItemIsDoneAndMovesToDoneList();
    void checkBoxClick_routineItemMovesOnAndBoxStaysClear();
    void checkBoxClick_asksAboutSubitems();

    void drop_data();
    void drop();

    void expandCollapse_data();
    void expandCollapse();
    void restoreExpanded_followsTheItemsField();
    void find_inCollapsedBranch_expandsOnlyTheWayThere();

private:
    // Each accessor reaches the outline through the core on every call, so it always sees the core
    // created by the current init.
    TOutline& outline() { return *Core().Outline(); }
    TOutlineTree& tree() { return Core().Outline()->Tree(); }
    // True once a step has changed the loaded data; tests use it to tell a real edit from a
    // refused or view-only action.
    bool modified() { return Core().DataFile()->IsModified(); }

    // Recreated by init for each test function and data row, and reset in cleanup after the
    // window.
    std::unique_ptr<TTestCore> test_;
    std::unique_ptr<TRecordingWindow> window_;
};

void TestOutline::init()
{
    test_ = std::make_unique<TTestCore>();
    // The window is built on the core, so cleanup resets it first, reversing this order of
    // creation.
    window_ = std::make_unique<TRecordingWindow>(test_->core());
}

void TestOutline::cleanup()
{
    // Release the window before the core it was built on.
    window_.reset();
    test_.reset();
}

void TestOutline::nodeText_data()
{
    // Each row sets one item's type, status, accomplish mode, next-date offset, note and the two
    // display options, then gives the exact markup the outline node must carry.
    QTest::addColumn<TTaskType>("type");
    QTest::addColumn<TTaskStatus>("status");
    QTest::addColumn<TAccomplishType>("accomplish");
    QTest::addColumn<int>("daysAhead"); // of the next date
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("dueDates");
    QTest::addColumn<QString>("text");

    const auto task = TTaskType::Task;
    const auto active = TTaskStatus::Active;
    const auto once = TAccomplishType::Once;
    // The base text is an image, a blank, and the name in a colour font; the other rows add or
    // remove pieces around this base.
    QTest::newRow("task") << task << active << once << 0 << QString() << true << false
                          << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font>"_s;
    // With icons off the image goes, but the blank that followed it stays at the front.
    QTest::newRow("without icons the blank leads")
        << task << active << once << 0 << QString() << false << false
        << u" <font color=\"clBlack\">Paint</font>"_s;
    // The image index and the colour both follow the type and status, and each row pins one
    // combination.
    QTest::newRow("idea is silver")
        << TTaskType::Idea << active << once << 0 << QString() << true << false
        << u"<img src=\"idx:4\"> <font color=\"clSilver\">Paint</font>"_s;
    QTest::newRow("suspended is silver")
        << task << TTaskStatus::Suspended << once << 0 << QString() << true << false
        << u"<img src=\"idx:0\"> <font color=\"clSilver\">Paint</font>"_s;
    QTest::newRow("finished is done and silver")
        << TTaskType::Project << TTaskStatus::Finished << once << 0 << QString() << true << false
        << u"<img src=\"idx:1\"> <font color=\"clSilver\">Paint</font>"_s;
    QTest::newRow("delegated area is black")
        << TTaskType::Area << TTaskStatus::Delegated << once << 0 << QString() << true << false
        << u"<img src=\"idx:3\"> <font color=\"clBlack\">Paint</font>"_s;
    // A note with visible characters appends a blank and a small-font star after the name.
    QTest::newRow("notes give a star")
        << task << active << once << 0 << u" buy brushes"_s << true << false
        << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font> <font size=\"6\">*</font>"_s;
    // A note of blanks only counts as empty, so no star is added.
    QTest::newRow("blank notes give none")
        << task << active << once << 0 << u"   "_s << true << false
        << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font>"_s;
    // With due dates on, four blanks follow the name even for a once item that shows no date.
    QTest::newRow("due dates: four blanks even for once")
        << task << active << once << 0 << QString() << true << true
        << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font>    "_s;
    // A by-due-date item with offset 0 shows its date in green, after the star.
    QTest::newRow("due dates: due today after the star")
        << task << active << TAccomplishType::ByDueDate << 0 << u"x"_s << true << true
        << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font> <font size=\"6\">*</font>"
           u"    <font color=\"clGreen\">3/15/2026</font>"_s;
    // A routine item three days ahead shows its date uncoloured, followed by a blank and a further
    // image.
    QTest::newRow("due dates: routine, ahead")
        << task << active << TAccomplishType::Routinely << 3 << QString() << true << true
        << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font>    3/18/2026 "
           u"<img src=\"idx:8\">"_s;
    // With the option off, neither the padding nor the date appears, whatever the offset.
    QTest::newRow("due dates off: no date")
        << task << active << TAccomplishType::Routinely << -1 << QString() << true << false
        << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font>"_s;
}

void TestOutline::nodeText()
{
    QFETCH(TTaskType, type);
    QFETCH(TTaskStatus, status);
    QFETCH(TAccomplishType, accomplish);
    QFETCH(int, daysAhead);
    QFETCH(QString, note);
    QFETCH(bool, icons);
    QFETCH(bool, dueDates);
    QFETCH(QString, text);

    // Both options are set before the outline is built, so no rendering uses the defaults.
    Core().Config()->SetShowOutlineIcons(icons);
    Core().Config()->SetShowDueDatesInOutline(dueDates);
    TTask* item = BuildOutline({u"Task Paint"_s}).value(u"Paint"_s);
    item->SetTaskType(type);
    item->SetStatus(status);
    item->SetAccomplishType(accomplish);
    // Adding an int to the date moves it by whole days: 0 keeps today, 3 moves it three days on,
    // -1 one day back.
    item->SetNextDate(test_->clock().Today() + daysAhead);
    item->SetNote(note);
    // The setters are not relied on to refresh the node, so the row is rendered again explicitly
    // before its text is read.
    outline().UpdateOutlineRow(*item);

    QCOMPARE(item->OutlineNode()->Text(), text);
}

void TestOutline::nodeText_greyWhileBlockedByItemAbove()
{
    auto items =
        BuildOutline({u"Project Fence"_s, u" Task Buy"_s, u"  Task Choose"_s, u" Task Paint"_s});
    TTask* paint = items.value(u"Paint"_s);
    // Paint now waits on the item just above it in the outline. That item is Choose, the last node
    // of Buy's subtree, not Paint's sibling Buy.
    paint->SetDependOnPrevious(true);
    // Renders Paint again before each check, because ticking another item is not relied on to
    // refresh it, and reduces the text to its colour.
    const auto colourOf = [&] {
        outline().UpdateOutlineRow(*paint);
        return paint->OutlineNode()->Text().contains(u"clSilver"_s) ? u"silver"_s : u"black"_s;
    };

    // The item just above is the last one of the previous sibling's subtree.
    QCOMPARE(colourOf(), u"silver"_s);
    // Ticking Buy alone leaves Paint silver, which shows that the dependency follows Choose, not
    // the sibling.
    items.value(u"Buy"_s)->SetChecked(true);
    QCOMPARE(colourOf(), u"silver"_s);
    items.value(u"Choose"_s)->SetChecked(true);
    // Once Choose is ticked, the item above is done and Paint turns black.
    QCOMPARE(colourOf(), u"black"_s);
}

void TestOutline::checkBox_data()
{
    // Areas never show a box, done or not. Each other type in the rows has a box that is ticked
    // exactly when the item is checked.
    QTest::addColumn<TTaskType>("type");
    QTest::addColumn<bool>("done");
    QTest::addColumn<TCheckState>("check");

    QTest::newRow("area") << TTaskType::Area << false << TCheckState::None;
    QTest::newRow("done area") << TTaskType::Area << true << TCheckState::None;
    QTest::newRow("task") << TTaskType::Task << false << TCheckState::Clear;
    QTest::newRow("done task") << TTaskType::Task << true << TCheckState::Ticked;
    QTest::newRow("done project") << TTaskType::Project << true << TCheckState::Ticked;
    QTest::newRow("idea") << TTaskType::Idea << false << TCheckState::Clear;
    QTest::newRow("goal") << TTaskType::Goal << false << TCheckState::Clear;
}

void TestOutline::checkBox()
{
    QFETCH(TTaskType, type);
    QFETCH(bool, done);
    QFETCH(TCheckState, check);

    TTask* item = BuildOutline({u"Task Paint"_s}).value(u"Paint"_s);
    item->SetTaskType(type);
    item->SetChecked(done);
    // Refresh the rows explicitly after the direct setters.
    item->UpdateRows();

    QCOMPARE(item->OutlineNode()->Check(), check);
    // IsNodeChecked is true only for Ticked, so both Clear and None give false.
    QCOMPARE(outline().IsNodeChecked(*item), check == TCheckState::Ticked);
}

void TestOutline::addItemNode_isLastChildAndOpensParentOneLevel()
{
    auto items = BuildOutline({u"Area Home"_s, u" Project Fence"_s, u"  Task Paint"_s});
    TTask* home = items.value(u"Home"_s);
    TTask* fence = items.value(u"Fence"_s);
    // Collapse Home with the third argument set. The checks below then show that adding a child
    // reopens Home alone and leaves Fence closed.
    tree().SetExpanded(home->OutlineNode(), false, true);

    TTask* garden = AddItem(home, u"Garden"_s, TTaskType::Project);
    outline().AddItemNode(*garden);

    QCOMPARE(garden->OutlineNode()->Parent(), home->OutlineNode());
    // The new node goes after the whole of Fence's subtree, so it is the last child.
    QCOMPARE(home->OutlineNode()->Children().Last(), garden->OutlineNode());
    QVERIFY(home->OutlineNode()->IsExpanded());
    QVERIFY(!fence->OutlineNode()->IsExpanded());

    // A null parent makes the item a root, placed after the existing roots.
    TTask* work = AddItem(nullptr, u"Work"_s, TTaskType::Area);
    outline().AddItemNode(*work);
    QCOMPARE(TreeShape(tree()),
             QStringList({u"Home"_s, u" Fence"_s, u"  Paint"_s, u" Garden"_s, u"Work"_s}));
}

void TestOutline::addItemNode_selectsAndMakesCurrentOutsideBracketOnly()
{
    TTask* home = BuildOutline({u"Area Home"_s}).value(u"Home"_s);
    // After the build, the single root is the current item.
    QCOMPARE(Core().CurrentItem(), home);

    // Inside this bracket, adding a node selects it in the tree without making its item current;
    // the checks after EndUpdateViews show that Home is still current.
    Core().BeginUpdateViews();
    TTask* fence = AddItem(home, u"Fence"_s, TTaskType::Project);
    outline().AddItemNode(*fence);
    Core().EndUpdateViews();

    QCOMPARE(tree().SelectedNode(), fence->OutlineNode());
    QCOMPARE(Core().CurrentItem(), home);
}

void TestOutline::selectItem_selectsTheNodeOnce()
{
    auto items = BuildOutline({u"Area Home"_s, u" Project Fence"_s});
    TTask* home = items.value(u"Home"_s);
    // Drop the calls recorded during the build, so only those caused by the selection are
    // compared.
    window_->calls.clear();

    Core().SelectItem(home);

    QCOMPARE(tree().SelectedNode(), home->OutlineNode());
    // The window hears about the selection once and then adjusts its controls; a second selection
    // would show up as an extra entry.
    QCOMPARE(window_->calls, QStringList({u"SelectItem Home"_s, u"AdjustControls"_s}));

    // The user selects another node: its item becomes current.
    window_->calls.clear();
    // Selecting in the tree works the other way round: the core's current item follows the node,
    // and the window gets the same two calls.
    tree().SelectNode(items.value(u"Fence"_s)->OutlineNode());
    QCOMPARE(Core().CurrentItem(), items.value(u"Fence"_s));
    QCOMPARE(window_->calls, QStringList({u"SelectItem Fence"_s, u"AdjustControls"_s}));
}

void TestOutline::checkBoxClick_onceItemIsDoneAndMovesToDoneList()
{
    auto items = BuildOutline({u"Area Home"_s, u" Task Paint"_s});
    TTask* paint = items.value(u"Paint"_s);
    // Home is current before the click, so the check below shows that the click makes Paint
    // current.
    Core().SelectItem(items.value(u"Home"_s));
    window_->calls.clear();

    // ClickCheck acts as a click on the box. For a once item, the item becomes checked and
    // finished, is drawn silver, joins the done list, and the file is marked modified.
    tree().ClickCheck(paint->OutlineNode());

    QVERIFY(paint->Checked());
    QCOMPARE(paint->Status(), TTaskStatus::Finished);
    QCOMPARE(paint->OutlineNode()->Check(), TCheckState::Ticked);
    QVERIFY(paint->OutlineNode()->Text().contains(u"clSilver"_s));
    QCOMPARE(NamesOf(Core().DoneView()->List()), QStringList{u"Paint"_s});
    QVERIFY(modified());
    QCOMPARE(Core().CurrentItem(), paint);
    // Only the tail from LoadEditorControls onward is compared, so earlier calls from the click
    // may vary, but the editor reload must be followed by exactly one controls adjustment.
    QCOMPARE(window_->calls.mid(window_->calls.indexOf(u"LoadEditorControls"_s)),
             QStringList({u"LoadEditorControls"_s, u"AdjustControls"_s}));

    // A second click undoes the first: the box clears and Paint leaves the done list.
    tree().ClickCheck(paint->OutlineNode());
    QVERIFY(!paint->Checked());
    QCOMPARE(paint->OutlineNode()->Check(), TCheckState::Clear);
    QCOMPARE(Core().DoneView()->List().RowCount(), 0);
}

void TestOutline::checkBoxClick_routineItemMovesOnAndBoxStaysClear()
{
    TTask* water = BuildOutline({u"Task Water"_s}).value(u"Water"_s);
    // A weekly routine item is not finished by a click; instead its next date moves on by one
    // period and the box stays clear.
    water->SetAccomplishType(TAccomplishType::Routinely);
    water->SetRepeatType(TPeriodType::Weeks);
    water->SetRepeatValue(1);
    const TDateTime next = water->NextDate();

    tree().ClickCheck(water->OutlineNode());

    QVERIFY(!water->Checked());
    // One week adds seven days to the next date read before the click.
    QCOMPARE(water->NextDate(), next + 7);
    QCOMPARE(water->OutlineNode()->Check(), TCheckState::Clear);
    QVERIFY(modified());
}

void TestOutline::checkBoxClick_asksAboutSubitems()
{
    auto items = BuildOutline({u"Project Fence"_s, u" Task Buy"_s, u"  Task Choose"_s});
    // Queue a yes for the prompt that the click raises because Fence has subitems.
    test_->prompts().QueueAnswer(true);

    tree().ClickCheck(items.value(u"Fence"_s)->OutlineNode());

    // Exactly one question covers the whole subtree, not one per item.
    QCOMPARE(test_->prompts().Questions().size(), 1);
    for (const QString& name : {u"Fence"_s, u"Buy"_s, u"Choose"_s})
        QCOMPARE(items.value(name)->OutlineNode()->Check(), TCheckState::Ticked);
    // All three items must reach the done list, in this order.
    QCOMPARE(NamesOf(Core().DoneView()->List()), QStringList({u"Buy"_s, u"Choose"_s, u"Fence"_s}));
}

void TestOutline::drop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target"); // empty: over empty space
    QTest::addColumn<QStringList>("shape");

    // Rows whose drop is refused expect this shape, which is the one the build produces.
    const QStringList unchanged = {u"Home"_s, u" Fence"_s, u"  Paint"_s, u" Garden"_s, u"Work"_s};
    QTest::newRow("onto empty space") << u"Fence"_s << QString() << unchanged;
    QTest::newRow("onto itself") << u"Fence"_s << u"Fence"_s << unchanged;
    // An item can't move into its own subtree; Paint is Home's grandchild.
    QTest::newRow("onto its own subitem") << u"Home"_s << u"Paint"_s << unchanged;
    // Dropping onto an item makes the dragged item its last child, even if it was already a child
    // there, so Fence moves after Garden.
    QTest::newRow("onto its parent: to the end")
        << u"Fence"_s << u"Home"_s
        << QStringList({u"Home"_s, u" Garden"_s, u" Fence"_s, u"  Paint"_s, u"Work"_s});
    // The dragged node carries its whole subtree, so Paint stays under Fence.
    QTest::newRow("with its subtree")
        << u"Fence"_s << u"Work"_s
        << QStringList({u"Home"_s, u" Garden"_s, u"Work"_s, u" Fence"_s, u"  Paint"_s});
    QTest::newRow("onto a sibling")
        << u"Garden"_s << u"Fence"_s
        << QStringList({u"Home"_s, u" Fence"_s, u"  Paint"_s, u"  Garden"_s, u"Work"_s});
    // A leaf two levels down can move up to a root, which leaves Fence with no children.
    QTest::newRow("up to an ancestor's sibling")
        << u"Paint"_s << u"Work"_s
        << QStringList({u"Home"_s, u" Fence"_s, u" Garden"_s, u"Work"_s, u" Paint"_s});
}

void TestOutline::drop()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QStringList, shape);

    auto items = BuildOutline({u"Area Home"_s, u" Project Fence"_s, u"  Task Paint"_s,
                               u" Project Garden"_s, u"Area Work"_s});
    const QStringList before = TreeShape(tree());
    // An empty target name stands for empty space and is passed as a null node.
    TOutlineNode* targetNode = target.isEmpty() ? nullptr : items.value(target)->OutlineNode();

    tree().Drop(items.value(dragged)->OutlineNode(), targetNode);

    QCOMPARE(TreeShape(tree()), shape);
    // The task model must match the tree, so a drop has to change both the same way.
    QCOMPARE(ModelShape(*Core().Tasks()), shape);
    // The data file is marked modified only when the shape actually changes; refused drops leave
    // it unmodified.
    QCOMPARE(modified(), shape != before);
    // Refused rows, including the empty-space row that has no target item, skip the parent check.
    if (shape != before)
        QCOMPARE(items.value(dragged)->ParentId(), items.value(target)->Id());
}

void TestOutline::expandCollapse_data()
{
    // Each row runs one menu command and lists the parents left expanded, in the fixed parents
    // order that expandCollapse reads them in. Collapse all keeps Home, Work and Desk open while
    // Fence, Paint and Garden close.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expanded");

    // Every node with subitems starts expanded except Fence; Fence is the current item.
    QTest::newRow("collapse all") << u"CollapseAll"_s
                                  << QStringList({u"Home"_s, u"Work"_s, u"Desk"_s});
    // Expand all opens every parent, including Fence, which was closed.
    QTest::newRow("expand all") << u"ExpandAll"_s
                                << QStringList({u"Home"_s, u"Fence"_s, u"Paint"_s, u"Garden"_s,
                                                u"Work"_s, u"Desk"_s});
    // Expanding opens the current item Fence. Paint under it was already open, so every parent
    // ends up open.
    QTest::newRow("expand one level")
        << u"Expand"_s
        << QStringList({u"Home"_s, u"Fence"_s, u"Paint"_s, u"Garden"_s, u"Work"_s, u"Desk"_s});
    // Fence is already closed, so collapsing it matters for what lies below: Paint closes too.
    QTest::newRow("collapse with everything below")
        << u"Collapse"_s << QStringList({u"Home"_s, u"Garden"_s, u"Work"_s, u"Desk"_s});
}

void TestOutline::expandCollapse()
{
    QFETCH(QString, command);
    QFETCH(QStringList, expanded);

    auto items = BuildOutline({u"Area Home"_s, u" Project Fence"_s, u"  Project Paint"_s,
                               u"   Task Brush"_s, u" Project Garden"_s, u"  Task Dig"_s,
                               u"Area Work"_s, u" Project Desk"_s, u"  Task Tidy"_s});
    const QStringList parents = {u"Home"_s,   u"Fence"_s, u"Paint"_s,
                                 u"Garden"_s, u"Work"_s,  u"Desk"_s};
    // With the third argument false, each call sets only that node. Fence is then closed alone, so
    // Paint stays open under it.
    for (const QString& name : parents)
        tree().SetExpanded(items.value(name)->OutlineNode(), true, false);
    tree().SetExpanded(items.value(u"Fence"_s)->OutlineNode(), false, false);
    // The one-level commands change nodes at or under Fence, so Fence is made current before the
    // command runs.
    Core().SelectItem(items.value(u"Fence"_s));

    // Any other command string falls through to mnCollapse.
    if (command == u"CollapseAll")
        outline().mnCollapseAll();
    else if (command == u"ExpandAll")
        outline().mnExpandAll();
    else if (command == u"Expand")
        outline().mnExpand();
    else
        outline().mnCollapse();

    QStringList actual;
    // Read the states in the fixed parents order, so the result compares directly with the row's
    // list.
    for (const QString& name : parents) {
        if (items.value(name)->OutlineNode()->IsExpanded())
            actual.append(name);
    }
    QCOMPARE(actual, expanded);
}

void TestOutline::restoreExpanded_followsTheItemsField()
{
    auto items = BuildOutline({u"Area Home"_s, u" Project Fence"_s, u"  Task Paint"_s});
    // Set the items' own expanded field against the tree's current state; RestoreExpanded must
    // copy that field into the nodes.
    items.value(u"Home"_s)->SetExpanded(false);
    items.value(u"Fence"_s)->SetExpanded(true);

    Core().Tasks()->RestoreExpanded();

    QVERIFY(!items.value(u"Home"_s)->OutlineNode()->IsExpanded());
    QVERIFY(items.value(u"Fence"_s)->OutlineNode()->IsExpanded());
}

void TestOutline::find_inCollapsedBranch_expandsOnlyTheWayThere()
{
    auto items =
        BuildOutline({u"Area Home"_s, u" Project Garden"_s, u"  Task Dig"_s, u" Project Fence"_s,
                      u"  Task Paint"_s, u"Area Work"_s, u" Task Tidy"_s});
    // Collapse both roots together with everything below them, so Dig is hidden two levels down.
    for (const QString& name : {u"Home"_s, u"Work"_s})
        tree().SetExpanded(items.value(name)->OutlineNode(), false, true);
    Core().SelectItem(items.value(u"Home"_s));
    TFind find;
    find.SetSearch(u"dig"_s, false);

    // Finding Dig makes it current and selected and opens Home and Garden only; Fence and Work
    // stay closed.
    find.FindNext(true);

    QCOMPARE(Core().CurrentItem(), items.value(u"Dig"_s));
    QCOMPARE(tree().SelectedNode(), items.value(u"Dig"_s)->OutlineNode());
    QStringList expanded;
    for (const QString& name : {u"Home"_s, u"Garden"_s, u"Fence"_s, u"Work"_s}) {
        if (items.value(name)->OutlineNode()->IsExpanded())
            expanded.append(name);
    }
    QCOMPARE(expanded, QStringList({u"Home"_s, u"Garden"_s}));
    // Opening the way to a found item does not mark the data file modified.
    QVERIFY(!modified());
}

QTEST_GUILESS_MAIN(TestOutline)
#include "tst_outline.moc"
