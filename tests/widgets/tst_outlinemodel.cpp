/*
 * Tests TOutlineModel as a mirror of the core's outline tree, and TOutlineTreeView as a view over
 * it. Each test drives changes through ItemCommands, item setters, the core and the outline
 * controller, as the program does. init builds a fresh core, a model over the outline tree checked
 * by a fatal model tester, and an eight-node outline kept by name in items_. It then clears the
 * modified flag and the recorded window calls, so each test sees only its own effects.
 * VerifyMirror walks the tree in pre-order and checks that every node maps to an index and back.
 * TModelSignals records the kinds of model signals that a change emits.
 */
#include "WidgetsFixture.h"

#include "datafile/DataFile.h"
#include "icons/IconImages.h"
#include "languages/LanguagesEngine.h"
#include "model/Scheduling.h"
#include "views/ItemCommands.h"
#include "widgets/OutlineModel.h"
#include "widgets/OutlineTreeView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <memory>

// The tree model over the outline and the outline's tree view, driven by the item commands and
// the outline controller as the program drives them.
class TestOutlineModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void itemCommand_data();
    void itemCommand();
    void clearingViews_resets();
    void checkState_data();
    void checkState();
    void checkClick_data();
    void checkClick();
    void emptyValuesAfterADrag_areNoClick();
    void drop_data();
    void drop();
    void drop_refusesWhatItDidNotDrag();

    void view_expandedFollowsBothWays_data();
    void view_expandedFollowsBothWays();
    void view_selectionFollowsBothWays();
    void view_deletingTheSelectedNode_keepsTheCoresChoice();
    void view_updateBracket_showsTheLastSelectionAtItsEnd();
    void view_spaceAndClickTickTheBox();

private:
    static TOutlineTree& tree() { return Core().Outline()->Tree(); }
    // The name must be one that items_ holds, since value() gives a null item otherwise.
    QModelIndex IndexOf(const QString& name) const
    {
        return model_->IndexOf(items_.value(name)->OutlineNode());
    }
    void VerifyMirror() const;
    void VerifyViewExpanded(const QTreeView& view) const;

    std::unique_ptr<TTestCore> test_;
    std::unique_ptr<TRecordingWindow> window_;
    // Destroyed after the tester and before the core, in cleanup's order.
    std::unique_ptr<TOutlineModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
    QHash<QString, TTask*> items_;
    TIconImages icons_;
};

void TestOutlineModel::init()
{
    test_ = std::make_unique<TTestCore>();
    Core().LanguagesEngine()->SetLanguage(TLanguage::English);
    window_ = std::make_unique<TRecordingWindow>(test_->core());
    model_ = std::make_unique<TOutlineModel>(tree());
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model_.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Leading spaces set the depth and the first word sets the type, so Garden holds Dig and
    // Plant, Kitchen holds Paint, and Home holds all three projects and ideas.
    items_ =
        BuildOutline({u"Area Home"_s, u" Project Garden"_s, u"  Task Dig"_s, u"  Task Plant"_s,
                      u" Project Kitchen"_s, u"  Task Paint"_s, u" Idea Pool"_s, u"Area Work"_s});
    // Clearing the flag lets tests check that a no-op change leaves the file unmodified.
    Core().DataFile()->SetModified(false);
    window_->calls.clear();
}

void TestOutlineModel::cleanup()
{
    // The tester watches the model, so it goes before it, and the model goes before the tree's
    // core.
    tester_.reset();
    model_.reset();
    window_.reset();
    test_.reset();
}

// The model holds the tree's nodes, in its order, and their texts.
void TestOutlineModel::VerifyMirror() const
{
    // The top-level row count must equal the tree's top-level nodes.
    QCOMPARE(model_->rowCount(), tree().TopLevel().Count());
    for (const TOutlineNode* node = tree().First(); node; node = node->NextInPreOrder()) {
        const QModelIndex index = model_->IndexOf(node);
        // Index to node, parent index to parent node, and row and parent back to the same index
        // must all round-trip.
        QCOMPARE(model_->NodeAt(index), node);
        QCOMPARE(model_->NodeAt(index.parent()), node->Parent());
        QCOMPARE(model_->index(index.row(), 0, index.parent()), index);
        QCOMPARE(index.data(MarkupRole).toString(), node->Text());
        QCOMPARE(model_->rowCount(index), node->Children().Count());
    }
}

