/*
 * Drives the print dialog TfrmPrintOut and the preview window TfrmPrintPreview over TTestPrinters,
 * a printer platform whose printers draw into memory and record the selected printer, each job's
 * copies and title, abort calls and set-up requests. Tests build outlines with BuildOutline, click
 * with QTest, and watch progress through TStatusRecorder callbacks, which is how a Cancel click or
 * an inspection is tied to a given page. Modal message boxes and the modal preview are answered
 * through WhenModal, which has to be armed before the click that opens them, because that click
 * does not return until the window closes. Each test function gets a fresh TTestCore from init,
 * with English set and contexts reset.
 */
#include "PrintingFixture.h"

#include "app/Config.h"
#include "languages/LanguagesEngine.h"
#include "printing/PrintForm.h"
#include "printing/PrintOut.h"
#include "printing/PrintPreviewForm.h"
#include "printing/PrinterPlatform.h"
#include "views/ViewsFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <memory>

namespace {

// A page of two rows, 1000 × 640 printer pixels: five items make three pages.
constexpr int PageWidth = 1000;
// The preview scales this page to 800 wide, so its image is 800 × 640 × 800 / 1000 = 512 high, the
// size the preview tests expect.
constexpr int PageHeight = 640;

// Printers that write into memory and note what the dialog asked of them.
class TTestPrinters final : public IPrinterPlatform {
public:
    // One entry per SetUpJob call, holding the printer that was current at that moment.
    struct TJob {
        QString printer;
        int copies;
        QString title;
    };

    // Every listed name gets its own in-memory printer of the test page size, so pages drawn on
    // one printer can be counted apart from the others.
    explicit TTestPrinters(const QStringList& names) : names_(names)
    {
        for (const QString& name : names)
            printers_.emplace(name, std::make_unique<TTestPrinter>(PageWidth, PageHeight));
    }

    QStringList PrinterNames() const override { return names_; }
    // Notes the name as current before handing out its device; at() throws std::out_of_range for a
    // name not given to the constructor.
    QPagedPaintDevice& SelectPrinter(const QString& name) override
    {
        current = name;
        return printers_.at(name)->device();
    }
    // The printer comes from current, so the job is booked on whichever printer was selected last.
    void SetUpJob(int copies, const QString& title) override
    {
        jobs.append({current, copies, title});
    }
    // Counts every call whether or not it succeeds; abortSucceeds lets a test make the platform
    // refuse.
    bool AbortJob() override
    {
        ++aborts;
        return abortSucceeds;
    }
    // The parent widget is not used; only the printer current at the time is noted.
    void ShowSetup(QWidget*) override { setups.append(current); }

    // Counts the pages drawn on that printer's device; at() throws for a name that was never
    // listed.
    int PagesPrintedOn(const QString& name) const { return printers_.at(name)->PageCount(); }

    // Stays empty until the dialog selects a printer; the tests expect it to stay empty when only
    // the PDF file entry is chosen.
    QString current;
    QList<TJob> jobs;
    int aborts = 0;
    bool abortSucceeds = true;
    QStringList setups;

private:
    QStringList names_;
    std::map<QString, std::unique_ptr<TTestPrinter>> printers_;
};

// Runs the action on the first modal window of the type that shows from now on.
template <typename TWindow> void WhenModal(std::function<void(TWindow&)> action)
{
    // Polls every 10 ms because the click that opens the window runs the modal loop before it
    // returns, and the timer keeps firing inside that loop.
    auto* look = new QTimer(qApp);
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, [look, action] {
        // A window of another type, or one not shown yet, leaves the timer running for the next
        // tick.
        auto* window = qobject_cast<TWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stopped and queued for deletion before the action runs, so the action fires once even if
        // it spins the event loop itself, as clicking Print in the preview does.
        look->stop();
        look->deleteLater();
        action(*window);
    });
    look->start();
}

template <typename TWidget> TWidget* Child(const QWidget& window, const QString& name)
{
    // Searches recursively by object name, so widgets inside group boxes are found too.
    auto* child = window.findChild<TWidget*>(name);
    // Stops with the name in debug builds; where assertions are compiled out, a missing child
    // comes back as null.
    Q_ASSERT_X(child, "Child", qPrintable(name));
    return child;
}

