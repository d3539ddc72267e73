/*
 * Tests the settings dialog and the delete-context dialog by opening them from a started main
 * window, driving their controls, and then checking the core's model, the main window and the
 * saved ini text. Each test builds a TMainFormFixture, sometimes from ini text or a copy of the
 * small data file, and calls Start. RunSettings then registers a callback for the moment the
 * dialog shows and triggers the Settings menu entry. The callback works the controls and closes
 * the dialog. The test waits until no modal widget is left before checking results. Delete-context
 * runs are nested inside a settings callback, because that dialog is opened by the settings
 * dialog's Delete button.
 */
#include "../mainwindow/MainFormFixture.h"
#include "../mainwindow/WhenShown.h"

#include "mainwindow/DataFileWatcher.h"
#include "model/Contexts.h"
#include "model/SubContexts.h"
#include "settings/DeleteContextForm.h"
#include "settings/SettingsForm.h"
#include "views/Chooser.h"
#include "views/ToDo.h"
#include "widgets/ColourScheme.h"
#include "widgets/MarkupComboBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

// The settings dialog and the delete-context dialog, opened from the real main window as a
// user opens them and driven through their controls; what they change is looked at in the
// model, in the main window and on disk.
class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each slot ending in _data supplies the rows for the slot of the same name without the
    // suffix, which QtTest runs once per row.
    void style_closeRevertsSaveKeeps_data();
    void style_closeRevertsSaveKeeps();
    void save_writesTheIni();
    void backupCount_followsItsCheckBox();
    void toolBarCaptions_afterSaveOnly_data();
    void toolBarCaptions_afterSaveOnly();
    void placement_restoredAndKept();

    void contexts_listLeavesOutAnywhere();
    void addContext_namedAsTypedAndKeptAfterClose_data();
    void addContext_namedAsTypedAndKeptAfterClose();
    void rename_marksModifiedWhileSelectingDoesNot();
    void typeChange_changesTheRowIcon();
    void includedContext_tickChangesTheToDoList();

    void delete_replacementList_data();
    void delete_replacementList();
    void delete_withoutAnswer_changesNothing_data();
    void delete_withoutAnswer_changesNothing();
    void delete_onlyContext_leavesTheListEmpty();
    void delete_keepsTheToDoListOnItsContext_data();
    void delete_keepsTheToDoListOnItsContext();
    void delete_namesakeTakesOverTheItems();
    void fileChangedElsewhere_isReadOnceTheDialogCloses();
};

