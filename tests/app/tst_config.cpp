/*
 * Tests TConfig, the settings object kept in an ini file, covering defaults without a file,
 * reading each key from its section, and the exact text Save writes. It also checks which setters
 * write at once, what a failed write leaves, the backup number cycle, window placement through a
 * fake IFormPlacement, and the choice of default path. Before each test, init gives a fresh
 * temporary folder, and iniPath names the file inside it. Values and Defaults turn settings into
 * key-to-value maps, so one comparison covers every setting at once. Each data-driven test pairs a
 * _data slot, which adds rows, with a slot that fetches them.
 */
#include "app/Config.h"
#include "support/TestCore.h"
#include "tst_config_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Every value of the file, named by its key.
QVariantMap Values(const TConfig& config)
{
    // NextBackupNo is not in the map, so tests that care about it check it on its own.
    return {
        {u"Language"_qs, config.Language()},
        {u"ShowOutlineIcons"_qs, config.ShowOutlineIcons()},
        {u"ShowPriorityScore"_qs, config.ShowPriorityScore()},
        {u"ShowToolBarButtonCaptions"_qs, config.ShowToolBarButtonCaptions()},
        {u"ShowDueDatesInOutline"_qs, config.ShowDueDatesInOutline()},
        {u"StyleNo"_qs, config.StyleNo()},
        {u"BackupsCount"_qs, config.BackupsCount()},
        {u"AutoSave"_qs, config.AutoSave()},
        {u"AutoBackup"_qs, config.AutoBackup()},
        {u"ToDoIncludedSubContexts"_qs, config.ToDoIncludedSubContexts()},
        {u"AutoTypeForSubItems"_qs, config.AutoTypeForSubItems()},
        {u"LastPrinter"_qs, config.LastPrinter()},
        {u"SelectedTaskID"_qs, config.SelectedTaskID()},
        {u"SelectedContextID"_qs, config.SelectedContextID()},
        {u"ShowDebug"_qs, config.ShowDebug()},
        {u"FileName"_qs, config.FileName()},
    };
}

// What a config reports when there is no file or a key is absent from its section; the load test
// overrides one entry of this map per row.
QVariantMap Defaults()
{
    return {
        {u"Language"_qs, u"English"_qs},
        {u"ShowOutlineIcons"_qs, true},
        {u"ShowPriorityScore"_qs, false},
        {u"ShowToolBarButtonCaptions"_qs, false},
        {u"ShowDueDatesInOutline"_qs, false},
        {u"StyleNo"_qs, 0},
        {u"BackupsCount"_qs, 5},
        {u"AutoSave"_qs, false},
        {u"AutoBackup"_qs, true},
        {u"ToDoIncludedSubContexts"_qs, true},
        {u"AutoTypeForSubItems"_qs, true},
        {u"LastPrinter"_qs, QString()},
        {u"SelectedTaskID"_qs, QString()},
        {u"SelectedContextID"_qs, QString()},
        {u"ShowDebug"_qs, false},
        {u"FileName"_qs, QString()},
    };
}

// The exact bytes Save writes for a config without a file: sections in this order, Environment
// keys in this order, a blank line between sections, booleans as 0 or 1, and no [Debug] section.
const QByteArray FreshFile = "[Preferences]\n"
                             "Language=English\n"
                             "\n"
                             "[Environment]\n"
                             "ShowOutlineIcons=1\n"
                             "ShowPriorityScore=0\n"
                             "ShowToolBarButtonCaptions=0\n"
                             "ShowDueDatesInOutline=0\n"
                             "AutoSave=0\n"
                             "AutoBackup=1\n"
                             "ToDoIncludedSubContexts=1\n"
                             "AutoTypeForSubItems=1\n"
                             "StyleNo=0\n"
                             "BackupsCount=5\n"
                             "\n"
                             "[Print]\n"
                             "LastPrinter=\n"
                             "\n"
                             "[Outline]\n"
                             "SelectedTaskID=\n"
                             "\n"
                             "[ToDo]\n"
                             "SelectedContextID=\n"
                             "\n"
                             "[Data]\n"
                             "FileName=\n";