QStringList EntriesOf(const QComboBox& box)
{
    // Item texts in display order, so comparisons check the order as well as the content.
    QStringList entries;
    for (int index = 0; index < box.count(); ++index)
        entries.append(box.itemText(index));
    return entries;
}

} // namespace

// The print dialog and the preview window over printers that write into memory: the choices
// they offer, printing with progress and Cancel, the preview's pages and Print from it.
class TestPrintForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dialog_captionsAndEntries_data();
    void dialog_captionsAndEntries();
    void selectPrintout_data();
    void selectPrintout();
    void lastPrinter_data();
    void lastPrinter();
    void close_storesTheShownPrinter();
    void choosingAPrinter_makesItCurrent();

    void print_onThePrinter();
    void print_cancelledDuringAPage_data();
    void print_cancelledDuringAPage();
    void print_intoAPdfFile();
    void print_intoAPdfFile_cancelledOrUnwritable_keepsTheDialog_data();
    void print_intoAPdfFile_cancelledOrUnwritable_keepsTheDialog();

    void preview_pageImage_data();
    void preview_pageImage();
    void preview_buttons_data();
    void preview_buttons();
    void preview_print_printsWithTheDialogsChoices();
    void preview_closed_printsNothing();

private:
    // The dialog over printers, with the pictures of the test.
    std::unique_ptr<TfrmPrintOut> OpenDialog(TTestPrinters& printers)
    {
        // Built but not shown; tests that click or check visibility call show() themselves.
        return std::make_unique<TfrmPrintOut>(printers, icons_);
    }
    // n tasks at the top of the outline.
    static void AddTasks(int count)
    {
        // Each line is a top-level task named Task T1, Task T2 and so on, so five tasks fill the
        // three pages the print and preview tests count.
        QStringList lines;
        for (int index = 1; index <= count; ++index)
            lines.append(u"Task T"_s + QString::number(index));
        BuildOutline(lines);
    }

    // Made anew for each test function and data row by init and released by cleanup.
    std::unique_ptr<TTestCore> test_;
    TTestIcons icons_;
};

void TestPrintForms::init()
{
    test_ = std::make_unique<TTestCore>();
    Core().LanguagesEngine()->SetLanguage(TLanguage::English);
    Core().Contexts()->Reset();
}

void TestPrintForms::cleanup()
{
    test_.reset();
}

void TestPrintForms::dialog_captionsAndEntries_data()
{
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QStringList>("captions"); // window, Print, Preview, Cancel, Settings
    QTest::addColumn<QStringList>("printOuts");
    QTest::addColumn<QString>("pdfFile");

    QTest::newRow("English") << TLanguage::English
                             << QStringList{u"Print"_s, u"Print"_s, u"Preview"_s, u"Cancel"_s,
                                            u"Settings"_s}
                             << QStringList{u"Outline"_s, u"To do"_s, u"Projects"_s, u"Goals"_s,
                                            u"Done"_s}
                             << u"PDF file"_s;
    QTest::newRow("Czech") << TLanguage::Czech
                           << QStringList{u"Tisk"_s, u"Tisk"_s, u"Náhled"_s, u"Zrušit"_s,
                                          u"Nastavení"_s}
                           << QStringList{u"Přehled"_s, u"Udělat"_s, u"Projekty"_s, u"Cíle"_s,
                                          u"Hotovo"_s}
                           << u"Soubor PDF"_s;
}

