/*
 * Drives the find dialog (TfrmFind) of a started main window on a copy of the small data file,
 * then checks the current item, the outline and the messages. Each test arms a look-out with
 * Answer before it opens the dialog. The callback, usually built by Typing, types into the dialog
 * with key events, may tick the notes box and ends the dialog with a key. The checks right after
 * the opening call expect the callback to have run by then. Find wraps Ctrl+F this way and makes
 * the window active again, so that the F3 key sent by FindAgain reaches it.
 */
#include "MainFormFixture.h"
#include "WhenShown.h"

#include "mainwindow/FindForm.h"
#include "widgets/MarkupLabel.h"
#include "widgets/OutlineModel.h"
#include "widgets/OutlineTreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// Find and Find again on the real window: the dialog answered as a user answers it, the
// current item, the outline and the messages looked at afterwards.
class TestFindForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void find_data();
    void find();
    void opens_fromMenuKeyAndToolBar_data();
    void opens_fromMenuKeyAndToolBar();
    void dialog_opensEmptyEachTimeInTheLanguage_data();
    void dialog_opensEmptyEachTimeInTheLanguage();
    void dialog_keepsItsHeightAndWidthAtLeast();
    void match_inCollapsedBranch_isShownAndCurrent();
    void match_bringsTheOutlineToTheFrontAndHints();
    void findAgain_atTheLastMatch_saysNotFoundAndNeverWraps();
    void cancel_searchesNothingAndFindAgainDoesNothing_data();
    void cancel_searchesNothingAndFindAgainDoesNothing();
};

namespace {

// Home > Garden > Buy paint (notes "Ask for green"), Paint the fence, Water plants; then under
// Home: "Úkol v zahradě" (Fitness renamed), Old chores (collapsed) > Sweep; Build a pond;
// Send report.
QString CopyTheFile(const TMainFormFixture& fixture)
{
    // The copy lives in the fixture's folder. The rename works on the raw bytes, so the new name
    // is turned into UTF-8 before it replaces the old tag; if the tag were absent, the file would
    // stay as it was and the accented rows would fail.
    const QString path = fixture.CopySmallFile();
    QByteArray content = TMainFormFixture::ReadFile(path);
    content.replace("<name>Fitness</name>", u"<name>Úkol v zahradě</name>"_s.toUtf8());
    TMainFormFixture::WriteFile(path, content);
    return path;
}

// Answers the find dialog once it shows, whenever the command opens it; true once answered.
// The flag is shared with the look-out, which may outlast the caller when the dialog never came.
std::shared_ptr<bool> Answer(TMainFormFixture& fixture, std::function<void(TfrmFind&)> answer)
{
    // Starts false and stays false when the dialog never shows, which Find and the tests report as
    // a failure.
    auto answered = std::make_shared<bool>(false);
    // The lambda captures the flag and the answer by value, so both live as long as the look-out
    // does.
    WhenShown<TfrmFind>(fixture.window(), [answered, answer](TfrmFind& dialog) {
        *answered = true;
        answer(dialog);
    });
    return answered;
}

// What the dialog showed on opening.
struct TFindLook {
    QString title;
    QString label;
    QString button;
    QString check;
    QString text;
    // Both default to the opposite of what an opened dialog is expected to show, so a look that
    // was never filled fails the checks for an unticked box with the focus in the edit.
    bool checked = true;
    bool editHasFocus = false;
};

// Types the text key by key, accented letters too (which a keyboard of their own gives).
void Type(QLineEdit* edit, const QString& text)
{
    // Each QChar is sent as a click with Qt::Key_unknown and the letter as its text, so letters
    // with no key code of their own, such as Ú or ě, still reach the line edit as typed text.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// What a user does in the dialog: types the text, ticks the box if asked, and presses the key
// (Enter for Find, Escape to close it without).
std::function<void(TfrmFind&)> Typing(const QString& text, bool includeNotes, Qt::Key key,
                                      TFindLook* look = nullptr)
{
    // Captured by value, so the text, the flags and the look pointer survive after Typing returns;
    // the TFindLook the pointer names belongs to the caller and must outlive the answer.
    return [=](TfrmFind& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(u"edSearchedString"_s);
        auto* check = dialog.findChild<QCheckBox*>(u"chkIncludingNotes"_s);
        // The look is taken before anything is typed, so it records the dialog as it opened.
        if (look) {
            *look = {dialog.windowTitle(),
                     dialog.findChild<QLabel*>(u"labSearchedString"_s)->text(),
                     dialog.findChild<QPushButton*>(u"btnFind"_s)->text(),
                     check->text(),
                     edit->text(),
                     check->isChecked(),
                     QApplication::focusWidget() == edit};
        }
        Type(edit, text);
        // The click lands 8 pixels from the left edge at half the height, as a user's click on the
        // box would. Since the dialog opens unticked, this click ticks it.
        if (includeNotes)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        // The key goes to the edit: Return or Enter is expected to run the search, and Escape to
        // close the dialog without one.
        QTest::keyClick(edit, key);
    };
}

// Find by its key, the dialog answered; false when the dialog never showed. The window is
// made active again afterwards, as a desktop makes it when a dialog closes (the offscreen
// platform leaves no window active), so that its keys work.
[[nodiscard]] bool Find(TMainFormFixture& fixture, const QString& text, bool includeNotes = false,
                        Qt::Key key = Qt::Key_Return, TFindLook* look = nullptr)
{
    // The look-out must be armed before the key, because the dialog is shown and answered during
    // that key click.
    const auto answered = Answer(fixture, Typing(text, includeNotes, key, look));
    QTest::keyClick(&fixture.window(), Qt::Key_F, Qt::ControlModifier);
    fixture.window().activateWindow();
    // True only when the dialog was answered and the window became active again within
    // qWaitForWindowActive's timeout.
    return *answered && QTest::qWaitForWindowActive(&fixture.window());
}

void FindAgain(TMainFormFixture& fixture)
{
    // The key goes to the main window, which must be active for it to work; Find restores that.
    QTest::keyClick(&fixture.window(), Qt::Key_F3);
}

} // namespace

void TestFindForm::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("includeNotes");
    QTest::addColumn<int>("findAgain"); // how many times F3 follows
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("messages");