// A window that records what is done to it.
class TFakeWindow final : public IFormPlacement {
public:
    // The starting placement is not recorded; only the setters and Maximize add to Calls.
    TFakeWindow(int top, int left, int width, int height, bool maximized = false)
        : top_(top), left_(left), width_(width), height_(height), maximized_(maximized)
    {}

    int Top() const override { return top_; }
    int Left() const override { return left_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool IsMaximized() const override { return maximized_; }
    // Each setter stores the value and records it as Name=value, so a test sees both the order of
    // calls and the values applied.
    void SetTop(int top) override { Record(u"Top", top_ = top); }
    void SetLeft(int left) override { Record(u"Left", left_ = left); }
    void SetWidth(int width) override { Record(u"Width", width_ = width); }
    void SetHeight(int height) override { Record(u"Height", height_ = height); }
    void Maximize() override
    {
        maximized_ = true;
        calls_.append(u"Maximize"_qs);
    }

    const QStringList& Calls() const { return calls_; }

private:
    // Builds entries such as Top=100, the form that the test rows list.
    void Record(QStringView what, int value)
    {
        calls_.append(what + u'=' + QString::number(value));
    }

    int top_;
    int left_;
    int width_;
    int height_;
    bool maximized_;
    QStringList calls_;
};

using TConfigChange = std::function<void(TConfig&)>;

} // namespace

// Registers the std::function alias with Qt's meta-type system so that a QTest data column can
// hold it.
Q_DECLARE_METATYPE(TConfigChange)

class TstConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void withoutFileEveryValueHasItsDefault();
    void loadReadsEachKeyFromItsSection_data();
    void loadReadsEachKeyFromItsSection();

    void saveWritesFreshFileInOrder();
    void saveKeepsHandEditsAndShowDebug();
    void settersThatSaveAtOnce_data();
    void settersThatSaveAtOnce();
    void failedSaveThrowsAndKeepsValues();

    void advanceBackupNo_data();
    void advanceBackupNo();

    void restoreFormAppliesStoredPlacement_data();
    void restoreFormAppliesStoredPlacement();
    void storeFormWritesPlacementInOrder();

    void defaultPathTakesEnvironmentFirst();
    void defaultPathFor_data();
    void defaultPathFor();

private:
    QString iniPath() const { return folder_->filePath(u"tavolin.ini"_qs); }

    // Replaced in init before each test; replacing it destroys the previous QTemporaryDir, which
    // removes its folder.
    std::unique_ptr<QTemporaryDir> folder_;
};