void TestPrintForms::dialog_captionsAndEntries()
{
    QFETCH(TLanguage, language);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, printOuts);
    QFETCH(QString, pdfFile);
    Core().LanguagesEngine()->SetLanguage(language);
    TTestPrinters printers({u"Office"_s, u"Hall"_s});

    const auto dialog = OpenDialog(printers);

    // The window title and the Print button carry the same caption in both languages.
    QCOMPARE((QStringList{dialog->windowTitle(), Child<QPushButton>(*dialog, u"btnPrint"_s)->text(),
                          Child<QPushButton>(*dialog, u"btnPreview"_s)->text(),
                          Child<QPushButton>(*dialog, u"btnCancel"_s)->text(),
                          Child<QPushButton>(*dialog, u"btnSetup"_s)->text()}),
             captions);
    const auto* printOutBox = Child<QComboBox>(*dialog, u"cboxPrintOuts"_s);
    QCOMPARE(EntriesOf(*printOutBox), printOuts);
    // The first print-out is preselected when the dialog opens.
    QCOMPARE(printOutBox->currentIndex(), 0);
    // The system's printers in its order, then the file.
    QCOMPARE(EntriesOf(*Child<QComboBox>(*dialog, u"cboxPrinters"_s)),
             (QStringList{u"Office"_s, u"Hall"_s, pdfFile}));
    // The copies range is 1 to 99, starting at 1.
    const auto* copies = Child<QSpinBox>(*dialog, u"spinCopies"_s);
    QCOMPARE((QList<int>{copies->minimum(), copies->maximum(), copies->value()}),
             (QList<int>{1, 99, 1}));
}

void TestPrintForms::selectPrintout_data()
{
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");

    // Indices count from 0 in the order Outline, To do, Projects, Goals, Done, so Projects is 2
    // and Done is 4.
    QTest::newRow("Projects") << TLanguage::English << u"Projects"_s << 2;
    QTest::newRow("Done, the last entry") << TLanguage::English << u"Done"_s << 4;
    QTest::newRow("Projekty in Czech") << TLanguage::Czech << u"Projekty"_s << 2;
    // Matching is exact against the entries of the current language: an English name under Czech,
    // an unknown word or other capitals leave index 0 selected.
    QTest::newRow("an English name in Czech") << TLanguage::Czech << u"Projects"_s << 0;
    QTest::newRow("another text") << TLanguage::English << u"Statistics"_s << 0;
    QTest::newRow("other capitals") << TLanguage::English << u"goals"_s << 0;
}

void TestPrintForms::selectPrintout()
{
    QFETCH(TLanguage, language);
    QFETCH(QString, text);
    QFETCH(int, selected);
    Core().LanguagesEngine()->SetLanguage(language);
    TTestPrinters printers({u"Office"_s});
    const auto dialog = OpenDialog(printers);

    dialog->SelectPrintout(text);

    QCOMPARE(Child<QComboBox>(*dialog, u"cboxPrintOuts"_s)->currentIndex(), selected);
}

void TestPrintForms::lastPrinter_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("current"); // the printer made current; none for the file

    const QStringList three{u"Office"_s, u"Hall"_s, u"Attic"_s};
    // Office, the first installed printer, is the fallback when the stored name is empty, not
    // installed, or differs only in case.
    QTest::newRow("none configured") << three << QString() << u"Office"_s << u"Office"_s;
    QTest::newRow("the second") << three << u"Hall"_s << u"Hall"_s << u"Hall"_s;
    QTest::newRow("no longer installed") << three << u"Cellar"_s << u"Office"_s << u"Office"_s;
    QTest::newRow("other capitals") << three << u"hall"_s << u"Office"_s << u"Office"_s;
    // The stored file entry is shown without any printer becoming current; with no printer
    // installed the file is the only entry, so it is shown whatever was stored.
    QTest::newRow("the file") << three << u"PDF file"_s << u"PDF file"_s << QString();
    QTest::newRow("no printer installed")
        << QStringList() << u"Office"_s << u"PDF file"_s << QString();
}

void TestPrintForms::lastPrinter()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, last);
    QFETCH(QString, shown);
    QFETCH(QString, current);
    // Stored before the dialog is constructed, which is when the tests expect it to take effect.
    Core().Config()->SetLastPrinter(last);
    TTestPrinters printers(installed);

    const auto dialog = OpenDialog(printers);

    QCOMPARE(Child<QComboBox>(*dialog, u"cboxPrinters"_s)->currentText(), shown);
    // Opening the dialog by itself must select the shown printer on the platform.
    QCOMPARE(printers.current, current);
    // A file has one copy and no set-up.
    const bool pdfFile = current.isEmpty();
    QCOMPARE(Child<QSpinBox>(*dialog, u"spinCopies"_s)->isEnabled(), !pdfFile);
    QCOMPARE(Child<QPushButton>(*dialog, u"btnSetup"_s)->isEnabled(), !pdfFile);
}

