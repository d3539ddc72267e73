// The benchmark: load, save, refresh, commit and find at growing sizes, and the deep-outline
// cases, each as the median of several runs with their spread.

#include "BenchSupport.h"
#include "Generator.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "datafile/DataFile.h"
#include "datafile/FileIdentity.h"
#include "datafile/SideFiles.h"
#include "datafile/WriterLock.h"
#include "languages/LanguagesEngine.h"
#include "model/Completion.h"
#include "model/Contexts.h"
#include "model/Find.h"
#include "model/Priority.h"
#include "model/Scheduling.h"
#include "model/SubContexts.h"
#include "model/Tasks.h"
#include "views/Statistics.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <fcntl.h>
#include <pugixml.hpp>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The one stream that every table of this file is printed to; each printing step ends with a
// flush, so a table appears before the next, often long, measurement starts.
QTextStream out(stdout);

// The median of a thousand runs of work that takes microseconds.
template <typename Work> double MedianOfThousandMs(Work&& work)
{
    // Each of the thousand runs adds its time in milliseconds, so one slow run, such as the first
    // cold one or one cut by the scheduler, hardly moves the median.
    std::vector<double> samples;
    for (int i = 0; i < 1000; ++i)
        samples.push_back(TimeMs(work));
    // A nameless TSamples is built only to reuse its Median on these times.
    return TSamples{QString(), samples}.Median();
}

// One whole process, as a user starts it: its time from start to end and its peak memory,
// taken by tavolin-measure, since a child of this large process would inherit its peak.
struct TProcessRun {
    // Wall time of the command, the first figure that tavolin-measure writes.
    double ms = 0;
    // The command's peak resident memory in megabytes, from the kibibytes that tavolin-measure
    // writes.
    double peakMb = 0;
};