void TstConfig::init()
{
    // Test mode sends QStandardPaths to test-only locations, so the user folder chosen by
    // DefaultPathFor lies outside the real user's settings.
    QStandardPaths::setTestModeEnabled(true);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

void TstConfig::withoutFileEveryValueHasItsDefault()
{
    // A missing file is not an error and is not created; the path is kept exactly as given.
    const TConfig config(iniPath());
    QCOMPARE(Values(config), Defaults());
    QCOMPARE(config.NextBackupNo(), 0);
    QCOMPARE(config.Path(), iniPath());
    QVERIFY(!QFile::exists(iniPath()));
}

void TstConfig::loadReadsEachKeyFromItsSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    // Each row writes a file with one key and expects only that key to differ from Defaults.
    const auto row = [](const char* name, const QByteArray& file, const QString& key,
                        const QVariant& expected) {
        QTest::newRow(name) << file << key << expected;
    };
    row("Language", "[Preferences]\nLanguage=Czech\n", u"Language"_qs, u"Czech"_qs);
    // Section and key names match whatever their case, while the value keeps its case as written.
    row("Language kept as written", "[preferences]\nlanguage=czech\n", u"Language"_qs, u"czech"_qs);
    // An empty value is read as an empty string, not replaced by the default.
    row("empty Language", "[Preferences]\nLanguage=\n", u"Language"_qs, QString());
    row("ShowOutlineIcons", "[Environment]\nShowOutlineIcons=0\n", u"ShowOutlineIcons"_qs, false);
    row("ShowPriorityScore", "[Environment]\nShowPriorityScore=1\n", u"ShowPriorityScore"_qs, true);
    row("ShowToolBarButtonCaptions", "[Environment]\nShowToolBarButtonCaptions=1\n",
        u"ShowToolBarButtonCaptions"_qs, true);
    row("ShowDueDatesInOutline", "[Environment]\nShowDueDatesInOutline=1\n",
        u"ShowDueDatesInOutline"_qs, true);
    row("StyleNo", "[Environment]\nStyleNo=7\n", u"StyleNo"_qs, 7);
    // Loaded numbers are not range-checked.
    row("StyleNo out of range kept", "[Environment]\nStyleNo=-3\n", u"StyleNo"_qs, -3);
    row("BackupsCount", "[Environment]\nBackupsCount=12\n", u"BackupsCount"_qs, 12);
    // Integers accept a 0x prefix, so 0x0A reads as 10.
    row("BackupsCount in hexadecimal", "[Environment]\nBackupsCount=0x0A\n", u"BackupsCount"_qs,
        10);
    row("AutoSave", "[Environment]\nAutoSave=1\n", u"AutoSave"_qs, true);
    // Any nonzero number reads as true, while a value that is not a number leaves the default in
    // place.
    row("AutoSave=2 is true", "[Environment]\nAutoSave=2\n", u"AutoSave"_qs, true);
    row("AutoSave=yes is the default", "[Environment]\nAutoSave=yes\n", u"AutoSave"_qs, false);
    row("AutoBackup", "[Environment]\nAutoBackup=0\n", u"AutoBackup"_qs, false);
    row("ToDoIncludedSubContexts", "[Environment]\nToDoIncludedSubContexts=0\n",
        u"ToDoIncludedSubContexts"_qs, false);
    row("AutoTypeForSubItems", "[Environment]\nAutoTypeForSubItems=0\n", u"AutoTypeForSubItems"_qs,
        false);
    row("LastPrinter", "[Print]\nLastPrinter=HP LaserJet 4\n", u"LastPrinter"_qs,
        u"HP LaserJet 4"_qs);
    row("SelectedTaskID", "[Outline]\nSelectedTaskID={0E0C3C7A-3F59-4C5B-9A59-2F3B5C3B7E11}\n",
        u"SelectedTaskID"_qs, u"{0E0C3C7A-3F59-4C5B-9A59-2F3B5C3B7E11}"_qs);
    row("SelectedContextID", "[ToDo]\nSelectedContextID={AC378A1A-C28D-4D18-8C75-43BE352DB025}\n",
        u"SelectedContextID"_qs, u"{AC378A1A-C28D-4D18-8C75-43BE352DB025}"_qs);
    // ShowDebug is read from [Debug], a section that a fresh save does not write.
    row("ShowDebug", "[Debug]\nShowDebug=1\n", u"ShowDebug"_qs, true);
    row("FileName", "[Data]\nFileName=/home/u/My Tasks/tasks.kav\n", u"FileName"_qs,
        u"/home/u/My Tasks/tasks.kav"_qs);
    // A key is found only in its own section; anywhere else it is ignored and the default stays.
    row("key in the wrong section", "[Environment]\nLanguage=Czech\n", u"Language"_qs,
        u"English"_qs);
}

void TstConfig::loadReadsEachKeyFromItsSection()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    WriteFileContents(iniPath(), file);
    const TConfig config(iniPath());
    QVariantMap values = Defaults();
    values[key] = expected;
    QCOMPARE(Values(config), values);
}