void TestPrintForms::close_storesTheShownPrinter()
{
    Core().Config()->SetLastPrinter(u"Office"_s);
    TTestPrinters printers({u"Office"_s, u"Hall"_s});
    const auto dialog = OpenDialog(printers);
    dialog->show();
    Child<QComboBox>(*dialog, u"cboxPrinters"_s)->setCurrentIndex(1);

    // Cancel closes the dialog and stores the printer shown at that moment, without starting a
    // job.
    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnCancel"_s), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(Core().Config()->LastPrinter(), u"Hall"_s);
    QVERIFY(printers.jobs.isEmpty());
}

void TestPrintForms::choosingAPrinter_makesItCurrent()
{
    TTestPrinters printers({u"Office"_s, u"Hall"_s});
    const auto dialog = OpenDialog(printers);

    // Changing the index alone, with no click, selects the printer on the platform, so Settings
    // then opens Hall's set-up.
    Child<QComboBox>(*dialog, u"cboxPrinters"_s)->setCurrentIndex(1);
    QCOMPARE(printers.current, u"Hall"_s);
    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnSetup"_s), Qt::LeftButton);

    QCOMPARE(printers.setups, QStringList{u"Hall"_s});
}

void TestPrintForms::print_onThePrinter()
{
    AddTasks(5);
    TTestPrinters printers({u"Office"_s, u"Hall"_s});
    const auto dialog = OpenDialog(printers);
    dialog->show();
    Child<QComboBox>(*dialog, u"cboxPrinters"_s)->setCurrentIndex(1);
    // The three copies go to SetUpJob; the pages are drawn once, so five tasks still give three
    // pages.
    Child<QSpinBox>(*dialog, u"spinCopies"_s)->setValue(3);
    // While the job prints, the choices are locked; Preview and Cancel are not.
    QStringList lockedWhilePrinting;
    TStatusRecorder status([&](const QString& text) {
        // Inspected only while page 2 prints, that is in the middle of the job.
        if (!text.startsWith(u"Printing page 2"))
            return;
        for (const QString& name : {u"grpPrinter"_s, u"cboxPrintOuts"_s, u"labPrintOut"_s,
                                    u"btnPrint"_s, u"btnPreview"_s, u"btnCancel"_s}) {
            if (!Child<QWidget>(*dialog, name)->isEnabled())
                lockedWhilePrinting.append(name);
        }
    });

    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnPrint"_s), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(printers.jobs.size(), 1);
    QCOMPARE(printers.jobs.first().printer, u"Hall"_s);
    QCOMPARE(printers.jobs.first().copies, 3);
    QCOMPARE(printers.jobs.first().title, TCore::GetAppName());
    // Five tasks at two rows a page give three pages, all of them on Hall.
    QCOMPARE(printers.PagesPrintedOn(u"Hall"_s), 3);
    QCOMPARE(printers.PagesPrintedOn(u"Office"_s), 0);
    // Preview and Cancel are the listed controls that stay enabled while printing.
    QCOMPARE(lockedWhilePrinting,
             (QStringList{u"grpPrinter"_s, u"cboxPrintOuts"_s, u"labPrintOut"_s, u"btnPrint"_s}));
    // Counted row by row, with its percentage.
    const auto* progress = Child<QProgressBar>(*dialog, u"panProgress"_s);
    // The maximum is the row count, 5, not the page count 3; the value left after printing is 4.
    QCOMPARE(progress->maximum(), 5);
    QCOMPARE(progress->value(), 4);
    QVERIFY(progress->isTextVisible());
}

void TestPrintForms::print_cancelledDuringAPage_data()
{
    QTest::addColumn<bool>("abortSucceeds");
    QTest::newRow("the platform aborts") << true;
    // Told all the same: nothing more is drawn.
    QTest::newRow("the platform cannot abort") << false;
}

