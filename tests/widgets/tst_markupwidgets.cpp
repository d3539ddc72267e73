/*
 * Tests TChooserModel, TMarkupComboBox and TMarkupLabel while they are bound to the core's
 * choosers and label. Each test checks that the widget follows changes made in the core and sends
 * the user's input back through the core's handlers. init builds a fresh test core and recording
 * window in English, resets the contexts, adds Hobby, Home and Work, and fills the to-do context
 * chooser. cleanup drops the window before the core it was built on. ChosenName reads the
 * chooser's selected entry as plain text, so the quick-key rows can name entries without their
 * markup.
 */
#include "WidgetsFixture.h"

#include "icons/IconImages.h"
#include "languages/LanguagesEngine.h"
#include "views/Projects.h"
#include "views/Statistics.h"
#include "views/ToDo.h"
#include "views/ViewMarkup.h"
#include "widgets/ChooserModel.h"
#include "widgets/CoreItemModel.h"
#include "widgets/MarkupComboBox.h"
#include "widgets/MarkupLabel.h"
#include "widgets/MarkupLayout.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The chooser's drop-down list and the markup label, bound to the core's chooser and label.
class TestMarkupWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void chooserModel_followsEveryChange();
    void comboBox_showsTheChoosersEntryAndFollowsIt();
    void comboBox_userChoiceGoesThroughTheHandler_data();
    void comboBox_userChoiceGoesThroughTheHandler();
    void comboBox_quickKeys_data();
    void comboBox_quickKeys();

    void label_followsTheCoreLabel();
    void label_clicksAndLinks();
    void label_showsUserTextAsTyped();

private:
    static TTodoView& todo() { return *Core().TodoView(); }
    // PlainText removes the markup, and trimmed drops the leading space that entries such as "
    // Home" carry.
    static QString ChosenName()
    {
        return PlainText(todo().ContextChooser().Entry(todo().ContextChooser().SelectedIndex()))
            .trimmed();
    }

    std::unique_ptr<TTestCore> test_;
    std::unique_ptr<TRecordingWindow> window_;
    TIconImages icons_;
};

void TestMarkupWidgets::init()
{
    test_ = std::make_unique<TTestCore>();
    Core().LanguagesEngine()->SetLanguage(TLanguage::English);
    window_ = std::make_unique<TRecordingWindow>(test_->core());
    Core().Contexts()->Reset();
    for (const QString& name : {u"Hobby"_s, u"Home"_s, u"Work"_s})
        AddContext(name);
    todo().FillContextChooser();
}

void TestMarkupWidgets::cleanup()
{
    // The window goes first because it was built from the test core.
    window_.reset();
    test_.reset();
}

void TestMarkupWidgets::chooserModel_followsEveryChange()
{
    TChooser& chooser = Core().ProjectsView()->FilterChooser();
    TChooserModel model(chooser);
    // Fatal reporting makes any breach of the item-model contract abort the test at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy selection(&model, &TChooserModel::selectionChanged);

    // After a language switch and a text refresh, the display role and MarkupRole both match the
    // chooser's entry. The refresh must not report a selection change.
    Core().LanguagesEngine()->SetLanguage(TLanguage::Czech);
    Core().ProjectsView()->RefreshFilterTexts();
    QCOMPARE(model.index(1).data().toString(), chooser.Entry(1));
    QCOMPARE(model.index(1).data(MarkupRole).toString(), chooser.Entry(1));
    QCOMPARE(selection.count(), 0);

    chooser.Select(1);
    // Each chooser selection reaches the model's signal with the new index.
    QCOMPARE(selection.takeFirst().at(0).toInt(), 1);

    chooser.Clear();
    QCOMPARE(model.rowCount(), 0);
    // Clearing empties the rows and reports the selection as -1.
    QCOMPARE(selection.takeFirst().at(0).toInt(), -1);
    chooser.Add(u"<b>one</b>"_s);
    QCOMPARE(model.rowCount(), 1);
    // The display role shows the entry without its markup.
    QCOMPARE(model.index(0).data().toString(), u"one"_s);
}