void TstConfig::saveWritesFreshFileInOrder()
{
    TConfig config(iniPath());
    // Save on a config without a file creates the file holding every default.
    config.Save();
    QCOMPARE(FileContents(iniPath()), FreshFile);
}

// Save keeps the hand-written comment, the [Debug] section, unknown keys, and the order of
// existing sections and keys. Existing keys are updated in place, missing keys are appended to
// their section, and missing sections follow in the fresh-file order.
void TstConfig::saveKeepsHandEditsAndShowDebug()
{
    WriteFileContents(iniPath(), "; written by hand\n"
                                 "[Debug]\n"
                                 "ShowDebug=1\n"
                                 "\n"
                                 "[Environment]\n"
                                 "MyOwnKey=abc\n"
                                 "AutoSave=1\n");
    TConfig config(iniPath());
    QVERIFY(config.ShowDebug());
    // SetBackupsCount does not save by itself, so the 9 reaches the file only through the explicit
    // Save.
    config.SetBackupsCount(9);
    config.Save();
    QCOMPARE(FileContents(iniPath()), QByteArray("; written by hand\n"
                                                 "[Debug]\n"
                                                 "ShowDebug=1\n"
                                                 "\n"
                                                 "[Environment]\n"
                                                 "MyOwnKey=abc\n"
                                                 "AutoSave=1\n"
                                                 "ShowOutlineIcons=1\n"
                                                 "ShowPriorityScore=0\n"
                                                 "ShowToolBarButtonCaptions=0\n"
                                                 "ShowDueDatesInOutline=0\n"
                                                 "AutoBackup=1\n"
                                                 "ToDoIncludedSubContexts=1\n"
                                                 "AutoTypeForSubItems=1\n"
                                                 "StyleNo=0\n"
                                                 "BackupsCount=9\n"
                                                 "\n"
                                                 "[Preferences]\n"
                                                 "Language=English\n"
                                                 "\n"
                                                 "[Print]\n"
                                                 "LastPrinter=\n"
                                                 "\n"
                                                 "[Outline]\n"
                                                 "SelectedTaskID=\n"
                                                 "\n"
                                                 "[ToDo]\n"
                                                 "SelectedContextID=\n"
                                                 "\n"
                                                 "[Data]\n"
                                                 "FileName=\n"));
    // Reloading reads ShowDebug=1 back from the kept section.
    QVERIFY(TConfig(iniPath()).ShowDebug());
}

void TstConfig::settersThatSaveAtOnce_data()
{
    QTest::addColumn<TConfigChange>("change");
    QTest::addColumn<bool>("writesFile");

    // Each change comes after another that alone would not write, so that the file shows that a
    // save writes every value.
    const auto after = [](TConfigChange change) {
        // The wrapped change runs after SetStyleNo(4). When it writes, the reloaded file must also
        // hold StyleNo 4, which shows that the setter saved every value and not just its own.
        return TConfigChange([change](TConfig& config) {
            config.SetStyleNo(4);
            change(config);
        });
    };
    // Of these setters, only SetLanguage, SetFileName and SetAutoSave write the file at once; the
    // rest change the value in memory only.
    QTest::newRow("Language") << after([](TConfig& c) { c.SetLanguage(u"Czech"_qs); }) << true;
    QTest::newRow("FileName") << after([](TConfig& c) { c.SetFileName(u"/tmp/a b.kav"_qs); })
                              << true;
    QTest::newRow("AutoSave") << after([](TConfig& c) { c.SetAutoSave(true); }) << true;
    // SetStyleNo(4) on its own creates no file.
    QTest::newRow("StyleNo") << after([](TConfig&) {}) << false;
    QTest::newRow("ShowOutlineIcons")
        << after([](TConfig& c) { c.SetShowOutlineIcons(false); }) << false;
    QTest::newRow("BackupsCount") << after([](TConfig& c) { c.SetBackupsCount(2); }) << false;
    QTest::newRow("LastPrinter") << after([](TConfig& c) { c.SetLastPrinter(u"PDF"_qs); }) << false;
    QTest::newRow("SelectedTaskID")
        << after([](TConfig& c) { c.SetSelectedTaskID(u"{X}"_qs); }) << false;
    QTest::newRow("SelectedContextID")
        << after([](TConfig& c) { c.SetSelectedContextID(u"{Y}"_qs); }) << false;
    QTest::newRow("ToDoIncludedSubContexts")
        << after([](TConfig& c) { c.SetToDoIncludedSubContexts(false); }) << false;
    QTest::newRow("NextBackupNo") << after([](TConfig& c) { c.SetNextBackupNo(3); }) << false;
}