// Spawns tavolin-measure from this binary's own folder with the result file and the command, waits
// for it, and reads the two figures back; any failure ends the whole benchmark through qFatal.
TProcessRun RunProcess(const QString& resultPath, const QStringList& arguments)
{
    const QString measure = QCoreApplication::applicationDirPath() + u"/tavolin-measure"_qs;
    // The encoded arguments must outlive the spawn, because argv points into their buffers.
    std::vector<QByteArray> encoded;
    for (const QString& argument : QStringList{measure, resultPath} + arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    // posix_spawn reads the argument list up to a null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    // Set to -1, so that a spawn that fails leaves a status not read as a normal exit, and the
    // check below stops the benchmark.
    int status = -1;
    // posix_spawn, not posix_spawnp, so argv.front() must be the full path built above; environ
    // hands on this process's environment.
    if (posix_spawn(&child, argv.front(), nullptr, nullptr, argv.data(), environ) == 0)
        ::waitpid(child, &status, 0);
    // tavolin-measure exits with 2 when the command failed and 1 when it could not run or write
    // its result, so any non-zero exit is fatal here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s failed", qPrintable(arguments.join(u' ')));
    QFile result(resultPath);
    result.open(QIODevice::ReadOnly);
    const QList<QByteArray> figures = result.readAll().simplified().split(' ');
    // Kibibytes to megabytes, e.g. 51200 KiB gives 50 MB.
    return {figures.value(0).toDouble(), figures.value(1).toDouble() / 1024.0};
}

// The figures of whole processes on one file, run after one another in each run, so that
// their ratios hold however busy the machine is.
struct TProcessFigures {
    // The size these figures belong to, for the heading and the growth table.
    int itemCount = 0;
    TSamples parse{u"pugixml's bare parse into a document (tavolin-bare-parse)"_qs, {}};
    TSamples todo{u"`tavolin-cli todo`"_qs, {}};
    TSamples set{u"`tavolin-cli set ID importance=N` (load, change, save)"_qs, {}};
    // One ratio per run, each against the bare parse of the same run, so that load on the machine
    // weighs on both sides.
    std::vector<double> todoRatios;
    std::vector<double> setRatios;
    // The peaks keep the largest value over all runs, not a median.
    double parsePeakMb = 0;
    double todoPeakMb = 0;
    double setPeakMb = 0;
};

// The median of the ratios, the smallest and the largest.
std::array<QString, 3> RatioFigures(std::vector<double> ratios)
{
    // The ratios come by value, so sorting leaves the caller's order alone. Index size/2 is the
    // middle for an odd count, e.g. 2 of 5 runs, and the upper middle for an even one. The vector
    // is not empty, since every caller's run count is at least 1.
    std::sort(ratios.begin(), ratios.end());
    return {QString::number(ratios[ratios.size() / 2], 'f', 2),
            QString::number(ratios.front(), 'f', 2), QString::number(ratios.back(), 'f', 2)};
}

QString RatioText(const std::vector<double>& ratios)
{
    const std::array<QString, 3> figures = RatioFigures(ratios);
    // Formats as "median (smallest–largest)", e.g. "1.84 (1.80–1.95)".
    return figures[0] + u" ("_qs + figures[1] + u"–"_qs + figures[2] + u')';
}

void PrintRatioRow(const QString& name, const std::vector<double>& ratios)
{
    const std::array<QString, 3> figures = RatioFigures(ratios);
    // One table row: the name, the median, then the range.
    out << u"| "_qs << name << u" | "_qs << figures[0] << u" | "_qs << figures[1] << u"–"_qs
        << figures[2] << u" |\n"_qs;
}

// The companion and the bare parse on the file, as whole processes: `todo` reads, `set`
// changes one item's importance in a copy of the file and saves it (with the backup the
// default settings make).
TProcessFigures MeasureProcesses(const QString& path, const QString& itemId, int itemCount,
                                 int runs)
{
    // The companion binary is looked up relative to this benchmark's folder, and its config file
    // sits beside the generated file.
    const QString folder = QFileInfo(path).absolutePath();
    const QString binaries = QCoreApplication::applicationDirPath();
    const QString companion = binaries + u"/../src/cli/tavolin-cli"_qs;
    const QString copy = folder + u"/companion.kav"_qs;
    QFile::remove(copy);
    QFile::copy(path, copy);
    // The options both companion commands share, with the same --now time in each run and ending
    // in --file, so the file's path can follow it.
    const QStringList common = {companion,
                                u"--config"_qs,
                                folder + u"/companion.ini"_qs,
                                u"--now"_qs,
                                u"2026-03-15T09:00"_qs /* BenchToday() */,
                                u"--yes"_qs,
                                u"--file"_qs};
    TProcessFigures figures;
    figures.itemCount = itemCount;
    // Each run starts the three processes one after another, so that they see the same conditions.
    for (int run = 0; run < runs; ++run) {
        const QString result = folder + u"/measured.txt"_qs;
        const TProcessRun parse = RunProcess(result, {binaries + u"/tavolin-bare-parse"_qs, path});
        const TProcessRun todo = RunProcess(result, common + QStringList{path, u"todo"_qs});
        const TProcessRun set = RunProcess(
            result, common + QStringList{copy, u"set"_qs, itemId,
                                         u"importance="_qs + QString::number(run % 2 ? 30 : 70)});
        figures.parse.ms.push_back(parse.ms);
        figures.todo.ms.push_back(todo.ms);
        figures.set.ms.push_back(set.ms);
        // Ratios are taken per run, before any median, so each compares processes that ran moments
        // apart.
        figures.todoRatios.push_back(todo.ms / parse.ms);
        figures.setRatios.push_back(set.ms / parse.ms);
        figures.parsePeakMb = qMax(figures.parsePeakMb, parse.peakMb);
        figures.todoPeakMb = qMax(figures.todoPeakMb, todo.peakMb);
        figures.setPeakMb = qMax(figures.setPeakMb, set.peakMb);
    }
    return figures;
}

void PrintProcesses(const TProcessFigures& figures)
{
    out << u"\n| whole process, "_qs << figures.itemCount
        << u" items | median ms | range ms | ÷ bare parse, median (range) | peak MB |\n"_qs
        << u"|---|---|---|---|---|\n"_qs;
    const auto row = [](const TSamples& samples, const QString& ratio, double peakMb) {
        out << u"| "_qs << samples.name << u" | "_qs << Figure(samples.Median()) << u" | "_qs
            << Figure(samples.Min()) << u"–"_qs << Figure(samples.Max()) << u" | "_qs << ratio
            << u" | "_qs << QString::number(peakMb, 'f', 0) << u" |\n"_qs;
    };
    // The bare parse is the reference, so its ratio is written as 1.
    row(figures.parse, u"1"_qs, figures.parsePeakMb);
    row(figures.todo, RatioText(figures.todoRatios), figures.todoPeakMb);
    row(figures.set, RatioText(figures.setRatios), figures.setPeakMb);
    out.flush();
}

TProcessFigures MeasureAndPrintProcesses(const QString& path, const QString& itemId, int itemCount,
                                         int runs)
{
    TProcessFigures figures = MeasureProcesses(path, itemId, itemCount, runs);
    PrintProcesses(figures);
    return figures;
}

// The heading of one size's figures, with the size of its file.
void PrintSizeHeading(int itemCount, const QString& path)
{
    // Integer kibibytes, so a file of under 1024 bytes shows as 0.
    out << u"\n### "_qs << itemCount << u" items ("_qs << QFile(path).size() / 1024
        << u" KiB file)\n"_qs;
}

// How the companion's `todo` grows with the items: time per item against the smallest size,
// beside what n log n growth would allow.
void PrintGrowth(const std::vector<TProcessFigures>& sizes)
{
    // With a single size the table would only compare that size with itself.
    if (sizes.size() < 2)
        return;
    out << u"\n| items | todo ms | todo µs per item | per item ÷ the first | n log n allows |"
           u"\n|---|---|---|---|---|\n"_qs;
    // The reference is the first size given on the command line, which is not necessarily the
    // smallest.
    const double firstPerItem = sizes.front().todo.Median() / sizes.front().itemCount;
    for (const TProcessFigures& size : sizes) {
        // Milliseconds per item, printed below as microseconds through the factor of 1000.
        const double perItem = size.todo.Median() / size.itemCount;
        out << u"| "_qs << size.itemCount << u" | "_qs << Figure(size.todo.Median()) << u" | "_qs
            << QString::number(perItem * 1000, 'f', 1) << u" | "_qs
            << QString::number(perItem / firstPerItem, 'f', 2) << u" | "_qs
            << QString::number(std::log(double(size.itemCount)) /
                                   std::log(double(sizes.front().itemCount)),
                               'f', 2)
            << u" |\n"_qs;
    }
    out.flush();
}

// The file as every file written before the header recorded its date forms.
void RemoveRecordedForms(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray content = file.readAll();
    file.close();
    // The header end is found once; removals only shift later text to the left, so an element that
    // began before the end still does.
    const qsizetype headerEnd = content.indexOf("</header>");
    for (const char* name : {"dateform", "timeform", "amdesignator", "pmdesignator"}) {
        const QByteArray open = '<' + QByteArray(name) + '>';
        const QByteArray close = "</" + QByteArray(name) + '>';
        const qsizetype from = content.indexOf(open);
        // Only a first occurrence that starts before "</header>" is cut, so the same names further
        // on in the body are kept; with no header found, headerEnd is -1 and nothing is cut.
        if (from >= 0 && from < headerEnd)
            content.remove(from, content.indexOf(close, from) + close.size() - from);
    }
    // The shortened content replaces the whole file.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

// Forms that the user's own cannot read: Czech ones, or US ones where the user's are Czech-like.
TRegionalSettings ForeignForms(const TRegionalSettings& own)
{
    // A dot as the date separator picks US forms, and anything else, e.g. '/', picks Czech ones,
    // so the forms chosen always differ from the user's.
    const bool dotted = own.DateSeparator() == u'.';
    return TRegionalSettings::FromLocale(dotted ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                : QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

// Saves the data as a file that records no date forms, in the given ones; back to bench.kav.
void SaveWithoutForms(TDataFile& dataFile, const QString& name, const TRegionalSettings& forms)
{
    // The user's settings are restored right after the save, before the next measurement, so only
    // this file is written in the other forms.
    const TRegionalSettings own = Core().Regional();
    Core().SetRegionalSettings(forms);
    dataFile.SetFileName(name);
    dataFile.Save();
    Core().SetRegionalSettings(own);
    // The recorded forms are stripped after the save, so the file's dates stay in the given forms
    // while the header no longer names them.
    RemoveRecordedForms(dataFile.Path());
    // Later Load and Save calls must work on the generated file again.
    dataFile.SetFileName(u"bench.kav"_qs);
}

// The generated outline of that size, saved as bench.kav in the folder; returns the id of its
// first item.
QString GenerateFile(TCore& core, const QTemporaryDir& folder, int itemCount)
{
    // The same seed at every size and in every case of this file.
    TOutlineGenerator(itemCount, 20261211u, BenchToday()).Generate();
    TDataFile& dataFile = *core.DataFile();
    dataFile.SetFolder(folder.path() + u'/');
    dataFile.SetFileName(u"bench.kav"_qs);
    dataFile.Save();
    // The first item's id is what `set` changes in the process runs; the outline is assumed to
    // have at least one item.
    return (*core.Tasks()->Items().begin()).IdText();
}

// Only the whole processes, for sizes too large for the rest: generates the file, lets the
// outline go, and runs them.
TProcessFigures BenchProcesses(int itemCount, int runs)
{
    // The folder outlives the inner block, so the saved file stays for the processes.
    QTemporaryDir folder;
    QString itemId;
    {
        // The block ends the core and the outline it holds before any process runs.
        TBenchCore bench(folder, BenchToday());
        itemId = GenerateFile(bench.core(), folder, itemCount);
    }
    const QString path = folder.filePath(u"bench.kav"_qs);
    PrintSizeHeading(itemCount, path);
    return MeasureAndPrintProcesses(path, itemId, itemCount, runs);
}

TProcessFigures BenchSize(int itemCount, int runs)
{
    QTemporaryDir folder;
    TBenchCore bench(folder, BenchToday());
    TCore& core = bench.core();
    TDataFile& dataFile = *core.DataFile();
    const QString itemId = GenerateFile(core, folder, itemCount);
    const QString path = dataFile.Path();
    // The local 8-bit path that pugixml and utimensat take.
    const QByteArray pathBytes = QFile::encodeName(path);
    const TRegionalSettings foreign = ForeignForms(core.Regional());
    // The first copy is written in the user's own forms, the second in forms the user's cannot
    // read; both calls leave the data file on bench.kav again.
    SaveWithoutForms(dataFile, u"unrecorded.kav"_qs, core.Regional());
    SaveWithoutForms(dataFile, u"foreign.kav"_qs, foreign);

    // Rows print in the order listed below; names starting with two spaces are parts of the row
    // above them.
    TSamples load{u"load (parse, items, views, expanded)"_qs, {}};
    TSamples read{u"  of which Load (parse, items, expanded)"_qs, {}};
    TSamples firstUpdate{u"  of which the first UpdateViews (sort keys)"_qs, {}};
    TSamples readRecorded{u"Load again, beside the two below"_qs, {}};
    TSamples readUnrecorded{u"Load of a file that records no date forms, regional dates"_qs, {}};
    TSamples readForeign{u"Load of a file that records no date forms, dates in "_qs +
                             foreign.ShortDateForm() + u' ' + foreign.LongTimeForm(),
                         {}};
    TSamples parse{u"pugixml bare parse"_qs, {}};
    TSamples stream{u"QXmlStreamReader read of the same file"_qs, {}};
    TSamples save{u"save"_qs, {}};
    TSamples lock{u"  the writer's lock, taken and released, median of 1000"_qs, {}};
    TSamples check{u"  the identity check of the unchanged file, median of 1000"_qs, {}};
    TSamples hash{u"  the content hash of what the save writes"_qs, {}};
    TSamples leftovers{u"  the look for leftover temporary files, median of 1000"_qs, {}};
    TSamples recheck{u"identity check of a file only touched (reads and hashes it)"_qs, {}};
    TSamples refresh{u"UpdateViews over all items"_qs, {}};
    TSamples commit{u"one commit (UpdateRows, SetModified, statistics), median of 1000"_qs, {}};
    TSamples find{u"slowest Find (no match, notes included)"_qs, {}};
    std::vector<double> ratios;
    std::vector<double> saveRatios;

    for (int run = 0; run < runs; ++run) {
        // The Load and the first UpdateViews are timed both on their own and together, so the load
        // row is their sum plus the timing's own cost.
        load.ms.push_back(TimeMs([&] {
            read.ms.push_back(TimeMs([&] { dataFile.Load(); }));
            firstUpdate.ms.push_back(TimeMs([&] { core.Tasks()->UpdateViews(); }));
        }));
        parse.ms.push_back(TimeMs([&] {
            // The document is built and destroyed inside the timing, so the cost of freeing it is
            // counted too.
            pugi::xml_document document;
            document.load_file(pathBytes.constData());
        }));
        // Compared within the same run, as the process ratios are.
        ratios.push_back(load.ms.back() / parse.ms.back());
        // Reads every token without building anything, as a second reference beside pugixml.
        stream.ms.push_back(TimeMs([&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            QXmlStreamReader reader(&file);
            while (!reader.atEnd())
                reader.readNext();
        }));
        save.ms.push_back(TimeMs([&] { dataFile.Save(); }));
        saveRatios.push_back(save.ms.back() / parse.ms.back());
        // A temporary, so the lock is taken and released in this one statement.
        lock.ms.push_back(MedianOfThousandMs([&] { TWriterLock(path, TWriterLock::DefaultWait); }));
        TFileIdentity identity;
        // Read once per run; the content is hashed below and the identity checked against the
        // unchanged file.
        const QByteArray content = TFileIdentity::Read(path, identity);
        check.ms.push_back(MedianOfThousandMs([&] { identity.Check(path); }));
        hash.ms.push_back(TimeMs([&] {
            TContentHash contentHash;
            contentHash.Add(content);
            contentHash.Result();
        }));
        leftovers.ms.push_back(MedianOfThousandMs([&] { SideFiles::RemoveLeftovers(path); }));
        ::utimensat(AT_FDCWD, pathBytes.constData(), nullptr, 0);
        recheck.ms.push_back(TimeMs([&] { identity.Check(path); }));
        // A second UpdateViews, after the load's first one, over the same items.
        refresh.ms.push_back(TimeMs([&] { core.Tasks()->UpdateViews(); }));

        commit.ms.push_back(
            MedianCommitMs(core, [&core] { core.StatisticsView()->RefreshStats(); }));
        // A text that matches nothing keeps Find from stopping early.
        find.ms.push_back(TimeMs(
            [&] { TFind::NextMatch(*core.Tasks(), nullptr, u"no such text anywhere"_qs, true); }));

        // Each load replaces the data in memory; the last one is foreign.kav, which is why the
        // name is set back below before the next run's Load and Save.
        for (const auto& [name, samples] : {std::pair(u"bench.kav"_qs, &readRecorded),
                                            std::pair(u"unrecorded.kav"_qs, &readUnrecorded),
                                            std::pair(u"foreign.kav"_qs, &readForeign)}) {
            dataFile.SetFileName(name);
            samples->ms.push_back(TimeMs([&] { dataFile.Load(); }));
        }
        dataFile.SetFileName(u"bench.kav"_qs);
    }

    PrintSizeHeading(itemCount, path);
    out << u"\n| operation | median ms | range ms |\n|---|---|---|\n"_qs;
    for (const TSamples* samples :
         {&load, &read, &firstUpdate, &readRecorded, &readUnrecorded, &readForeign, &parse, &stream,
          &save, &lock, &check, &hash, &leftovers, &recheck, &refresh, &commit, &find})
        PrintRow(out, *samples);
    PrintRatioRow(u"load ÷ bare parse"_qs, ratios);
    PrintRatioRow(u"save ÷ bare parse"_qs, saveRatios);
    out << u"| peak resident memory so far | "_qs << QString::number(PeakResidentMb(), 'f', 0)
        << u" MB | |\n"_qs;
    // The process runs come after the in-process ones, on the same file.
    return MeasureAndPrintProcesses(path, itemId, itemCount, runs);
}

// Many contexts, each named by items and inclusions: reading and showing them must stay as
// fast as reading items.
void BenchContexts(int contextCount, int runs)
{
    QTemporaryDir folder;
    TBenchCore bench(folder, BenchToday());
    TCore& core = bench.core();
    // The item count is fixed, so only the number of contexts changes this case.
    constexpr int itemCount = 10000;
    TOutlineGenerator(itemCount, 20261211u, BenchToday()).Generate();
    // Its own generator with its own seed; below(n) gives 0 to n - 1 by taking the remainder.
    std::mt19937 random(20261211u);
    const auto below = [&random](int n) { return int(random() % quint32(n)); };
    // Mixed case and non-ASCII letters, with names allowed to repeat, e.g. 8 words and 50000
    // numbers give 400000 possible names for 50000 contexts.
    const QStringList words = {u"Office"_qs, u"home"_qs, u"Garage"_qs, u"Žofie"_qs,
                               u"phone"_qs,  u"Desk"_qs, u"attic"_qs,  u"Čajovna"_qs};
    TContexts& contexts = *core.Contexts();
    for (int i = 0; i < contextCount; ++i) {
        contexts.Add()->SetName(words.at(below(int(words.size()))) + u' ' +
                                QString::number(below(contextCount)));
    }
    for (TTask& item : core.Tasks()->Items())
        item.SetContextId(contexts.Get(1 + below(contextCount))->Id());
    // One inclusion per five contexts, e.g. 10000 for 50000; a pair may repeat or name the same
    // context twice.
    const int inclusionCount = contextCount / 5;
    for (int i = 0; i < inclusionCount; ++i) {
        core.SubContexts()->Add(*contexts.Get(1 + below(contextCount)),
                                *contexts.Get(1 + below(contextCount)));
    }
    // The count before saving, compared after the loads so that a reading that loses or adds
    // contexts stops the run.
    const int saved = contexts.Count();
    TDataFile& dataFile = *core.DataFile();
    dataFile.SetFolder(folder.path() + u'/');
    dataFile.SetFileName(u"contexts.kav"_qs);
    dataFile.Save();

    TSamples load{u"load (parse, contexts, items, inclusions, views)"_qs, {}};
    TSamples read{u"  of which Load"_qs, {}};
    for (int run = 0; run < runs; ++run) {
        load.ms.push_back(TimeMs([&] {
            read.ms.push_back(TimeMs([&] { dataFile.Load(); }));
            core.Tasks()->UpdateViews();
        }));
    }
    if (contexts.Count() != saved)
        qFatal("contexts came out wrong");
    out << u"\n### "_qs << contextCount << u" contexts, "_qs << inclusionCount
        << u" inclusions, "_qs << itemCount
        << u" items\n\n| operation | median ms | range ms |\n|---|---|---|\n"_qs;
    for (const TSamples* samples : {&load, &read})
        PrintRow(out, *samples);
    out.flush();
}

// An outline as deep as it is long, and as wide: nothing may recurse or scan all items.
void BenchDeepAndWide(int itemCount, int runs)
{
    QTemporaryDir folder;
    TSamples build{u"build a chain " + QString::number(itemCount) + u" deep"_qs, {}};
    TSamples path{u"Path and Depth of the deepest item"_qs, {}};
    TSamples walk{u"pre-order walk of the chain"_qs, {}};
    TSamples markDone{u"MarkDone of the top with all below"_qs, {}};
    TSamples remove{u"Delete of the top of the chain"_qs, {}};
    TSamples lookups{u"FindById, PriorityScore, IsBlocked, IndexAmongSiblings of " +
                         QString::number(itemCount) + u" siblings"_qs,
                     {}};
    for (int run = 0; run < runs; ++run) {
        // A fresh core in every run, since the run before deleted its chain and left its siblings.
        TBenchCore bench(folder, BenchToday());
        TTasks& tasks = *bench.core().Tasks();
        TTask* top = nullptr;
        TTask* deepest = nullptr;
        build.ms.push_back(TimeMs([&] {
            // Each new item goes below the last, so the chain is itemCount levels deep.
            top = deepest = tasks.Add(nullptr);
            for (int i = 1; i < itemCount; ++i)
                deepest = tasks.Add(deepest);
        }));
        int depth = 0;
        // The result is kept and checked below, so the call's work cannot be thrown away unused.
        path.ms.push_back(TimeMs([&] { depth = int(deepest->Path().size()) + deepest->Depth(); }));
        int visited = 0;
        walk.ms.push_back(TimeMs([&] { tasks.ForEachInOutline([&](TTask&) { ++visited; }); }));
        // The scripted prompts get a default answer of true before MarkDone runs.
        bench.prompts().SetDefaultAnswer(true);
        markDone.ms.push_back(TimeMs([&] { Completion::MarkDone(*top, true); }));
        remove.ms.push_back(TimeMs([&] { tasks.Delete(*top); }));

        TTask* parent = tasks.Add(nullptr);
        QList<TTask*> siblings;
        for (int i = 0; i < itemCount; ++i) {
            siblings.append(tasks.Add(parent));
            // Every sibling depends on the one before it, so IsBlocked has a previous sibling to
            // look at for each.
            siblings.back()->SetDependOnPrevious(true);
        }
        // The lookups' results are summed and checked below, so none of their work goes unused.
        qint64 sum = 0;
        lookups.ms.push_back(TimeMs([&] {
            for (TTask* item : siblings) {
                sum += tasks.FindById(item->Id()) == item;
                sum += Priority::PriorityScore(*item);
                sum += Scheduling::IsBlocked(*item);
                sum += tasks.IndexAmongSiblings(*item);
            }
        }));
        // An incomplete walk, a depth of 0 or lookups that all gave 0 mean the figures measured
        // the wrong thing.
        if (visited != itemCount || depth <= 0 || sum == 0)
            qFatal("deep outline came out wrong");
    }
    out << u"\n### An outline "_qs << itemCount << u" levels deep and "_qs << itemCount
        << u" siblings wide\n\n| operation | median ms | range ms |\n|---|---|---|\n"_qs;
    for (const TSamples* samples : {&build, &path, &walk, &markDone, &remove, &lookups})
        PrintRow(out, *samples);
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Measures Tavolin's core at growing sizes."_qs);
    parser.addHelpOption();
    const QCommandLineOption sizes(u"sizes"_qs, u"Item counts, comma-separated."_qs, u"list"_qs,
                                   u"1000,10000,100000"_qs);
    const QCommandLineOption runs(u"runs"_qs, u"Runs per figure (at least 5)."_qs, u"n"_qs,
                                  u"5"_qs);
    const QCommandLineOption contextCount(u"contexts"_qs, u"Contexts of the context case."_qs,
                                          u"n"_qs, u"50000"_qs);
    const QCommandLineOption processes(
        u"processes"_qs,
        u"Only the whole processes (bare parse, the companion's todo and set), for sizes such "
        "as a million items."_qs);
    parser.addOptions({sizes, runs, contextCount, processes});
    parser.process(app);
    const bool processesOnly = parser.isSet(processes);
    // At least 5 runs, or 1 with --processes, e.g. --runs 3 gives 5 normally and 3 with
    // --processes; text that is not a number reads as 0 and gives the same lower limits.
    const int runCount = qMax(processesOnly ? 1 : 5, parser.value(runs).toInt());

    out << u"Tavolin "_qs << TCore::GetVersion() << u" benchmark, "_qs << runCount
        << u" runs per figure\n"_qs;
    int largest = 0;
    std::vector<TProcessFigures> figures;
    // Sizes are measured in the order given; the largest one also sets the depth and width of the
    // deep case.
    for (const QString& size : parser.value(sizes).split(u',')) {
        figures.push_back(processesOnly ? BenchProcesses(size.toInt(), runCount)
                                        : BenchSize(size.toInt(), runCount));
        largest = qMax(largest, size.toInt());
    }
    PrintGrowth(figures);
    // With --processes the context and deep cases are skipped, since they build their outlines in
    // this process.
    if (processesOnly)
        return 0;
    BenchContexts(parser.value(contextCount).toInt(), runCount);
    BenchDeepAndWide(largest, runCount);
    return 0;
}