void TestPrintForms::print_cancelledDuringAPage()
{
    QFETCH(bool, abortSucceeds);
    AddTasks(5);
    TTestPrinters printers({u"Office"_s});
    // The platform's answer to AbortJob varies per row; either way the dialog must stop drawing.
    printers.abortSucceeds = abortSucceeds;
    const auto dialog = OpenDialog(printers);
    dialog->show();
    auto* cancel = Child<QPushButton>(*dialog, u"btnCancel"_s);
    // The user clicks Cancel while the first page prints; the click comes through when the
    // second page's status is shown.
    TStatusRecorder status([cancel](const QString& text) {
        // The trailing space keeps page 1 from also matching pages 10 and up.
        if (text.startsWith(u"Printing page 1 "))
            QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
    });
    QString message;
    QString caption;
    // Armed before the Print click, since the information box is modal and opens while that click
    // is still being handled.
    WhenModal<QMessageBox>([&](QMessageBox& box) {
        message = box.text();
        caption = box.windowTitle();
        box.accept();
    });

    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnPrint"_s), Qt::LeftButton);

    QCOMPARE(message, u"Printing aborted by user."_s);
    QCOMPARE(caption, u"Information"_s);
    // AbortJob is called exactly once, whatever it answers.
    QCOMPARE(printers.aborts, 1);
    QVERIFY(!dialog->isVisible());
    // A cancelled print closes the dialog as rejected.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Page 2's status was shown, which is when the queued click came through, and page 3 never
    // started.
    QVERIFY(status.texts.contains(u"Printing page 2 from 3 ..."_s));
    QVERIFY2(!status.texts.contains(u"Printing page 3 from 3 ..."_s),
             qPrintable(status.texts.join(u", ")));
}

void TestPrintForms::print_intoAPdfFile()
{
    BuildOutline({u"Area Home"_s, u" Task Paint"_s});
    // With no printers the PDF file is the only entry and so the one shown.
    TTestPrinters printers({});
    const auto dialog = OpenDialog(printers);
    dialog->show();
    dialog->SelectPrintout(u"Outline"_s);
    const QString path = test_->folder().filePath(u"outline.pdf"_s);
    // The file dialog of the test prompts answers with this path.
    test_->prompts().QueueFileName(path);

    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnPrint"_s), Qt::LeftButton);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(test_->prompts().FileDialogs().size(), 1);
    // The proposed name ends with the print-out's name plus the .pdf extension.
    QVERIFY(test_->prompts().FileDialogs().first().proposedName.endsWith(u"Outline.pdf"));
    const QString text = RunPoppler(u"pdftotext"_s, path);
    QVERIFY2(text.startsWith(u"Outline"_s) && text.contains(u"Paint"_s) &&
                 text.contains(u"Page 1 from 1"_s),
             qPrintable(text));
}

void TestPrintForms::print_intoAPdfFile_cancelledOrUnwritable_keepsTheDialog_data()
{
    QTest::addColumn<QString>("fileName"); // empty for a cancelled file dialog
    QTest::addColumn<int>("errors");

    // A cancelled file dialog raises no error; a path in a missing folder reports exactly one.
    QTest::newRow("cancelled") << QString() << 0;
    QTest::newRow("a missing folder") << u"no such folder/outline.pdf"_s << 1;
}

void TestPrintForms::print_intoAPdfFile_cancelledOrUnwritable_keepsTheDialog()
{
    QFETCH(QString, fileName);
    QFETCH(int, errors);
    TTestPrinters printers({});
    const auto dialog = OpenDialog(printers);
    dialog->show();
    test_->prompts().QueueFileName(fileName.isEmpty() ? QString()
                                                      : test_->folder().filePath(fileName));

    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnPrint"_s), Qt::LeftButton);

    // The dialog stays open in both cases.
    QVERIFY(dialog->isVisible());
    QCOMPARE(test_->prompts().Errors().size(), errors);
    // The user may choose again.
    for (const QString& name : {u"grpPrinter"_s, u"cboxPrintOuts"_s, u"btnPrint"_s})
        QVERIFY2(Child<QWidget>(*dialog, name)->isEnabled(), qPrintable(name));
    // No PDF appears in the folder, not even a partial one.
    QCOMPARE(QDir(test_->folder().path()).entryList({u"*.pdf"_s}, QDir::Files), QStringList());
}