    // The lists the fixture's prompts are expected to have collected by the end of a row.
    const QStringList none;
    const QStringList notFound = {u"Searched string not found"_s};
    QTest::newRow("first match from the top") << u"paint"_s << false << 0 << u"Buy paint"_s << none;
    QTest::newRow("again, the next one")
        << u"paint"_s << false << 1 << u"Paint the fence"_s << none;
    QTest::newRow("capitals of the text fold") << u"GARDEN"_s << false << 0 << u"Garden"_s << none;
    QTest::newRow("text trimmed") << u"  fence "_s << false << 0 << u"Paint the fence"_s << none;
    // Three blanks trim to nothing, so no search runs: no message, and Home stays current.
    QTest::newRow("blanks only: nothing at all") << u"   "_s << false << 0 << u"Home"_s << none;
    // "green" occurs only in the notes of Buy paint, so without the box nothing matches.
    QTest::newRow("notes not without the box") << u"green"_s << false << 0 << u"Home"_s << notFound;
    QTest::newRow("notes with the box") << u"green"_s << true << 0 << u"Buy paint"_s << none;
    QTest::newRow("not found keeps the current item")
        << u"tractor"_s << false << 0 << u"Home"_s << notFound;
    // Matching ignores the case of ASCII letters only: the lower-case ú of the text differs from
    // the capital Ú in "Úkol v zahradě".
    QTest::newRow("accented capital not folded")
        << u"úkol"_s << false << 0 << u"Home"_s << notFound;
    QTest::newRow("accented capital as written")
        << u"Úkol"_s << false << 0 << u"Úkol v zahradě"_s << none;
    // Worked case: in "ÚKOL" the letters K, O and L match regardless of case, and the capital Ú
    // equals the item's own Ú, so the renamed item is found.
    QTest::newRow("ASCII capitals of the text fold, accented ones stay")
        << u"ÚKOL"_s << false << 0 << u"Úkol v zahradě"_s << none;
    // The capital Ě is not folded, so "ZAHRADĚ" does not match the lower-case "zahradě" in the
    // item.
    QTest::newRow("accented capital of the text stays")
        << u"ZAHRADĚ"_s << false << 0 << u"Home"_s << notFound;
}