void TestMarkupWidgets::comboBox_showsTheChoosersEntryAndFollowsIt()
{
    TChooser& chooser = todo().ContextChooser();
    TMarkupComboBox box(chooser, icons_);
    // Five entries for three contexts, so the chooser holds two entries of its own besides them.
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.currentIndex(), 0);

    chooser.Select(3);
    QCOMPARE(box.currentIndex(), 3);
    // The accessible name is the entry as plain text, with its leading space kept.
    QCOMPARE(box.accessibleName(), u" Home"_s);

    // A refill with a new context: the box shows the refill's choice, not one of its own.
    AddContext(u"Garage"_s);
    todo().FillContextChooser();
    QCOMPARE(box.count(), 6);
    // The box shows the chooser's choice after the refill.
    QCOMPARE(box.currentIndex(), chooser.SelectedIndex());

    chooser.Clear();
    QCOMPARE(box.count(), 0);
    // An empty chooser leaves the box with no current index.
    QCOMPARE(box.currentIndex(), -1);

    // The entry is drawn from its markup: the house of a place context shows in the box.
    todo().FillContextChooser();
    chooser.Select(3);
    box.resize(box.sizeHint());
    // The box's size hint must be at least as wide as the markup's natural width.
    QVERIFY(box.sizeHint().width() >=
            TMarkupLayout::NaturalSize(chooser.Entry(3), box.font()).width());
    const QImage image = box.grab().toImage();
    bool roof = false;
    // Looks for any strongly red pixel, red above 180 with green below 80, and stops at the first
    // one found.
    for (int y = 0; y < image.height() && !roof; ++y) {
        for (int x = 0; x < image.width() && !roof; ++x)
            roof = image.pixelColor(x, y).red() > 180 && image.pixelColor(x, y).green() < 80;
    }
    QVERIFY(roof);
}

void TestMarkupWidgets::comboBox_userChoiceGoesThroughTheHandler_data()
{
    QTest::addColumn<bool>("handled");
    QTest::newRow("to the view's handler") << true;
    QTest::newRow("nobody listens: the box goes back") << false;
}

void TestMarkupWidgets::comboBox_userChoiceGoesThroughTheHandler()
{
    QFETCH(bool, handled);
    TMarkupComboBox box(todo().ContextChooser(), icons_);
    QSignalSpy chosen(&box, &TMarkupComboBox::entryChosen);
    if (handled) {
        // The handler runs inside Core().Guarded, as the view's own handler does.
        connect(&box, &TMarkupComboBox::entryChosen, &box, [](int index) {
            Core().Guarded([index] { todo().cboxToDoContextChange(index); });
        });
    }

    // Key Down from entry 0 asks for entry 1.
    QTest::keyClick(&box, Qt::Key_Down);

    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 1);
    // Without a handler the chooser stays on 0, and the box falls back to it.
    QCOMPARE(todo().ContextChooser().SelectedIndex(), handled ? 1 : 0);
    QCOMPARE(box.currentIndex(), handled ? 1 : 0);
}

void TestMarkupWidgets::comboBox_quickKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("chosen"); // after each key

    // Each H press goes to the next entry starting with H, and it stays on Home once no later one
    // follows.
    QTest::newRow("steps through one letter and stops")
        << u"HHH"_s << QStringList({u"Hobby"_s, u"Home"_s, u"Home"_s});
    // The A key leaves the choice on All contexts.
    QTest::newRow("never anywhere") << u"A"_s << QStringList{u"All contexts"_s};
    QTest::newRow("another letter") << u"HW"_s << QStringList({u"Hobby"_s, u"Work"_s});
}