void TestPrintForms::preview_pageImage_data()
{
    QTest::addColumn<QSize>("printerPage");
    QTest::addColumn<QSize>("image");

    // The image width is fixed at 800 and the height scaled by the page's ratio: 640 × 800 / 1000
    // = 512.
    QTest::newRow("the test page") << QSize(PageWidth, PageHeight) << QSize(800, 512);
    // 4760 × 6814 pixels of A4 at 600 dpi: 1145.21 rounds down.
    QTest::newRow("A4") << QSize(4760, 6814) << QSize(800, 1145);
    // A half to the even neighbour: 100 × 100.625 gives 805.
    QTest::newRow("a half") << QSize(1600, 1610) << QSize(800, 805);
    // A landscape page of 2000 × 1000 halves to 800 × 400.
    QTest::newRow("landscape") << QSize(2000, 1000) << QSize(800, 400);
}

void TestPrintForms::preview_pageImage()
{
    QFETCH(QSize, printerPage);
    QFETCH(QSize, image);

    TfrmPrintPreview preview(printerPage);

    QCOMPARE(Child<QLabel>(preview, u"PreviewImage"_s)->size(), image);
    QCOMPARE(preview.windowTitle(), u"Náhled tisku sestavy"_s);
    QCOMPARE(Child<QPushButton>(preview, u"btnPrint"_s)->text(), u"Tisk"_s);
    // The window never gets so small that the page's width or 300 pixels of it are lost.
    const QSize least = preview.minimumSize().expandedTo(preview.minimumSizeHint());
    QVERIFY(least.height() >= 300);
    QVERIFY(least.width() >= image.width() + 50);
}

void TestPrintForms::preview_buttons_data()
{
    QTest::addColumn<int>("tasks");
    QTest::addColumn<QStringList>("clicks"); // the buttons clicked, or a page typed in
    QTest::addColumn<int>("page");
    // First, Previous, spin, Next, Last: "+" enabled, "-" disabled.
    QTest::addColumn<QString>("enabled");

    // The pattern reads First, Previous, spin, a gap, Next, Last; a single page disables every one
    // of them, the spin box included.
    QTest::newRow("one page") << 1 << QStringList() << 1 << u"--- --"_s;
    // On the first of three pages only the spin box, Next and Last are enabled.
    QTest::newRow("three pages, first") << 5 << QStringList() << 1 << u"--+ ++"_s;
    QTest::newRow("three pages, last") << 5 << QStringList{u"btnLast"_s} << 3 << u"+++ --"_s;
    QTest::newRow("back to the second")
        << 5 << QStringList{u"btnLast"_s, u"btnPrevious"_s} << 2 << u"+++ ++"_s;
    QTest::newRow("next, next") << 5 << QStringList{u"btnNext"_s, u"btnNext"_s} << 3 << u"+++ --"_s;
    QTest::newRow("first from the last")
        << 5 << QStringList{u"btnLast"_s, u"btnFirst"_s} << 1 << u"--+ ++"_s;
    // A typed page goes through the spin box's setValue instead of a button.
    QTest::newRow("typed") << 5 << QStringList{u"2"_s} << 2 << u"+++ ++"_s;
}