void TestOutlineModel::VerifyViewExpanded(const QTreeView& view) const
{
    for (const TOutlineNode* node = tree().First(); node; node = node->NextInPreOrder())
        QCOMPARE(view.isExpanded(model_->IndexOf(node)), node->IsExpanded());
}

void TestOutlineModel::itemCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("shape");

    // The new task is appended as the last child of Garden.
    QTest::newRow("new subitem") << u"NewSubitem"_s << u"inserted"_s
                                 << QStringList{u"Home"_s,    u" Garden"_s,    u"  Dig"_s,
                                                u"  Plant"_s, u"  New task"_s, u" Kitchen"_s,
                                                u"  Paint"_s, u" Pool"_s,      u"Work"_s};
    QTest::newRow("move up") << u"MoveUp"_s << u"moved"_s
                             << QStringList{u"Home"_s,     u" Garden"_s, u"  Plant"_s, u"  Dig"_s,
                                            u" Kitchen"_s, u"  Paint"_s, u" Pool"_s,   u"Work"_s};
    // Moving Garden down carries Dig and Plant with it past Kitchen.
    QTest::newRow("move down") << u"MoveDown"_s << u"moved"_s
                               << QStringList{u"Home"_s,  u" Kitchen"_s, u"  Paint"_s, u" Garden"_s,
                                              u"  Dig"_s, u"  Plant"_s,  u" Pool"_s,   u"Work"_s};
    QTest::newRow("rename") << u"Rename"_s << u"changed"_s
                            << QStringList{u"Home"_s,    u" Garden"_s,  u"  Dig"_s,
                                           u"  Plant"_s, u" Kitchen"_s, u"  Paint walls"_s,
                                           u" Pool"_s,   u"Work"_s};
    QTest::newRow("delete with its subitems")
        << u"Delete"_s << u"removed"_s
        << QStringList{u"Home"_s, u" Kitchen"_s, u"  Paint"_s, u" Pool"_s, u"Work"_s};
    // Clean removes only the checked Dig.
    QTest::newRow("clean") << u"Clean"_s << u"removed"_s
                           << QStringList{u"Home"_s,    u" Garden"_s, u"  Plant"_s, u" Kitchen"_s,
                                          u"  Paint"_s, u" Pool"_s,   u"Work"_s};
}

void TestOutlineModel::itemCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QStringList, shape);
    TModelSignals signals_(model_.get());

    // Answers yes to the confirmation that Delete and Clean may ask for.
    test_->prompts().SetDefaultAnswer(true);
    if (command == u"NewSubitem") {
        ItemCommands::NewSubitem(items_.value(u"Garden"_s));
    } else if (command == u"MoveUp") {
        ItemCommands::MoveUp(*items_.value(u"Plant"_s));
    } else if (command == u"MoveDown") {
        ItemCommands::MoveDown(*items_.value(u"Garden"_s));
    } else if (command == u"Rename") {
        items_.value(u"Paint"_s)->SetName(u"Paint walls"_s);
    } else if (command == u"Delete") {
        ItemCommands::Delete(*items_.value(u"Garden"_s));
    } else if (command == u"Clean") {
        items_.value(u"Dig"_s)->SetChecked(true);
        ItemCommands::Clean();
    }

    QCOMPARE(TreeShape(tree()), shape);
    VerifyMirror();
    // The change must come as a fine-grained signal, never as a reset or a layout change.
    QVERIFY2(signals_.names.contains(kind), qPrintable(signals_.names.join(u' ')));
    QVERIFY(!signals_.names.contains(u"reset"_s));
    QVERIFY(!signals_.names.contains(u"layout"_s));
}

void TestOutlineModel::clearingViews_resets()
{
    TModelSignals signals_(model_.get());

    // Clearing the views is the one change that resets, and it emits exactly one reset.
    Core().ClearViews();

    QCOMPARE(signals_.names, QStringList{u"reset"_s});
    QCOMPARE(model_->rowCount(), 0);
}

void TestOutlineModel::checkState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("checkable");

    // An area has no check state and cannot be ticked.
    QTest::newRow("an area has no box") << u"Home"_s << false << QVariant() << false;
    QTest::newRow("an open task") << u"Dig"_s << false << QVariant(int(Qt::Unchecked)) << true;
    QTest::newRow("a done project") << u"Garden"_s << true << QVariant(int(Qt::Checked)) << true;
}

