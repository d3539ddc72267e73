// Takes the main window's screenshots for the README: the realistic data file in English, in
// Czech and in the dark scheme, the details pane of a task, a routine task, a project and an
// idea, the print dialog and preview of a list, the settings dialog's two pages with the
// delete-context dialog, and the find dialog with a text typed in. Run it under xvfb-run
// (scripts/screenshots.sh does), once per language: tavolin-screenshots FOLDER
// English|Czech.

#include "RealisticFile.h"
#include "WhenShown.h"

#include "app/AppCore.h"
#include "mainwindow/Application.h"
#include "mainwindow/FindForm.h"
#include "mainwindow/ListPages.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/SplashScreen.h"
#include "model/Tasks.h"
#include "platform/Clock.h"
#include "printing/PrintForm.h"
#include "printing/PrintPreviewForm.h"
#include "settings/DeleteContextForm.h"
#include "settings/SettingsForm.h"
#include "views/Outline.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct TShot {
    QString file;
    QString language;
    int styleNo;
    RealisticFile::TLanguageOfContent content;
    QString page;    // the list page in front
    QString current; // the current item's name
    // The print dialog over the window and the preview of the list in front, unless empty.
    QString printFile = {};
    QString previewFile = {};
    // The settings dialog with this context's row selected, and the delete-context dialog for
    // the row after it, unless empty.
    QString settingsContext = {};
    // The find dialog over the window with this text typed in, unless the file is empty.
    QString findFile = {};
    QString findText = {};
    // The details pane of each item, by file name and item name.
    QList<std::pair<QString, QString>> details = {};
};

TDateTime Today()
{
    return DateTime::Compose(QDate(2026, 5, 11), QTime(9, 30));
}

// A modal window has been laid out and painted a moment after it shows.
void LetPaint()
{
    QTest::qWait(200);
}

// The print dialog as the window's Print command opens it, then its preview.
void TakePrinting(const TShot& shot, QAction& print, const QString& folder)
{
    WhenShown<TfrmPrintOut>(*qApp, [&](TfrmPrintOut& dialog) {
        LetPaint();
        dialog.grab().save(folder + u'/' + shot.printFile);
        WhenShown<TfrmPrintPreview>(*qApp, [&](TfrmPrintPreview& preview) {
            LetPaint();
            preview.grab().save(folder + u'/' + shot.previewFile);
            preview.reject();
        });
        dialog.findChild<QPushButton*>(u"btnPreview"_s)->click();
        dialog.reject();
    });
    print.trigger();
}

// The settings dialog as the window's Settings command opens it: both pages, then the
// delete-context dialog over it. The files end in the language's code.
void TakeSettings(const TShot& shot, QAction& settings, const QString& folder)
{
    const QString code = shot.language == u"Czech" ? u"cs"_s : u"en"_s;
    WhenShown<TfrmSettings>(*qApp, [&, code](TfrmSettings& dialog) {
        LetPaint();
        auto* contexts = dialog.findChild<QListWidget*>(u"lvContexts"_s);
        const QList<QListWidgetItem*> rows =
            contexts->findItems(shot.settingsContext, Qt::MatchExactly);
        if (rows.isEmpty())
            qFatal("No context %s", qPrintable(shot.settingsContext));
        contexts->setCurrentItem(rows.first());
        QTest::qWait(200);
        dialog.grab().save(folder + u"/settings-contexts-" + code + u".png");
        auto* pages = dialog.findChild<QTabWidget*>(u"pgrSettings"_s);
        pages->setCurrentIndex(1);
        QTest::qWait(200);
        dialog.grab().save(folder + u"/settings-environment-" + code + u".png");
        pages->setCurrentIndex(0);
        contexts->setCurrentRow(contexts->row(rows.first()) + 1);
        WhenShown<TfrmDeleteContext>(*qApp, [&, code](TfrmDeleteContext& remove) {
            LetPaint();
            remove.grab().save(folder + u"/deletecontext-" + code + u".png");
            remove.reject();
        });
        dialog.findChild<QAbstractButton*>(u"btnDeleteContext"_s)->click();
        dialog.findChild<QAbstractButton*>(u"btnClose"_s)->click();
    });
    settings.trigger();
}

// The find dialog as the window's Find command opens it, filled in but not yet sent.
void TakeFind(const TShot& shot, QAction& find, const QString& folder)
{
    WhenShown<TfrmFind>(*qApp, [&](TfrmFind& dialog) {
        LetPaint();
        dialog.findChild<QLineEdit*>(u"edSearchedString"_s)->setText(shot.findText);
        dialog.findChild<QCheckBox*>(u"chkIncludingNotes"_s)->setChecked(true);
        QTest::qWait(100);
        dialog.grab().save(folder + u'/' + shot.findFile);
        dialog.reject();
    });
    find.trigger();
}