void TestPrintForms::preview_buttons()
{
    QFETCH(int, tasks);
    QFETCH(QStringList, clicks);
    QFETCH(int, page);
    QFETCH(QString, enabled);
    AddTasks(tasks);
    TTestPrinter printer(PageWidth, PageHeight);
    // The printout is built straight on a test printer, titled and split into rows before the
    // preview takes it, with no dialog involved.
    TPrintOut printOut(printer.device(), icons_);
    printOut.SetTitle(u"Outline"_s);
    printOut.BuildRows();
    TfrmPrintPreview preview(QSize(PageWidth, PageHeight));
    preview.AttachPrintOut(printOut);
    // Created before show, so the status of the first page drawn is caught.
    TStatusRecorder status;
    preview.show();
    auto* spinPage = Child<QSpinBox>(preview, u"spinPage"_s);

    // Entries starting with btn are tool buttons to click; any other entry is a page number for
    // the spin box.
    for (const QString& click : clicks) {
        if (click.startsWith(u"btn"))
            QTest::mouseClick(Child<QToolButton>(preview, click), Qt::LeftButton);
        else
            spinPage->setValue(click.toInt());
    }

    QCOMPARE(spinPage->value(), page);
    QString shown;
    for (const QString& name :
         {u"btnFirst"_s, u"btnPrevious"_s, u"spinPage"_s, QString(), u"btnNext"_s, u"btnLast"_s})
        shown += name.isEmpty() ? u' ' : Child<QWidget>(preview, name)->isEnabled() ? u'+' : u'-';
    QCOMPARE(shown, enabled);
    // The page drawn last is the one shown.
    const int pages = tasks == 1 ? 1 : 3;
    QCOMPARE(status.texts.last(), u"Printing page %1 from %2 ..."_s.arg(page).arg(pages));
    const QImage image = Child<QLabel>(preview, u"PreviewImage"_s)->pixmap().toImage();
    // The top-left pixel is white, the blank page background.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    // The pixmap is 800 × 512 times the device pixel ratio, so the check also holds on
    // high-density screens.
    QVERIFY(image.size() == QSize(800, 512) * image.devicePixelRatio());
}

void TestPrintForms::preview_print_printsWithTheDialogsChoices()
{
    AddTasks(5);
    TTestPrinters printers({u"Office"_s, u"Hall"_s});
    const auto dialog = OpenDialog(printers);
    dialog->show();
    Child<QComboBox>(*dialog, u"cboxPrinters"_s)->setCurrentIndex(1);
    Child<QSpinBox>(*dialog, u"spinCopies"_s)->setValue(2);
    int previewPages = 0;
    // Reads the page count, then prints from the preview; the dialog's Preview click returns only
    // after this.
    WhenModal<TfrmPrintPreview>([&previewPages](TfrmPrintPreview& preview) {
        previewPages = Child<QSpinBox>(preview, u"spinPage"_s)->maximum();
        QTest::mouseClick(Child<QPushButton>(preview, u"btnPrint"_s), Qt::LeftButton);
    });

    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnPreview"_s), Qt::LeftButton);

    QCOMPARE(previewPages, 3);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(printers.jobs.size(), 1);
    QCOMPARE(printers.jobs.first().printer, u"Hall"_s);
    QCOMPARE(printers.jobs.first().copies, 2);
    QCOMPARE(printers.PagesPrintedOn(u"Hall"_s), 3);
    // The preview is not left behind as a child of the dialog.
    QVERIFY(dialog->findChildren<TfrmPrintPreview*>().isEmpty());
}

void TestPrintForms::preview_closed_printsNothing()
{
    AddTasks(1);
    TTestPrinters printers({u"Office"_s});
    const auto dialog = OpenDialog(printers);
    dialog->show();
    bool closed = false;
    // close() returns true when the window agreed to close.
    WhenModal<TfrmPrintPreview>([&closed](TfrmPrintPreview& preview) { closed = preview.close(); });
    TStatusRecorder status;

    QTest::mouseClick(Child<QPushButton>(*dialog, u"btnPreview"_s), Qt::LeftButton);

    QVERIFY(closed);
    // Closing the preview returns to the dialog, which stays open with no job started.
    QVERIFY(dialog->isVisible());
    QVERIFY(printers.jobs.isEmpty());
    QCOMPARE(printers.PagesPrintedOn(u"Office"_s), 0);
    QCOMPARE(status.texts.first(), u"Creating print preview"_s);
    // The status text is left empty at the end.
    QCOMPARE(status.texts.last(), QString());
}

QTEST_MAIN(TestPrintForms)
#include "tst_printforms.moc"