namespace {

// The tests expect the copied small data file's Errands, Home and Office contexts to carry these
// ids; Anywhere's id comes from TContexts itself.
const QString anywhereId = TContexts::AnywhereId();
const QString errandsId = u"{00000000-0000-0000-0000-0000000000C1}"_s;
const QString homeId = u"{00000000-0000-0000-0000-0000000000C2}"_s;
const QString officeId = u"{00000000-0000-0000-0000-0000000000C3}"_s;

// findChild searches all descendants by object name, not only direct children. The warning names
// both the missing child and the window, so a renamed control shows up in the log rather than only
// as a null pointer.
template <typename T> T* Child(QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qWarning("No %s in %s", qPrintable(name), qPrintable(window.objectName()));
    return found;
}

// A click near the button's left end, where a check box has its box.
void Click(QWidget& window, const QString& name)
{
    auto* button = Child<QAbstractButton>(window, name);
    // The x coordinate is the smaller of 8 and half the width. A 200-pixel check box is clicked at
    // x 8, on its box rather than its label. A 10-pixel button is clicked at x 5, which keeps the
    // click inside it. The y coordinate is always the vertical middle.
    const QPoint point(std::min(8, button->width() / 2), button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, point);
}

// Collects the rows' texts in row order, so a whole list can be compared with one QStringList.
QStringList RowTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// The settings dialog from the Settings menu entry; the work runs while it shows, with its two
// lists under the item model tester.
void RunSettings(TMainFormFixture& fixture, std::function<void(TfrmSettings&)> work)
{
    // The callback is registered before the menu entry is triggered, so it is in place by the time
    // the dialog appears.
    WhenShown<TfrmSettings>(fixture.window(), [work](TfrmSettings& dialog) {
        // The two testers check the list models' invariants on every change made while they live.
        // With the QtTest reporting mode, a broken invariant fails the running test. They are
        // local to the callback, so they stop watching before the dialog closes.
        QAbstractItemModelTester contexts(Child<QListWidget>(dialog, u"lvContexts"_s)->model(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester included(Child<QListWidget>(dialog, u"lvSubContexts"_s)->model(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        work(dialog);
    });
    // Opening the dialog through the menu action takes the same path a user's click does.
    fixture.Action(u"mnSettings"_s)->trigger();
}

// The delete-context dialog from the settings dialog's Delete button, for the context of the
// current row.
void RunDeleteContext(TfrmSettings& settings, std::function<void(TfrmDeleteContext&)> work)
{
    // The callback is tied to the settings dialog, which opens the delete dialog from its Delete
    // button for the current row.
    WhenShown<TfrmDeleteContext>(settings, std::move(work));
    Click(settings, u"btnDeleteContext"_s);
}

// Matching is exact. With two rows of one name, the first match in row order becomes current;
// delete_namesakeTakesOverTheItems relies on this to select the original Home at row 1.
void SelectRow(TfrmSettings& dialog, const QString& name)
{
    auto* list = Child<QListWidget>(dialog, u"lvContexts"_s);
    const QList<QListWidgetItem*> rows = list->findItems(name, Qt::MatchExactly);
    if (rows.isEmpty())
        qWarning("No row %s", qPrintable(name));
    else
        list->setCurrentItem(rows.first());
}

// Looks the id up in the global core, so it sees renames and deletions made through the dialogs.
// The lookup gives null once the context is deleted, as delete_replacementList checks.
TKavContext* Context(const QString& id)
{
    return Core().Contexts()->FindByIdText(id);
}

QString ContextIdOf(TMainFormFixture& fixture, const QString& item)
{
    return fixture.Item(item)->ContextIdText();
}

// QIcon has no equality of content, so both icons are rendered at 16 by 16 and their images
// compared.
bool SameImage(const QIcon& icon, const QIcon& expected)
{
    return icon.pixmap(16, 16).toImage() == expected.pixmap(16, 16).toImage();
}

} // namespace

void TestSettings::style_closeRevertsSaveKeeps_data()
{
    QTest::addColumn<QString>("button"); // empty: the window's close box
    // kept is the style number the config holds afterwards. written tells whether the ini text
    // contains StyleNo=7.
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("written");
    QTest::newRow("Close puts the style back") << u"btnClose"_s << 2 << false;
    QTest::newRow("Escape is Close") << u"Escape"_s << 2 << false;
    QTest::newRow("Save keeps it and writes it") << u"btnSave"_s << 7 << true;
    QTest::newRow("the close box keeps it for the next write") << QString() << 7 << false;
}

// The ini starts at style 2, which the combo shows as Office2007 Silver. Picking WindowsXP
// previews style 7 at once, in both the application palette and the config, before any button is
// used. Close and Escape put style 2 back and write nothing. Save keeps 7 and writes it. The close
// box keeps 7 in the config without writing it.
void TestSettings::style_closeRevertsSaveKeeps()
{
    QFETCH(QString, button);
    QFETCH(int, kept);
    QFETCH(bool, written);
    TMainFormFixture fixture(u"[Environment]\nStyleNo=2\n"_s);
    fixture.Start();
    QPalette previewed;
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        auto* style = Child<QComboBox>(dialog, u"cboxStyle"_s);
        QCOMPARE(style->currentText(), u"Office2007 Silver"_s);
        QCOMPARE(style->count(), ColourSchemeCount);
        style->setCurrentIndex(style->findText(u"WindowsXP"_s));
        // The palette is captured while the dialog is still open, to show the preview took effect
        // before the dialog was dismissed.
        previewed = QApplication::palette();
        QCOMPARE(Core().Config()->StyleNo(), 7);
        if (button.isEmpty())
            dialog.close();
        else if (button == u"Escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            Click(dialog, button);
    });
    // Results are only checked once the modal dialog has gone, since closing is what reverts or
    // keeps the style.
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(previewed.color(QPalette::Window), ColourSchemePalette(7).color(QPalette::Window));
    QCOMPARE(fixture.core().Config()->StyleNo(), kept);
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             ColourSchemePalette(kept).color(QPalette::Window));
    QCOMPARE(fixture.IniContent().contains("StyleNo=7"), written);
}

// The expected text lists every section and key in the order they are written, so it pins the
// order as well as the values. Each of the four clicks flips its setting, which is why
// ShowOutlineIcons reads 0 and ShowPriorityScore reads 1.
void TestSettings::save_writesTheIni()
{
    TMainFormFixture fixture;
    fixture.Start();
    QRect frame;
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        Click(dialog, u"chkShowOutlineIcons"_s);
        Click(dialog, u"chkShowDueDatesInOutline"_s);
        Click(dialog, u"chkShowPriorityScore"_s);
        Click(dialog, u"chkAutoSubItemType"_s);
        Child<QSpinBox>(dialog, u"spinBackupsCount"_s)->setValue(9);
        Child<QComboBox>(dialog, u"cboxStyle"_s)->setCurrentIndex(3);
        dialog.move(40, 30);
        dialog.resize(640, 520);
        // The frame is read back from the dialog after moving and resizing it. The expected text
        // therefore uses the placement the dialog actually took, rather than the requested 40, 30,
        // 640 and 520.
        frame = QRect(dialog.pos(), dialog.size());
        Click(dialog, u"btnSave"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The placeholders are filled in the order Top, Left, Width, Height, which matches the
    // Settings keys in the [Forms] section.
    const QByteArray expected =
        u"[Preferences]\nLanguage=English\n\n"
        "[Environment]\nShowOutlineIcons=0\nShowPriorityScore=1\nShowToolBarButtonCaptions=0\n"
        "ShowDueDatesInOutline=1\nAutoSave=0\nAutoBackup=1\nToDoIncludedSubContexts=1\n"
        "AutoTypeForSubItems=0\nStyleNo=3\nBackupsCount=9\n\n"
        "[Print]\nLastPrinter=\n\n[Outline]\nSelectedTaskID=\n\n[ToDo]\nSelectedContextID=\n\n"
        "[Data]\nFileName=\n\n"
        "[Forms]\nSettings.Top=%1\nSettings.Left=%2\nSettings.Width=%3\nSettings.Height=%4\n"
        "Settings.Maximized=0\n"_s.arg(frame.top())
            .arg(frame.left())
            .arg(frame.width())
            .arg(frame.height())
            .toUtf8();
    QCOMPARE(fixture.IniContent(), expected);
}

// The spin box is enabled only while Automatic backup is ticked, and its range is 1 to 10. The
// three clicks leave the box unticked. The value 6 set afterwards is still stored by Save, and on
// the next showing the spin box comes up disabled from the saved setting.
void TestSettings::backupCount_followsItsCheckBox()
{
    TMainFormFixture fixture(u"[Environment]\nBackupsCount=4\n"_s);
    fixture.Start();
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        auto* spin = Child<QSpinBox>(dialog, u"spinBackupsCount"_s);
        QCOMPARE(spin->value(), 4);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 10);
        QVERIFY(spin->isEnabled());
        Click(dialog, u"chkDataAutoBackup"_s);
        QVERIFY(!spin->isEnabled());
        Click(dialog, u"chkDataAutoBackup"_s);
        QVERIFY(spin->isEnabled());
        Click(dialog, u"chkDataAutoBackup"_s);
        // The value is set in code while the spin box is disabled; the test checks that Save
        // stores it all the same.
        spin->setValue(6);
        Click(dialog, u"btnSave"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QVERIFY(!fixture.core().Config()->AutoBackup());
    QCOMPARE(fixture.core().Config()->BackupsCount(), 6);
    QVERIFY(fixture.IniContent().contains("AutoBackup=0\n"));
    QVERIFY(fixture.IniContent().contains("BackupsCount=6\n"));

    // Shown again, the spin box stands disabled.
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        QVERIFY(!Child<QSpinBox>(dialog, u"spinBackupsCount"_s)->isEnabled());
        Click(dialog, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestSettings::toolBarCaptions_afterSaveOnly_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("captions");
    QTest::newRow("Close") << u"btnClose"_s << false;
    QTest::newRow("Save") << u"btnSave"_s << true;
}

// Only Save applies the captions setting. With captions on, each listed toolbar button shows text
// beside its icon and drops its tooltip, since the caption already names it. The print button
// stays icon-only either way.
void TestSettings::toolBarCaptions_afterSaveOnly()
{
    QFETCH(QString, button);
    QFETCH(bool, captions);
    TMainFormFixture fixture;
    fixture.Start();
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        Click(dialog, u"chkShowToolbarButtonCaptions"_s);
        Click(dialog, button);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    for (const QString& name :
         {u"btnSave"_s, u"btnNewTask"_s, u"btnMoveTaskUp"_s, u"btnMoveTaskDown"_s,
          u"btnDeletetask"_s, u"btnClean"_s, u"btnFind"_s, u"btnSettings"_s}) {
        const QToolButton* shown = fixture.Button(name);
        // Any style other than icon-only counts as showing captions.
        QCOMPARE(shown->toolButtonStyle() != Qt::ToolButtonIconOnly, captions);
        QCOMPARE(shown->toolTip().isEmpty(), captions);
    }
    QCOMPARE(fixture.Button(u"btnPrint"_s)->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// QPoint takes x first, so Left=60 and Top=50 give the position (60, 50). Unlike the style, the
// placement is written even when the dialog leaves through Close.
void TestSettings::placement_restoredAndKept()
{
    TMainFormFixture fixture(u"[Forms]\nSettings.Top=50\nSettings.Left=60\nSettings.Width=620\n"
                             "Settings.Height=540\n"_s);
    fixture.Start();
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        QCOMPARE(dialog.pos(), QPoint(60, 50));
        QCOMPARE(dialog.size(), QSize(620, 540));
        // No smaller than its least size.
        dialog.resize(100, 100);
        // Resizing to 100 by 100 is limited by the dialog's minimum size, which keeps the width at
        // 500 or more.
        QVERIFY(dialog.width() >= 500);
        dialog.resize(600, 560);
        dialog.move(70, 40);
        Click(dialog, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(fixture.IniContent().contains("Settings.Top=40\nSettings.Left=70\nSettings.Width=600\n"
                                          "Settings.Height=560\nSettings.Maximized=0\n"));
}

// The small file holds five contexts, counting Anywhere, but the list shows four rows; Anywhere
// cannot be edited here. The dialog opens on the Contexts page with the first row current. For
// Office, the included-contexts list offers Anywhere and every other context but not Office
// itself, with Office PC ticked. Opening and closing without edits leaves the data file
// unmodified.
void TestSettings::contexts_listLeavesOutAnywhere()
{
    TMainFormFixture fixture;
    fixture.Start({fixture.CopySmallFile()});
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        QCOMPARE(dialog.windowTitle(), u"Settings"_s);
        QCOMPARE(Child<QTabWidget>(dialog, u"pgrSettings"_s)->currentWidget()->objectName(),
                 u"pgContexts"_s);
        auto* list = Child<QListWidget>(dialog, u"lvContexts"_s);
        QCOMPARE(RowTexts(*list),
                 (QStringList{u"Errands"_s, u"Home"_s, u"Office"_s, u"Office PC"_s}));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(Child<QLineEdit>(dialog, u"edContextName"_s)->text(), u"Errands"_s);
        QVERIFY(!Child<QLineEdit>(dialog, u"edContextGPSLocation"_s)->isEnabled());
        auto* types = Child<TMarkupComboBox>(dialog, u"cboxContextType"_s);
        QCOMPARE(types->count(), 4);
        QVERIFY(types->itemText(3).endsWith(u" Phone"_s));

        SelectRow(dialog, u"Office"_s);
        auto* included = Child<QListWidget>(dialog, u"lvSubContexts"_s);
        QCOMPARE(RowTexts(*included),
                 (QStringList{u"Anywhere"_s, u"Errands"_s, u"Home"_s, u"Office PC"_s}));
        QCOMPARE(included->item(3)->checkState(), Qt::Checked);
        QCOMPARE(included->item(0)->checkState(), Qt::Unchecked);
        Click(dialog, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!fixture.core().DataFile()->IsModified());
}

void TestSettings::addContext_namedAsTypedAndKeptAfterClose_data()
{
    // With czech set, the language is switched before the dialog opens, so the new context's
    // default name follows the user interface language.
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QString>("newName");
    QTest::newRow("English") << false << u"New context"_s;
    QTest::newRow("Czech") << true << u"Nový kontext"_s;
}

// Add appends a row at index 4, makes it current, focuses the name field and marks the data file
// modified at once. The default name is fully selected, so the first key typed replaces it, and
// the row text follows every keystroke. After Close, the context stays as the sixth entry,
// counting Anywhere, with the Place type. The to-do chooser lists it, and the window title ends
// with an asterisk.
void TestSettings::addContext_namedAsTypedAndKeptAfterClose()
{
    QFETCH(bool, czech);
    QFETCH(QString, newName);
    TMainFormFixture fixture;
    fixture.Start({fixture.CopySmallFile()});
    if (czech)
        fixture.Action(u"mnCzech"_s)->trigger();
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        auto* list = Child<QListWidget>(dialog, u"lvContexts"_s);
        auto* name = Child<QLineEdit>(dialog, u"edContextName"_s);
        Click(dialog, u"btnAddContext"_s);
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->currentRow(), 4);
        QCOMPARE(list->item(4)->text(), newName);
        QCOMPARE(name->text(), newName);
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QVERIFY(fixture.core().DataFile()->IsModified());

        QTest::keyClicks(name, u"G"_s);
        QCOMPARE(list->item(4)->text(), u"G"_s);
        QTest::keyClicks(name, u"arage"_s);
        QCOMPARE(list->item(4)->text(), u"Garage"_s);
        Click(dialog, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    const TContexts& contexts = *fixture.core().Contexts();
    QCOMPARE(contexts.Count(), 6);
    QCOMPARE(contexts.Get(5)->Name(), u"Garage"_s);
    QCOMPARE(contexts.Get(5)->ContextType(), TContextType::Place);
    QVERIFY(
        fixture.core().TodoView()->ContextChooser().Entries().contains(contexts.Get(5)->Markup()));
    QVERIFY(fixture.window().windowTitle().endsWith(u'*'));
}

void TestSettings::rename_marksModifiedWhileSelectingDoesNot()
{
    TMainFormFixture fixture;
    fixture.Start({fixture.CopySmallFile()});
    // Longer than a line edit holds: the name field shows it cut.
    const QString longName = u"Office PC "_s.repeated(4000);
    Context(u"{00000000-0000-0000-0000-0000000000C4}"_s)->SetName(longName);
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        for (const QString& row : {longName, u"Home"_s, u"Office"_s})
            SelectRow(dialog, row);
        // Switching to the second page, like selecting rows, must not mark the file modified.
        Child<QTabWidget>(dialog, u"pgrSettings"_s)->setCurrentIndex(1);
        QVERIFY(!fixture.core().DataFile()->IsModified());

        auto* name = Child<QLineEdit>(dialog, u"edContextName"_s);
        QCOMPARE(name->text(), u"Office"_s);
        // End moves the cursor past the name, so the typed text is appended and gives "Office 2".
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, u" 2"_s);
        QVERIFY(fixture.core().DataFile()->IsModified());
        // The included-contexts list of another context shows the new name too.
        SelectRow(dialog, u"Home"_s);
        QVERIFY(!Child<QListWidget>(dialog, u"lvSubContexts"_s)
                     ->findItems(u"Office 2"_s, Qt::MatchExactly)
                     .isEmpty());
        Click(dialog, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(Context(officeId)->Name(), u"Office 2"_s);
    QCOMPARE(Context(u"{00000000-0000-0000-0000-0000000000C4}"_s)->Name(), longName);
    // The main window's Save button being enabled shows the rename reached the data file's
    // modified state.
    QVERIFY(fixture.Button(u"btnSave"_s)->isEnabled());
    // The to-do chooser shows the new name.
    QVERIFY(fixture.core().TodoView()->ContextChooser().Entries().contains(
        Context(officeId)->Markup()));
}

// Home is row 1, after Errands, and starts with the first type, Place. Pressing End in the focused
// combo picks the last type, Phone. The change reaches the context and the modified flag at once,
// and changes Home's icon in both lists.
void TestSettings::typeChange_changesTheRowIcon()
{
    TMainFormFixture fixture;
    fixture.Start({fixture.CopySmallFile()});
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        SelectRow(dialog, u"Home"_s);
        auto* types = Child<TMarkupComboBox>(dialog, u"cboxContextType"_s);
        QCOMPARE(types->currentIndex(), 0);
        QVERIFY(!fixture.core().DataFile()->IsModified());
        const QIcon place = Child<QListWidget>(dialog, u"lvContexts"_s)->item(1)->icon();

        types->setFocus();
        QTest::keyClick(types, Qt::Key_End); // the last type, Phone
        QCOMPARE(Context(homeId)->ContextType(), TContextType::Phone);
        QVERIFY(fixture.core().DataFile()->IsModified());
        const QIcon phone = Child<QListWidget>(dialog, u"lvContexts"_s)->item(1)->icon();
        QVERIFY(!SameImage(phone, place));
        // Office PC, a Computer, has an icon of its own; Home's follows its new type.
        SelectRow(dialog, u"Errands"_s);
        QVERIFY(SameImage(Child<QListWidget>(dialog, u"lvSubContexts"_s)
                              ->findItems(u"Home"_s, {})
                              .first()
                              ->icon(),
                          phone));
        Click(dialog, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// The ini makes Home the to-do list's chosen context, with included contexts shown. "Buy paint" is
// an Errands item, so it appears only while Errands is ticked as included under Home. Changes made
// in the dialog are kept through Close.
void TestSettings::includedContext_tickChangesTheToDoList()
{
    TMainFormFixture fixture(u"[ToDo]\nSelectedContextID=" + homeId + u"\n");
    fixture.Start({fixture.CopySmallFile()});
    const TTodoView& todo = *fixture.core().TodoView();
    QVERIFY(todo.IncludeIncluded());
    QVERIFY(!Names(todo.List()).contains(u"Buy paint"_s));

    // Each call opens a fresh dialog, ticks or unticks Errands under Home and closes it, so both
    // directions go through the dialog's load and close path.
    const auto tickErrands = [&](Qt::CheckState state) {
        RunSettings(fixture, [&](TfrmSettings& dialog) {
            SelectRow(dialog, u"Home"_s);
            auto* included = Child<QListWidget>(dialog, u"lvSubContexts"_s);
            included->findItems(u"Errands"_s, Qt::MatchExactly).first()->setCheckState(state);
            Click(dialog, u"btnClose"_s);
        });
        QTRY_VERIFY(!QApplication::activeModalWidget());
    };
    tickErrands(Qt::Checked);
    QVERIFY(fixture.core().SubContexts()->Includes(Context(homeId), Context(errandsId)));
    QCOMPARE(todo.ChosenContext(), Context(homeId));
    QVERIFY(Names(todo.List()).contains(u"Buy paint"_s));
    QVERIFY(fixture.core().DataFile()->IsModified());

    tickErrands(Qt::Unchecked);
    QVERIFY(!fixture.core().SubContexts()->Includes(Context(homeId), Context(errandsId)));
    QVERIFY(!Names(todo.List()).contains(u"Buy paint"_s));
}

// The replacement is the context that takes over the deleted context's items.
void TestSettings::delete_replacementList_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("chosen"); // empty: the list untouched
    QTest::addColumn<QString>("replacementId");
    QTest::newRow("the default is Anywhere") << u"Errands"_s << QString() << anywhereId;
    QTest::newRow("another context") << u"Errands"_s << u"Home"_s << homeId;
}

// Deleting Errands removes its row, makes Home the current row and loads Home into the name field.
// The dialog offers four replacements: the five contexts, counting Anywhere, minus the one being
// deleted. "Buy paint" moves to the chosen replacement, the file becomes modified, and the to-do
// chooser no longer mentions Errands.
void TestSettings::delete_replacementList()
{
    QFETCH(QString, deleted);
    QFETCH(QString, chosen);
    QFETCH(QString, replacementId);
    TMainFormFixture fixture;
    fixture.Start({fixture.CopySmallFile()});
    QStringList offered;
    QString title;
    RunSettings(fixture, [&](TfrmSettings& settings) {
        SelectRow(settings, deleted);
        RunDeleteContext(settings, [&](TfrmDeleteContext& dialog) {
            title = dialog.windowTitle();
            auto* list = Child<TMarkupComboBox>(dialog, u"cboxContext"_s);
            for (int i = 0; i < list->count(); ++i)
                offered.append(list->itemText(i));
            if (!chosen.isEmpty()) {
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down); // Home stands after Anywhere
            }
            Click(dialog, u"btnDelete"_s);
        });
        auto* rows = Child<QListWidget>(settings, u"lvContexts"_s);
        QCOMPARE(RowTexts(*rows), (QStringList{u"Home"_s, u"Office"_s, u"Office PC"_s}));
        QCOMPARE(rows->currentRow(), 0);
        QCOMPARE(Child<QLineEdit>(settings, u"edContextName"_s)->text(), u"Home"_s);
        Click(settings, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(title, u"Delete context " + deleted);
    // The context being deleted is not offered: its items would keep a context that is gone.
    QCOMPARE(offered.size(), 4);
    // Entries carry text before the context's name, so only their endings are compared.
    QVERIFY(offered.first().endsWith(u" Anywhere"_s));
    QVERIFY(std::none_of(offered.cbegin(), offered.cend(),
                         [&](const QString& entry) { return entry.endsWith(deleted); }));
    QCOMPARE(fixture.core().Contexts()->FindByIdText(errandsId), nullptr);
    QCOMPARE(ContextIdOf(fixture, u"Buy paint"_s), replacementId);
    QVERIFY(fixture.core().DataFile()->IsModified());
    QVERIFY(
        !fixture.core().TodoView()->ContextChooser().Entries().join(u'|').contains(u"Errands"_s));
}

void TestSettings::delete_withoutAnswer_changesNothing_data()
{
    // Each row leaves the delete dialog without pressing Delete: Cancel, the window's close box,
    // or Escape.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << u"btnCancel"_s;
    QTest::newRow("the close box") << u"close"_s;
    QTest::newRow("Escape") << u"Escape"_s;
}

// After the delete dialog is dismissed, the settings dialog still shows four rows with Errands
// selected. The model keeps all five contexts, and "Buy paint" stays on Errands. The data file
// stays unmodified.
void TestSettings::delete_withoutAnswer_changesNothing()
{
    QFETCH(QString, how);
    TMainFormFixture fixture;
    const QString path = fixture.CopySmallFile();
    fixture.Start({path});
    RunSettings(fixture, [&](TfrmSettings& settings) {
        SelectRow(settings, u"Errands"_s);
        RunDeleteContext(settings, [&](TfrmDeleteContext& dialog) {
            if (how == u"close")
                dialog.close();
            else if (how == u"Escape")
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                Click(dialog, how);
        });
        QCOMPARE(Child<QListWidget>(settings, u"lvContexts"_s)->count(), 4);
        QCOMPARE(Child<QLineEdit>(settings, u"edContextName"_s)->text(), u"Errands"_s);
        Click(settings, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(fixture.core().Contexts()->Count(), 5);
    QCOMPARE(ContextIdOf(fixture, u"Buy paint"_s), errandsId);
    QVERIFY(!fixture.core().DataFile()->IsModified());
}

// Started with no data file, the model holds only Anywhere, so the settings list is empty and its
// editors are disabled. A context added and named Only can be deleted, with Anywhere as the single
// replacement offered. Afterwards every control goes back to the empty state and the model is back
// to one context.
void TestSettings::delete_onlyContext_leavesTheListEmpty()
{
    TMainFormFixture fixture;
    fixture.Start();
    RunSettings(fixture, [&](TfrmSettings& settings) {
        auto* rows = Child<QListWidget>(settings, u"lvContexts"_s);
        auto* name = Child<QLineEdit>(settings, u"edContextName"_s);
        // Nothing but the Anywhere context: no row, nothing to edit or delete.
        QCOMPARE(rows->count(), 0);
        QCOMPARE(rows->currentRow(), -1);
        QVERIFY(!name->isEnabled());
        QVERIFY(!Child<QWidget>(settings, u"btnDeleteContext"_s)->isEnabled());

        Click(settings, u"btnAddContext"_s);
        QTest::keyClicks(name, u"Only"_s);
        QVERIFY(Child<QWidget>(settings, u"btnDeleteContext"_s)->isEnabled());
        RunDeleteContext(settings, [&](TfrmDeleteContext& dialog) {
            QCOMPARE(Child<QComboBox>(dialog, u"cboxContext"_s)->count(), 1);
            Click(dialog, u"btnDelete"_s);
        });
        QCOMPARE(rows->count(), 0);
        QCOMPARE(Child<QListWidget>(settings, u"lvSubContexts"_s)->count(), 0);
        QVERIFY(name->text().isEmpty());
        QVERIFY(!name->isEnabled());
        QVERIFY(!Child<QWidget>(settings, u"cboxContextType"_s)->isEnabled());
        QVERIFY(!Child<QWidget>(settings, u"btnDeleteContext"_s)->isEnabled());
        Click(settings, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(fixture.core().Contexts()->Count(), 1);
    QCOMPARE(fixture.core().TodoView()->ContextChooser().Count(), 2);
}

// Office is the chosen to-do context in both rows. An empty chosenAfterwards means the to-do list
// ends up on All contexts.
void TestSettings::delete_keepsTheToDoListOnItsContext_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("chosenAfterwards"); // empty: All contexts
    QTest::newRow("a context before the chosen one") << u"Errands"_s << officeId;
    QTest::newRow("the chosen context") << u"Office"_s << QString();
}

// The to-do chooser names its context by position, which a deleted context shifts.
void TestSettings::delete_keepsTheToDoListOnItsContext()
{
    // Deleting Errands, which comes before Office, shifts Office's position, yet Office must stay
    // chosen. Deleting Office itself leaves no chosen context, and the list falls back to All
    // contexts.
    QFETCH(QString, deleted);
    QFETCH(QString, chosenAfterwards);
    TMainFormFixture fixture(u"[ToDo]\nSelectedContextID=" + officeId + u"\n");
    fixture.Start({fixture.CopySmallFile()});
    RunSettings(fixture, [&](TfrmSettings& settings) {
        SelectRow(settings, deleted);
        RunDeleteContext(settings,
                         [&](TfrmDeleteContext& dialog) { Click(dialog, u"btnDelete"_s); });
        Click(settings, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    const TTodoView& todo = *fixture.core().TodoView();
    QCOMPARE(todo.ChosenContext(),
             chosenAfterwards.isEmpty() ? nullptr : Context(chosenAfterwards));
    QCOMPARE(todo.AllContextsChosen(), chosenAfterwards.isEmpty());
}

// Two contexts of one name and type make equal entries; the one being deleted is never the one
// that takes over, even when it stands first.
void TestSettings::delete_namesakeTakesOverTheItems()
{
    // A context named Home is added at the end, and the first Home row, the original at row 1, is
    // selected. The replacement list offers five entries: the six contexts minus the deleted one.
    // End picks the last entry, the namesake. After the delete, the model holds Anywhere, Errands,
    // Office, Office PC and the new Home, so the namesake sits at index 4. Its id, not its name,
    // shows it received "Paint the fence".
    TMainFormFixture fixture;
    fixture.Start({fixture.CopySmallFile()});
    RunSettings(fixture, [&](TfrmSettings& settings) {
        Click(settings, u"btnAddContext"_s);
        QTest::keyClicks(Child<QLineEdit>(settings, u"edContextName"_s), u"Home"_s);
        SelectRow(settings, u"Home"_s);
        QCOMPARE(Child<QListWidget>(settings, u"lvContexts"_s)->currentRow(), 1);
        RunDeleteContext(settings, [&](TfrmDeleteContext& dialog) {
            auto* list = Child<TMarkupComboBox>(dialog, u"cboxContext"_s);
            QCOMPARE(list->count(), 5);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_End);
            QVERIFY(list->currentText().endsWith(u" Home"_s));
            Click(dialog, u"btnDelete"_s);
        });
        Click(settings, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());

    const TContexts& contexts = *fixture.core().Contexts();
    QCOMPARE(contexts.Count(), 5);
    QCOMPARE(contexts.FindByIdText(homeId), nullptr);
    const TKavContext* namesake = contexts.Get(4);
    QCOMPARE(namesake->Name(), u"Home"_s);
    QCOMPARE(ContextIdOf(fixture, u"Paint the fence"_s), namesake->IdText());
}

// Reading the file again would take the contexts away from under the dialog.
void TestSettings::fileChangedElsewhere_isReadOnceTheDialogCloses()
{
    TMainFormFixture fixture;
    const QString path = fixture.CopySmallFile();
    fixture.Start({path});
    // The file's text is read and edited in memory before the dialog opens. The dialog callback
    // then only has to swap the file in.
    QByteArray theirs = TMainFormFixture::ReadFile(path);
    theirs.replace("<name>Errands</name>", "<name>Shops</name>");
    RunSettings(fixture, [&](TfrmSettings& dialog) {
        TMainFormFixture::ReplaceFile(path, theirs);
        // Time for the watcher to hear of it; it must wait.
        QTest::qWait(4 * TDataFileWatcher::QuietTime);
        QCOMPARE(Context(errandsId)->Name(), u"Errands"_s);
        SelectRow(dialog, u"Home"_s);
        QCOMPARE(Child<QListWidget>(dialog, u"lvSubContexts"_s)->count(), 4);
        Click(dialog, u"btnClose"_s);
    });
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // Once the dialog has gone, the pending reload is applied, and the retrying comparison waits
    // for the new name to appear.
    QTRY_COMPARE(Context(errandsId)->Name(), u"Shops"_s);
}

// QTEST_MAIN supplies main, creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