void TstConfig::settersThatSaveAtOnce()
{
    QFETCH(TConfigChange, change);
    QFETCH(bool, writesFile);

    TConfig config(iniPath());
    change(config);
    QCOMPARE(QFile::exists(iniPath()), writesFile);
    // A reload is compared only when a file was written; without one it would just show the
    // defaults.
    if (writesFile)
        QCOMPARE(Values(TConfig(iniPath())), Values(config));
}

void TstConfig::failedSaveThrowsAndKeepsValues()
{
    // A file where the folder should be stops every write, whoever runs the test.
    const QString blocker = folder_->filePath(u"config"_qs);
    // The blocker is a file named config, so path runs through a file instead of a folder.
    WriteFileContents(blocker, "not a folder");
    const QString path = blocker + u"/tavolin.ini"_qs;

    TConfig config(path);
    config.SetStyleNo(4);
    // SetLanguage fails like Save because it saves at once, and ErrorOf captures the message it
    // throws. The new language still stays in memory.
    QCOMPARE(ErrorOf([&] { config.SetLanguage(u"Czech"_qs); }), u"Unable to write to "_qs + path);
    QCOMPARE(ErrorOf([&] { config.Save(); }), u"Unable to write to "_qs + path);
    QCOMPARE(config.Language(), u"Czech"_qs);
    QCOMPARE(config.StyleNo(), 4);

    // Once the blocking file is gone, Save succeeds even though the config folder does not exist
    // yet. The reloaded values match those kept in memory through both failures.
    QVERIFY(QFile::remove(blocker));
    config.Save();
    QCOMPARE(Values(TConfig(path)), Values(config));
}

void TstConfig::advanceBackupNo_data()
{
    QTest::addColumn<int>("backupsCount");
    QTest::addColumn<int>("nextBackupNo");
    QTest::addColumn<int>("expected");

    // The number steps up by one while it stays within 1 to BackupsCount, and otherwise restarts
    // at 1. With count 3, 2 gives 3, 3 gives 1, and 7 or -4 give 1. A count of 0 always gives 1,
    // and the largest int gives 1 instead of overflowing.
    QTest::newRow("steps on") << 5 << 2 << 3;
    QTest::newRow("reaches the count") << 3 << 2 << 3;
    QTest::newRow("wraps past the count") << 3 << 3 << 1;
    QTest::newRow("from zero") << 3 << 0 << 1;
    QTest::newRow("no backups from zero") << 0 << 0 << 1;
    QTest::newRow("no backups from one") << 0 << 1 << 1;
    QTest::newRow("count lowered below the number") << 3 << 7 << 1;
    QTest::newRow("negative number from a damaged file") << 3 << -4 << 1;
    QTest::newRow("largest number") << 5 << std::numeric_limits<int>::max() << 1;
}

void TstConfig::advanceBackupNo()
{
    QFETCH(int, backupsCount);
    QFETCH(int, nextBackupNo);
    QFETCH(int, expected);

    // TTestCore supplies the config and a log. The first message names the new number, and no ini
    // file appears, so AdvanceBackupNo does not save.
    TTestCore test;
    TConfig& config = *test.core().Config();
    config.SetBackupsCount(backupsCount);
    config.SetNextBackupNo(nextBackupNo);
    config.AdvanceBackupNo();
    QCOMPARE(config.NextBackupNo(), expected);
    QCOMPARE(test.logMessages().value(0),
             u"NextBackupNo changed to "_qs + QString::number(expected));
    QVERIFY(!QFile::exists(test.iniPath()));
}