void TestOutlineModel::checkState()
{
    QFETCH(QString, name);
    QFETCH(bool, done);
    QFETCH(QVariant, state);
    QFETCH(bool, checkable);
    TTask* item = items_.value(name);
    item->SetChecked(done);
    // Pushes the item's new state into its rows before the model is read.
    item->UpdateRows();

    QCOMPARE(IndexOf(name).data(Qt::CheckStateRole), state);
    QCOMPARE(bool(IndexOf(name).flags() & Qt::ItemIsUserCheckable), checkable);
}

void TestOutlineModel::checkClick_data()
{
    QTest::addColumn<TAccomplishType>("accomplish");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("daysMoved");

    QTest::newRow("once: done") << TAccomplishType::Once << true << 0;
    QTest::newRow("routinely: the next date moves, the box stays clear")
        << TAccomplishType::Routinely << false << 7;
}

void TestOutlineModel::checkClick()
{
    QFETCH(TAccomplishType, accomplish);
    QFETCH(bool, done);
    QFETCH(int, daysMoved);
    TTask* dig = items_.value(u"Dig"_s);
    // A weekly repeat that is due today, so ticking it has a date to move.
    dig->SetAccomplishType(accomplish);
    dig->SetRepeatType(TPeriodType::Weeks);
    dig->SetRepeatValue(1);
    dig->SetNextDate(test_->clock().Today());
    TModelSignals signals_(model_.get());

    // The same call a view makes when the user ticks the box.
    QVERIFY(model_->setData(IndexOf(u"Dig"_s), int(Qt::Checked), Qt::CheckStateRole));

    QCOMPARE(dig->Checked(), done);
    QCOMPARE(IndexOf(u"Dig"_s).data(Qt::CheckStateRole).toInt(),
             int(done ? Qt::Checked : Qt::Unchecked));
    // Routinely moves the next date by one week, 7 days, and leaves the box clear. Once marks the
    // item done and keeps the date.
    QCOMPARE(dig->NextDate(), test_->clock().Today() + daysMoved);
    QVERIFY(Core().DataFile()->IsModified());
    QVERIFY(signals_.names.contains(u"changed"_s));
}

// After a drag that ends in a move, a view clears the dragged cells by setting every role to
// nothing: the box must not flip.
void TestOutlineModel::emptyValuesAfterADrag_areNoClick()
{
    const QModelIndex dig = IndexOf(u"Dig"_s);
    // The box's role must be among the roles the view will clear.
    QMap<int, QVariant> roles = model_->itemData(dig);
    QVERIFY(roles.contains(Qt::CheckStateRole));
    for (QVariant& value : roles)
        value = QVariant();

    model_->setItemData(dig, roles);

    // Empty values are no tick: the item stays open and the file stays unmodified.
    QVERIFY(!items_.value(u"Dig"_s)->Checked());
    QVERIFY(!Core().DataFile()->IsModified());
}

void TestOutlineModel::drop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target"); // empty: empty space
    QTest::addColumn<QStringList>("shape");

    const QStringList unchanged{u"Home"_s,     u" Garden"_s, u"  Dig"_s, u"  Plant"_s,
                                u" Kitchen"_s, u"  Paint"_s, u" Pool"_s, u"Work"_s};
    // A node dropped onto another node becomes its last child.
    QTest::newRow("onto another node")
        << u"Paint"_s << u"Garden"_s
        << QStringList{u"Home"_s,    u" Garden"_s,  u"  Dig"_s, u"  Plant"_s,
                       u"  Paint"_s, u" Kitchen"_s, u" Pool"_s, u"Work"_s};
    QTest::newRow("onto its own parent: to the end")
        << u"Dig"_s << u"Garden"_s
        << QStringList{u"Home"_s,     u" Garden"_s, u"  Plant"_s, u"  Dig"_s,
                       u" Kitchen"_s, u"  Paint"_s, u" Pool"_s,   u"Work"_s};
    // These three drops are accepted but leave the tree as it was.
    QTest::newRow("onto itself") << u"Garden"_s << u"Garden"_s << unchanged;
    QTest::newRow("onto its own subitem") << u"Garden"_s << u"Dig"_s << unchanged;
    QTest::newRow("onto empty space") << u"Garden"_s << QString() << unchanged;
}