void TestMarkupWidgets::comboBox_quickKeys()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, chosen);
    TMarkupComboBox box(todo().ContextChooser(), icons_);
    // Quick keys reach the view's key handler through Core().Guarded.
    connect(&box, &TMarkupComboBox::quickKeyPressed, &box,
            [](QChar key) { Core().Guarded([key] { todo().cboxToDoContextKeyDown(key); }); });

    QStringList after;
    for (const QChar key : keys) {
        // keyClick takes a char, so each key is sent as Latin-1.
        QTest::keyClick(&box, key.toLatin1());
        after.append(ChosenName());
        // After every key the box must show the chooser's selection.
        QCOMPARE(box.currentIndex(), todo().ContextChooser().SelectedIndex());
    }
    QCOMPARE(after, chosen);
}

void TestMarkupWidgets::label_followsTheCoreLabel()
{
    // The label is bound to the statistics view's label, so refreshes there reach it.
    TMarkupLabel label(Core().StatisticsView()->Label(), icons_);

    AddItem(nullptr, u"Home"_s, TTaskType::Area);
    Core().StatisticsView()->RefreshStats();

    QCOMPARE(label.Markup(), Core().StatisticsView()->Label().Markup());
    // The accessible name is plain text, and each <br> becomes a newline.
    QVERIFY(label.accessibleName().startsWith(u"Items: 1 (1 active, 0 done)\n\nTasks: 0\n"_s));
    // The size hint has room for at least six lines of the label's font.
    QVERIFY(label.sizeHint().height() >= 6 * label.fontMetrics().height());
}

void TestMarkupWidgets::label_clicksAndLinks()
{
    TMarkupLabel label(icons_);
    label.SetMarkup(u"Importance for project <a href=\"nil\"><b>Garden</b></a>"_s);
    label.resize(label.sizeHint());
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy links(&label, &TMarkupLabel::linkClicked);
    QSignalSpy clicks(&label, &TMarkupLabel::clicked);
    QSignalSpy doubleClicks(&label, &TMarkupLabel::doubleClicked);
    // The link is at the end of the text, so 8 px in from the right edge lands on "Garden".
    const QPoint onLink(label.width() - 8, label.height() / 2);

    // A click on a link emits both linkClicked and clicked.
    QTest::mouseClick(&label, Qt::LeftButton, {}, onLink);
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.at(0).at(0).toString(), u"nil"_s);
    QCOMPARE(clicks.count(), 1);

    // A click on plain text, 3 px in, emits only clicked.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, label.height() / 2));
    QCOMPARE(links.count(), 1);
    QCOMPARE(clicks.count(), 2);

    QTest::mouseMove(&label, onLink);
    // QTRY retries until the cursor shape has been updated from the hover.
    QTRY_COMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&label, QPoint(3, label.height() / 2));
    QTRY_COMPARE(label.cursor().shape(), Qt::ArrowCursor);

    // A double click as the platform sends it: a click, then a press that is a double click
    // and its release, which is no second click.
    clicks.clear();
    const QPoint point(3, label.height() / 2);
    QTest::mouseClick(&label, Qt::LeftButton, {}, point);
    // The double-click press is sent by hand, because the sequence needs a click first and then a
    // double-click event.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, label.mapToGlobal(point),
                            Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&label, &doubleClick);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, point);
    QCOMPARE(doubleClicks.count(), 1);
    // The release after the double click adds no second click.
    QCOMPARE(clicks.count(), 1);
}

void TestMarkupWidgets::label_showsUserTextAsTyped()
{
    TMarkupLabel label(icons_);
    const QString typed = u"<img src=x onerror=alert(1)> & <i>me</i>"_s;

    label.SetMarkup(typed);

    // The tags and the ampersand stay as typed in the accessible name.
    QCOMPARE(label.accessibleName(), typed);
    // The width equals the advance of the whole string rounded up, so no part became an image or
    // styled text.
    QCOMPARE(label.sizeHint().width(),
             int(std::ceil(QFontMetricsF(label.font()).horizontalAdvance(typed))));
}

QTEST_MAIN(TestMarkupWidgets)
#include "tst_markupwidgets.moc"