void TstConfig::restoreFormAppliesStoredPlacement_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("calls");

    // The window stands at top 100, left 200, 640 by 480.
    QTest::newRow("nothing stored keeps the window's own placement")
        << QByteArray()
        << QStringList{u"Top=100"_qs, u"Left=200"_qs, u"Width=640"_qs, u"Height=480"_qs};
    // Stored values are applied in the order Top, Left, Width, Height, followed by Maximize when
    // Maximized is 1.
    QTest::newRow("stored and maximised")
        << QByteArray("[Forms]\nMain.Top=10\nMain.Left=20\nMain.Width=800\nMain.Height=600\n"
                      "Main.Maximized=1\n")
        << QStringList{u"Top=10"_qs, u"Left=20"_qs, u"Width=800"_qs, u"Height=600"_qs,
                       u"Maximize"_qs};
    // Stored placement is neither clamped to the screen nor checked for a zero size.
    QTest::newRow("off the screen applied unchanged")
        << QByteArray("[Forms]\nMain.Top=-5000\nMain.Left=99999\nMain.Width=1\nMain.Height=0\n"
                      "Main.Maximized=0\n")
        << QStringList{u"Top=-5000"_qs, u"Left=99999"_qs, u"Width=1"_qs, u"Height=0"_qs};
    // Each key missing from the file falls back to the window's current value on its own.
    QTest::newRow("only the width stored")
        << QByteArray("[Forms]\nMain.Width=900\n")
        << QStringList{u"Top=100"_qs, u"Left=200"_qs, u"Width=900"_qs, u"Height=480"_qs};
    // Keys are prefixed with the form name, so another form's keys are ignored.
    QTest::newRow("another window's keys")
        << QByteArray("[Forms]\nSettings.Top=1\nSettings.Maximized=1\n")
        << QStringList{u"Top=100"_qs, u"Left=200"_qs, u"Width=640"_qs, u"Height=480"_qs};
    // A value that does not parse keeps the window's own, while $20 is read as 32.
    QTest::newRow("unreadable value keeps the window's own")
        << QByteArray("[Forms]\nMain.Top=high\nMain.Left=$20\n")
        << QStringList{u"Top=100"_qs, u"Left=32"_qs, u"Width=640"_qs, u"Height=480"_qs};
}

void TstConfig::restoreFormAppliesStoredPlacement()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, calls);

    // A null array means no file at all, as opposed to an empty file.
    if (!file.isNull())
        WriteFileContents(iniPath(), file);
    TConfig config(iniPath());
    TFakeWindow window(100, 200, 640, 480);
    config.RestoreForm(u"Main"_qs, window);
    QCOMPARE(window.Calls(), calls);
}

void TstConfig::storeFormWritesPlacementInOrder()
{
    TConfig config(iniPath());
    // StoreForm writes at once: the file holds only [Forms], with keys in the order Top, Left,
    // Width, Height, Maximized. A new config then reads the same values back, including the
    // negative top.
    config.StoreForm(u"Settings"_qs, TFakeWindow(-10, 20, 300, 200, true));
    QCOMPARE(FileContents(iniPath()),
             QByteArray("[Forms]\nSettings.Top=-10\nSettings.Left=20\nSettings.Width=300\n"
                        "Settings.Height=200\nSettings.Maximized=1\n"));

    TFakeWindow restored(0, 0, 100, 100);
    TConfig(iniPath()).RestoreForm(u"Settings"_qs, restored);
    QCOMPARE(restored.Calls(), (QStringList{u"Top=-10"_qs, u"Left=20"_qs, u"Width=300"_qs,
                                            u"Height=200"_qs, u"Maximize"_qs}));
}