void Take(const TShot& shot, const QString& folder)
{
    QTemporaryDir work;
    const QString data = work.filePath(
        shot.content == RealisticFile::TLanguageOfContent::Czech ? u"ukoly.kav"_s : u"tasks.kav"_s);
    RealisticFile::Write(data, shot.content, Today());
    const QString ini = work.filePath(u"tavolin.ini"_s);
    QFile settings(ini);
    settings.open(QIODevice::WriteOnly);
    settings.write(
        u"[Preferences]\nLanguage=%1\n[Environment]\nStyleNo=%2\nAutoBackup=0\n"
        "ShowToolBarButtonCaptions=1\nShowPriorityScore=1\n[Forms]\nMain.Left=0\nMain.Top=0\n"
        "Main.Width=1100\nMain.Height=720\n"_s.arg(shot.language)
            .arg(shot.styleNo)
            .toUtf8());
    settings.close();
    qputenv("TAVOLIN_CONFIG", QFile::encodeName(ini));

    const TFixedClock clock(Today());
    TMainFormOptions options;
    options.arguments = {data};
    options.splashMinimumTime = std::chrono::milliseconds(0);
    options.clock = &clock;
    TfrmMainForm window(options);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("The window did not show");
    auto* pager = window.findChild<QTabWidget*>(u"pgrLists"_s);
    pager->setCurrentWidget(window.findChild<QWidget*>(shot.page));
    TCore& core = window.Registry();
    for (TTask& item : core.Tasks()->Items()) {
        if (item.Name() == shot.current)
            core.Outline()->SelectItemNode(&item);
    }
    QTest::qWait(200);
    window.grab().save(folder + u'/' + shot.file);
    auto* pane = window.findChild<QTabWidget*>(u"pgrDetails"_s);
    for (const auto& [file, name] : shot.details) {
        for (TTask& item : core.Tasks()->Items()) {
            if (item.Name() == name)
                core.Outline()->SelectItemNode(&item);
        }
        QTest::qWait(100);
        pane->grab().save(folder + u'/' + file);
    }
    if (!shot.printFile.isEmpty())
        TakePrinting(shot, *window.findChild<QAction*>(u"mnPrint"_s), folder);
    if (!shot.settingsContext.isEmpty())
        TakeSettings(shot, *window.findChild<QAction*>(u"mnSettings"_s), folder);
    if (!shot.findFile.isEmpty())
        TakeFind(shot, *window.findChild<QAction*>(u"mnFind"_s), folder);
    window.close();
}

} // namespace

int main(int argc, char* argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication application(argc, argv);
    const int font =
        QFontDatabase::addApplicationFont(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_s);
    if (font >= 0)
        QApplication::setFont(QFont(u"DejaVu Sans"_s, 9));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QList<TShot> shots = {
        {u"mainwindow-en.png"_s,
         u"English"_s,
         0,
         RealisticFile::TLanguageOfContent::English,
         u"pgOutline"_s,
         u"Collect the sales figures"_s,
         {},
         {},
         {},
         {},
         {},
         {{u"details-task.png"_s, u"Collect the sales figures"_s},
          {u"details-routine.png"_s, u"Water the plants"_s},
          {u"details-project.png"_s, u"Quarterly report"_s},
          {u"details-idea.png"_s, u"Build a pond"_s}}},
        {u"mainwindow-todo-en.png"_s, u"English"_s, 0, RealisticFile::TLanguageOfContent::English,
         u"pgToDo"_s, u"Call grandma"_s, u"print-en.png"_s, u"preview-en.png"_s, u"Office"_s,
         u"find-en.png"_s, u"grandm"_s},
        {u"mainwindow-cs.png"_s, u"Czech"_s, 0, RealisticFile::TLanguageOfContent::Czech,
         u"pgToDo"_s, u"Zavolat babičce"_s, u"print-cs.png"_s, u"preview-cs.png"_s, u"Kancelář"_s,
         u"find-cs.png"_s, u"babičk"_s},
        {u"mainwindow-dark.png"_s, u"English"_s, 1, RealisticFile::TLanguageOfContent::English,
         u"pgOutline"_s, u"Paint the fence"_s},
    };
    // Each language's shots in a process run under that language's locale, for its dates.
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : u"English"_s;
    for (const TShot& shot : shots) {
        if (shot.language == language)
            Take(shot, folder);
    }
    if (language != u"English")
        return 0;
    TfrmSplashScreen splash(TCore::GetVersion(), std::chrono::milliseconds(0));
    splash.show();
    if (QTest::qWaitForWindowExposed(&splash))
        splash.grab().save(folder + u"/splash.png"_s);
    return 0;
}