void TestFindForm::find()
{
    QFETCH(QString, text);
    QFETCH(bool, includeNotes);
    QFETCH(int, findAgain);
    QFETCH(QString, current);
    QFETCH(QStringList, messages);
    // Each row gets a fresh window. It starts on Home, the first item, which the not-found rows
    // expect to stay current.
    TMainFormFixture fixture;
    fixture.Start({CopyTheFile(fixture)});
    QCOMPARE(fixture.CurrentName(), u"Home"_s);

    // Enter is Return here and the box is ticked only when the row asks for it.
    QVERIFY(Find(fixture, text, includeNotes));
    for (int time = 0; time < findAgain; ++time)
        FindAgain(fixture);

    QCOMPARE(fixture.CurrentName(), current);
    QCOMPARE(fixture.prompts().Messages(), messages);
    // The outline's own selection must follow the current item, not only the core.
    QCOMPARE(fixture.core().Outline()->Tree().SelectedNode(), fixture.Item(current)->OutlineNode());
}

void TestFindForm::opens_fromMenuKeyAndToolBar_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("Ctrl+F") << QString();
    QTest::newRow("menu") << u"mnFind"_s;
    QTest::newRow("tool bar") << u"btnFind"_s;
}

void TestFindForm::opens_fromMenuKeyAndToolBar()
{
    QFETCH(QString, control);
    TMainFormFixture fixture;
    fixture.Start({CopyTheFile(fixture)});
    // With a file of items loaded, every way into Find is enabled and F3 is bound to Find again.
    QVERIFY(fixture.Action(u"mnFind"_s)->isEnabled());
    QVERIFY(fixture.Action(u"mnFindAgain"_s)->isEnabled());
    QVERIFY(fixture.Button(u"btnFind"_s)->isEnabled());
    QCOMPARE(fixture.Action(u"mnFindAgain"_s)->shortcut(), QKeySequence(Qt::Key_F3));

    // Uses the keypad's Enter rather than Return. The look-out is armed before whichever of the
    // three ways opens the dialog.
    const auto answered = Answer(fixture, Typing(u"water"_s, false, Qt::Key_Enter));
    // An empty control stands for Ctrl+F, a name starting with "btn" for a tool-bar button, and
    // any other name for a menu action.
    if (control.isEmpty())
        QTest::keyClick(&fixture.window(), Qt::Key_F, Qt::ControlModifier);
    else if (control.startsWith(u"btn"))
        QTest::mouseClick(fixture.Button(control), Qt::LeftButton);
    else
        fixture.Action(control)->trigger();

    // Checked right after the opening call, so the dialog must have been shown and answered within
    // it.
    QVERIFY(*answered);
    QCOMPARE(fixture.CurrentName(), u"Water plants"_s);
}

void TestFindForm::dialog_opensEmptyEachTimeInTheLanguage_data()
{
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QStringList>("captions"); // title, label, button, check box
    QTest::newRow("English") << false
                             << QStringList{u"Find"_s, u"Find text"_s, u"Find"_s,
                                            u"Including notes"_s};
    QTest::newRow("Czech") << true
                           << QStringList{u"Najít"_s, u"Najít text"_s, u"Najít"_s,
                                          u"Včetně poznámek"_s};
}