void TstConfig::defaultPathTakesEnvironmentFirst()
{
    // A non-empty variable is returned as the path without any check.
    qputenv("TAVOLIN_CONFIG", "/somewhere/else.ini");
    QCOMPARE(TConfig::DefaultPath(), u"/somewhere/else.ini"_qs);

    // An empty variable counts as none: the choice goes by this test's own executable.
    qputenv("TAVOLIN_CONFIG", "");
    QCOMPARE(TConfig::DefaultPath(),
             TConfig::DefaultPathFor(QCoreApplication::applicationFilePath()));
    // Unset so that later tests see no variable.
    qunsetenv("TAVOLIN_CONFIG");
}

void TstConfig::defaultPathFor_data()
{
    QTest::addColumn<QString>("executable"); // within the test's folder
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("iniExists");
    QTest::addColumn<bool>("installed");   // share/tavolin beside bin/
    QTest::addColumn<QString>("expected"); // within the test's folder; empty: the user's folder

    // Beside a writable executable, the ini file takes the executable's name. A .exe suffix in any
    // case is replaced by .ini, and any other suffix keeps .ini appended after it.
    QTest::newRow("writable folder")
        << u"bin/tavolin"_qs << false << false << false << u"bin/tavolin.ini"_qs;
    QTest::newRow(".exe replaced")
        << u"bin/Tavolin.exe"_qs << false << false << false << u"bin/Tavolin.ini"_qs;
    QTest::newRow(".EXE replaced")
        << u"bin/TAVOLIN.EXE"_qs << false << false << false << u"bin/TAVOLIN.ini"_qs;
    QTest::newRow("other extension kept")
        << u"bin/tavolin.bin"_qs << false << false << false << u"bin/tavolin.bin.ini"_qs;
    // A read-only folder is used only when the ini file already exists there; otherwise the user's
    // folder is chosen, as it is for a missing folder.
    QTest::newRow("existing file in a read-only folder")
        << u"bin/tavolin"_qs << true << true << false << u"bin/tavolin.ini"_qs;
    QTest::newRow("read-only folder without the file")
        << u"bin/tavolin"_qs << true << false << false << QString();
    QTest::newRow("missing folder") << u"gone/tavolin"_qs << false << false << false << QString();
    // An installed program keeps out of bin/ even where it could write (as root) and even
    // where someone left an ini file there.
    QTest::newRow("installed, writable folder")
        << u"bin/tavolin"_qs << false << false << true << QString();
    QTest::newRow("installed, ini beside it")
        << u"bin/tavolin"_qs << false << true << true << QString();
}

void TstConfig::defaultPathFor()
{
    QFETCH(QString, executable);
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, iniExists);
    QFETCH(bool, installed);
    QFETCH(QString, expected);

    const QString bin = folder_->filePath(u"bin"_qs);
    // bin always exists, so an executable under gone/ points at a folder that does not.
    QVERIFY(QDir().mkpath(bin));
    // share/tavolin beside bin marks the layout as installed.
    if (installed)
        QVERIFY(QDir().mkpath(folder_->filePath(u"share/tavolin"_qs)));
    if (iniExists)
        WriteFileContents(bin + u"/tavolin.ini"_qs, "[Preferences]\n");
    std::unique_ptr<TWriteProtection> protection;
    if (readOnlyFolder) {
        // The folder is read-only while protection lives. When this user can write anyway, the row
        // without an ini file cannot reach the fallback and is skipped.
        protection = std::make_unique<TWriteProtection>(bin);
        if (!protection->Blocks() && !iniExists)
            QSKIP("This user writes whatever the permissions say");
    }

    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QCOMPARE(TConfig::DefaultPathFor(folder_->filePath(executable)),
             expected.isEmpty() ? userFolder + u"/tavolin/tavolin.ini"_qs
                                : folder_->filePath(expected));
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TstConfig)
#include "tst_config.moc"