void TestOutlineModel::drop()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QStringList, shape);
    const QModelIndex targetIndex = target.isEmpty() ? QModelIndex() : IndexOf(target);
    // Computed before the drop: a row moves only when its expected shape differs from today's.
    const bool moves = shape != TreeShape(tree());
    TModelSignals signals_(model_.get());

    // mimeData hands the new payload to the caller, which the unique_ptr owns.
    const std::unique_ptr<QMimeData> data(model_->mimeData({IndexOf(dragged)}));
    // Row and column -1 drop onto the target itself and not between its children.
    QVERIFY(model_->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, targetIndex));
    QVERIFY(model_->dropMimeData(data.get(), Qt::MoveAction, -1, -1, targetIndex));

    QCOMPARE(TreeShape(tree()), shape);
    // The task model follows the same move as the outline.
    QCOMPARE(ModelShape(*Core().Tasks()), shape);
    QCOMPARE(Core().DataFile()->IsModified(), moves);
    // A no-op drop emits nothing and leaves the file unmodified.
    QCOMPARE(signals_.names, moves ? QStringList{u"moved"_s} : QStringList());
    VerifyMirror();
}

void TestOutlineModel::drop_refusesWhatItDidNotDrag()
{
    const QModelIndex garden = IndexOf(u"Garden"_s);
    QMimeData foreign;
    // The payload carries the model's own mime type but is not data the model wrote.
    foreign.setData(model_->mimeTypes().first(), "another program's node");
    QVERIFY(!model_->canDropMimeData(&foreign, Qt::MoveAction, -1, -1, garden));
    QVERIFY(!model_->dropMimeData(&foreign, Qt::MoveAction, -1, -1, garden));

    TOutlineTree otherTree;
    TOutlineModel otherModel(otherTree);
    otherTree.AddNode(nullptr, nullptr);
    const std::unique_ptr<QMimeData> fromOtherModel(otherModel.mimeData({otherModel.index(0, 0)}));
    // A node from another model is refused, even with the right mime type.
    QVERIFY(!model_->canDropMimeData(fromOtherModel.get(), Qt::MoveAction, -1, -1, garden));

    // A node deleted while it is dragged is dropped nowhere.
    const std::unique_ptr<QMimeData> stale(model_->mimeData({IndexOf(u"Paint"_s)}));
    test_->prompts().SetDefaultAnswer(true);
    // Deleting Kitchen also removes Paint, the node inside the stale payload.
    ItemCommands::Delete(*items_.value(u"Kitchen"_s));
    QVERIFY(!model_->dropMimeData(stale.get(), Qt::MoveAction, -1, -1, garden));
    QCOMPARE(TreeShape(tree()), QStringList({u"Home"_s, u" Garden"_s, u"  Dig"_s, u"  Plant"_s,
                                             u" Pool"_s, u"Work"_s}));
}

void TestOutlineModel::view_expandedFollowsBothWays_data()
{
    QTest::addColumn<QString>("command");

    QTest::newRow("the user collapses a node") << u"ViewCollapse"_s;
    QTest::newRow("the user expands a node") << u"ViewExpand"_s;
    QTest::newRow("expand all") << u"ExpandAll"_s;
    QTest::newRow("collapse all") << u"CollapseAll"_s;
    QTest::newRow("collapse the current node") << u"Collapse"_s;
    QTest::newRow("expand the current node") << u"Expand"_s;
}

void TestOutlineModel::view_expandedFollowsBothWays()
{
    QFETCH(QString, command);
    TOutlineTreeView view(model_.get(), icons_);
    VerifyViewExpanded(view); // as the view found them
    TOutlineNode* garden = items_.value(u"Garden"_s)->OutlineNode();
    // Selects Garden so the commands on the current node act on it.
    Core().SelectItem(items_.value(u"Garden"_s));

    if (command == u"ViewCollapse") {
        view.collapse(IndexOf(u"Garden"_s));
        QVERIFY(!garden->IsExpanded());
    } else if (command == u"ViewExpand") {
        view.expand(IndexOf(u"Dig"_s));
        QVERIFY(items_.value(u"Dig"_s)->OutlineNode()->IsExpanded());
    } else if (command == u"ExpandAll") {
        Core().Outline()->mnExpandAll();
    } else if (command == u"CollapseAll") {
        Core().Outline()->mnCollapseAll();
    } else if (command == u"Collapse") {
        Core().Outline()->mnCollapse();
        QVERIFY(!garden->IsExpanded());
    } else if (command == u"Expand") {
        // Collapses Garden first so that mnExpand has something to open.
        tree().SetExpanded(garden, false, false);
        Core().Outline()->mnExpand();
        QVERIFY(garden->IsExpanded());
    }

    // Whichever side made the change, the view's expanded state must match the tree's.
    VerifyViewExpanded(view);
}