void TestFindForm::dialog_opensEmptyEachTimeInTheLanguage()
{
    QFETCH(bool, czech);
    QFETCH(QStringList, captions);
    TMainFormFixture fixture;
    fixture.Start({CopyTheFile(fixture)});
    // The language is switched before the first opening, so both openings in the row use it.
    if (czech)
        fixture.Action(u"mnCzech"_s)->trigger();
    // The first search ticks the box and matches through the notes; the second opening then shows
    // whether the text and the box were kept.
    QVERIFY(Find(fixture, u"green"_s, true));
    QCOMPARE(fixture.CurrentName(), u"Buy paint"_s);

    TFindLook look;
    QVERIFY(Find(fixture, u"fence"_s, false, Qt::Key_Return, &look));

    // The captions are listed in the same order as the data column: title, label, button, check
    // box.
    QCOMPARE((QStringList{look.title, look.label, look.button, look.check}), captions);
    QCOMPARE(look.text, QString());
    QVERIFY(!look.checked);
    QVERIFY(look.editHasFocus);
    QCOMPARE(fixture.CurrentName(), u"Paint the fence"_s);
}

void TestFindForm::dialog_keepsItsHeightAndWidthAtLeast()
{
    TMainFormFixture fixture;
    TfrmMainForm& window = fixture.Start();
    // Built directly with the window as its parent, not through the command, so that its geometry
    // can be inspected while it is shown.
    TfrmFind dialog(&window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The height is fixed (minimum equals maximum), while the width starts at its minimum of at
    // least 332 and may grow far beyond it.
    QCOMPARE(dialog.minimumHeight(), dialog.maximumHeight());
    QVERIFY(dialog.height() >= 95);
    QVERIFY(dialog.minimumWidth() >= 332);
    QCOMPARE(dialog.width(), dialog.minimumWidth());
    QVERIFY(dialog.maximumWidth() > 2000);
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowContextHelpButtonHint)));
    QVERIFY(dialog.findChild<QPushButton*>(u"btnFind"_s)->isDefault());
    // The Manhattan length of the difference between the two frame centres must stay under 20
    // pixels; the message prints the offset when it does not.
    const QPoint offCentre = dialog.frameGeometry().center() - window.frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() < 20,
             qPrintable(u"%1,%2"_s.arg(offCentre.x()).arg(offCentre.y())));
}

void TestFindForm::match_inCollapsedBranch_isShownAndCurrent()
{
    TMainFormFixture fixture;
    fixture.Start({CopyTheFile(fixture)});
    auto* tree = fixture.Find<TOutlineTreeView>(u"treeOutline"_s);
    const TOutlineModel& model = *tree->OutlineModel();
    const QModelIndex chores = model.IndexOf(fixture.Item(u"Old chores"_s)->OutlineNode());
    // Old chores starts collapsed in the copied file.
    QVERIFY(!tree->isExpanded(chores));

    QVERIFY(Find(fixture, u"sweep"_s));

    QCOMPARE(fixture.CurrentName(), u"Sweep"_s);
    // The view and the outline node must both record the expansion.
    QVERIFY(tree->isExpanded(chores));
    QVERIFY(fixture.Item(u"Old chores"_s)->OutlineNode()->IsExpanded());
    const QModelIndex sweep = model.IndexOf(fixture.Item(u"Sweep"_s)->OutlineNode());
    QCOMPARE(tree->currentIndex(), sweep);
    QVERIFY(tree->selectionModel()->isSelected(sweep));
    // QTRY keeps checking until the row's rectangle lies inside the viewport, or the timeout ends.
    QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(sweep)));
    // Only the way there opens.
    QVERIFY(!fixture.Item(u"Buy paint"_s)->OutlineNode()->IsExpanded());
}

void TestFindForm::match_bringsTheOutlineToTheFrontAndHints()
{
    TMainFormFixture fixture;
    fixture.Start({CopyTheFile(fixture)});
    auto* pager = fixture.Find<QTabWidget>(u"pgrLists"_s);
    // The To do page is put in front first, so that the switch to the outline can be seen.
    pager->setCurrentWidget(fixture.Find<QWidget>(u"pgToDo"_s));
    auto* hint = fixture.Find<TMarkupLabel>(u"panHint"_s);
    // The hint timer is shortened to 100 ms, so that the wait for the hint to clear stays short.
    fixture.Find<QTimer>(u"HelpHintTimer"_s)->setInterval(100);

    QVERIFY(Find(fixture, u"pond"_s));

    QCOMPARE(fixture.CurrentName(), u"Build a pond"_s);
    QCOMPARE(pager->currentWidget()->objectName(), u"pgOutline"_s);
    QVERIFY(hint->Markup().endsWith(u"Press F3 for Find Next"_s));
    // The timer then clears the hint.
    QTRY_COMPARE(hint->Markup(), QString());

    fixture.Action(u"mnCzech"_s)->trigger();
    // "pond" matches only Build a pond, so F3 finds nothing further and reports that in Czech.
    FindAgain(fixture);
    QCOMPARE(fixture.prompts().Messages(), QStringList{u"Hledaný text nebyl nalezen"_s});
    QVERIFY(Find(fixture, u"report"_s));
    // The hint also follows the language.
    QVERIFY(hint->Markup().endsWith(u"Stisknětě F3 pro Hledat Další"_s));
}

void TestFindForm::findAgain_atTheLastMatch_saysNotFoundAndNeverWraps()
{
    TMainFormFixture fixture;
    fixture.Start({CopyTheFile(fixture)});
    QVERIFY(Find(fixture, u"paint"_s));
    FindAgain(fixture);
    QCOMPARE(fixture.CurrentName(), u"Paint the fence"_s);

    // Past the last match, the current item stays and each F3 adds another message: 1 here, then
    // 2.
    FindAgain(fixture);
    QCOMPARE(fixture.CurrentName(), u"Paint the fence"_s);
    QCOMPARE(fixture.prompts().Messages(), QStringList{u"Searched string not found"_s});
    FindAgain(fixture);
    QCOMPARE(fixture.prompts().Messages().size(), 2);
    QCOMPARE(fixture.CurrentName(), u"Paint the fence"_s);

    // A new Find starts at the top again; Find again goes on after whatever is current.
    QVERIFY(Find(fixture, u"paint"_s));
    QCOMPARE(fixture.CurrentName(), u"Buy paint"_s);
    // Find again goes on after Water plants. No later item contains "paint", so the test expects a
    // third message and no wrap back to Buy paint.
    fixture.Select(u"Water plants"_s);
    FindAgain(fixture);
    QCOMPARE(fixture.CurrentName(), u"Water plants"_s);
    QCOMPARE(fixture.prompts().Messages().size(), 3);
}

void TestFindForm::cancel_searchesNothingAndFindAgainDoesNothing_data()
{
    QTest::addColumn<bool>("byEscape"); // or by the window's close button
    QTest::newRow("Escape") << true;
    QTest::newRow("closed") << false;
}

void TestFindForm::cancel_searchesNothingAndFindAgainDoesNothing()
{
    QFETCH(bool, byEscape);
    TMainFormFixture fixture;
    fixture.Start({CopyTheFile(fixture)});
    // A search text exists before the cancelled dialog.
    QVERIFY(Find(fixture, u"paint"_s));
    QCOMPARE(fixture.CurrentName(), u"Buy paint"_s);

    // dialog.close() stands for the window's close button.
    const auto answered = Answer(fixture, [byEscape](TfrmFind& dialog) {
        Type(dialog.findChild<QLineEdit*>(u"edSearchedString"_s), u"fence"_s);
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    fixture.Action(u"mnFind"_s)->trigger();
    QVERIFY(*answered);
    // No modal dialog is left open after either way of leaving.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(fixture.CurrentName(), u"Buy paint"_s);

    // F3 after a cancel is expected to do nothing, although "paint" was searched before: no move
    // to Paint the fence and no message.
    FindAgain(fixture);

    QCOMPARE(fixture.CurrentName(), u"Buy paint"_s);
    QVERIFY(fixture.prompts().Messages().isEmpty());
}

QTEST_MAIN(TestFindForm)
#include "tst_findform.moc"