void TestOutlineModel::view_selectionFollowsBothWays()
{
    TOutlineTreeView view(model_.get(), icons_);
    QCOMPARE(view.currentIndex(), model_->SelectedIndex()); // Work, added last

    // A change of current row in the view reaches the tree, the core and the window.
    view.setCurrentIndex(IndexOf(u"Plant"_s));
    QCOMPARE(tree().SelectedNode(), items_.value(u"Plant"_s)->OutlineNode());
    QCOMPARE(Core().CurrentItem(), items_.value(u"Plant"_s));
    QCOMPARE(window_->calls.first(), u"SelectItem Plant"_s);

    // A selection made in the core moves the view and leaves exactly one row selected.
    Core().SelectItem(items_.value(u"Pool"_s));
    QCOMPARE(view.currentIndex(), IndexOf(u"Pool"_s));
    QVERIFY(view.selectionModel()->isSelected(IndexOf(u"Pool"_s)));
    QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
}

void TestOutlineModel::view_deletingTheSelectedNode_keepsTheCoresChoice()
{
    TOutlineTreeView view(model_.get(), icons_);
    view.setCurrentIndex(IndexOf(u"Plant"_s));
    window_->calls.clear();
    test_->prompts().SetDefaultAnswer(true);

    // The view would step to the row above, Dig; the core goes on to the item after Plant.
    ItemCommands::Delete(*items_.value(u"Plant"_s));

    // The core picks Kitchen after Plant's deletion, and the view follows it rather than stepping
    // to Dig.
    QCOMPARE(Core().CurrentItem(), items_.value(u"Kitchen"_s));
    QCOMPARE(view.currentIndex(), IndexOf(u"Kitchen"_s));
    QVERIFY(!window_->calls.contains(u"SelectItem Dig"_s));
}

void TestOutlineModel::view_updateBracket_showsTheLastSelectionAtItsEnd()
{
    TOutlineTreeView view(model_.get(), icons_);
    view.setCurrentIndex(IndexOf(u"Dig"_s));

    // Inside the bracket the view holds its current row and stops updating.
    Core().BeginUpdateViews();
    for (const QString& name : {u"Mow"_s, u"Rake"_s}) {
        TTask* item = AddItem(items_.value(u"Work"_s), name, TTaskType::Task);
        Core().Outline()->AddItemNode(*item);
        items_.insert(name, item);
    }
    QCOMPARE(view.currentIndex(), IndexOf(u"Dig"_s));
    QVERIFY(!view.updatesEnabled());
    // Ending the bracket moves the view to Rake, the last node added, and turns updates back on.
    Core().EndUpdateViews();

    QCOMPARE(view.currentIndex(), IndexOf(u"Rake"_s));
    QVERIFY(view.updatesEnabled());
    QCOMPARE(Core().CurrentItem(), items_.value(u"Dig"_s)); // the bracket leaves it alone
}

void TestOutlineModel::view_spaceAndClickTickTheBox()
{
    TOutlineTreeView view(model_.get(), icons_);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    view.setCurrentIndex(IndexOf(u"Dig"_s));
    // Space on the current row ticks its box.
    QTest::keyClick(&view, Qt::Key_Space);
    QVERIFY(items_.value(u"Dig"_s)->Checked());

    // The box stands at the start of the node, before its icon.
    const QRect plant = view.visualRect(IndexOf(u"Plant"_s));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(plant.left() + 3 + TIconImages::IconSize / 2, plant.center().y()));
    QVERIFY(items_.value(u"Plant"_s)->Checked());
    QCOMPARE(Core().CurrentItem(), items_.value(u"Plant"_s));

    // A click on the text selects and leaves the box alone.
    const QRect paint = view.visualRect(IndexOf(u"Paint"_s));
    // 60 px into the cell lands on the text, past the box.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(paint.left() + 60, paint.center().y()));
    QVERIFY(!items_.value(u"Paint"_s)->Checked());
    QCOMPARE(Core().CurrentItem(), items_.value(u"Paint"_s));
}

// The moc include is needed because the Q_OBJECT class lives in this file.
QTEST_MAIN(TestOutlineModel)
#include "tst_outlinemodel.moc"
