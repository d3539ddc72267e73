/*
 * Checks how printouts become PDF files: the paper size and portrait layout each locale gets by
 * default, and that PrintToPdfFile writes a one-page PDF whose text and metadata are read back
 * through the pdftotext and pdfinfo command-line tools. Every test function and data row starts
 * from a fresh TTestCore made in init and dropped in cleanup, with English set and contexts reset,
 * so a language chosen in one row does not carry into the next. Further tests cover replacing a
 * file already at the path, an abort during printing that must leave the old file as it was, and a
 * folder that does not exist, which must raise TError.
 */
#include "PrintingFixture.h"

#include "languages/LanguagesEngine.h"
#include "model/Contexts.h"
#include "platform/Error.h"
#include "printing/PdfPrintOut.h"
#include "printing/PrintOut.h"
#include "views/ViewsFixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTest>
#include <memory>

// Printouts as PDF files: the locale's paper, what the file holds, and a file that cannot be
// written or a printout that is aborted.
class TestPdfPrintOut : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test and fails the whole class up front when either tool cannot be
    // found on the search path, since the PDF checks read files back through them.
    void initTestCase();
    void init();
    void cleanup();

    void defaultPaper_data();
    void defaultPaper();
    void printToPdfFile_data();
    void printToPdfFile();
    void printToPdfFile_replacesAnOldFile();
    void printToPdfFile_abortedLeavesTheOldFile();
    void printToPdfFile_folderMissing_throws();

private:
    // The folder belongs to test_, so this is only usable between init and cleanup.
    QString PathOf(const QString& name) const { return test_->folder().filePath(name); }
    // True only when the file opened and every byte was written, so a short write also fails the
    // test's precondition check.
    static bool WriteFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    // Made anew for each test function and data row, so each one gets its own core and its own
    // folder.
    std::unique_ptr<TTestCore> test_;
    TTestIcons icons_;
};

void TestPdfPrintOut::initTestCase()
{
    for (const QString& tool : {u"pdftotext"_s, u"pdfinfo"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                 "pdftotext and pdfinfo come with poppler-utils: run scripts/setup.sh");
}

void TestPdfPrintOut::init()
{
    test_ = std::make_unique<TTestCore>();
    Core().LanguagesEngine()->SetLanguage(TLanguage::English);
    Core().Contexts()->Reset();
}

void TestPdfPrintOut::cleanup()
{
    test_.reset();
}

void TestPdfPrintOut::defaultPaper_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QPageSize::PageSizeId>("paper");

    // Letter is expected for the listed North and Central American locales and the Philippines;
    // the others, the C locale included, fall to A4.
    QTest::newRow("United States") << u"en_US"_s << QPageSize::Letter;
    QTest::newRow("Canada, English") << u"en_CA"_s << QPageSize::Letter;
    QTest::newRow("Canada, French") << u"fr_CA"_s << QPageSize::Letter;
    QTest::newRow("Mexico") << u"es_MX"_s << QPageSize::Letter;
    QTest::newRow("Philippines") << u"fil_PH"_s << QPageSize::Letter;
    QTest::newRow("Czech Republic") << u"cs_CZ"_s << QPageSize::A4;
    QTest::newRow("United Kingdom") << u"en_GB"_s << QPageSize::A4;
    QTest::newRow("Spain") << u"es_ES"_s << QPageSize::A4;
    QTest::newRow("C locale") << u"C"_s << QPageSize::A4;
}

void TestPdfPrintOut::defaultPaper()
{
    QFETCH(QString, locale);
    QFETCH(QPageSize::PageSizeId, paper);

    // The bare paper size and the full layout are both checked, so the layout must take its size
    // by the same locale rule and be portrait.
    QCOMPARE(DefaultPaperSize(QLocale(locale)).id(), paper);
    const QPageLayout layout = DefaultPageLayout(QLocale(locale));
    QCOMPARE(layout.pageSize().id(), paper);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
}

void TestPdfPrintOut::printToPdfFile_data()
{
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("paper");

    // The footer ends with the application name and version, so the expected last line is built at
    // run time.
    const QString version = TCore::GetAppName() + u' ' + TCore::GetVersion();
    QTest::newRow("English, Letter") << TLanguage::English << u"en_US"_s
                                     << QStringList{u"Outline"_s, u"Home"_s, u"Fence"_s, u"Paint"_s,
                                                    u"Page 1 from 1 "_s + version}
                                     << u"612 x 792 pts (letter)"_s;
    QTest::newRow("Czech, A4") << TLanguage::Czech << u"cs_CZ"_s
                               << QStringList{u"Přehled"_s, u"Home"_s, u"Fence"_s, u"Paint"_s,
                                              u"Strana 1 z 1 "_s + version}
                               << u"595 x 842 pts (A4)"_s;
}

void TestPdfPrintOut::printToPdfFile()
{
    QFETCH(TLanguage, language);
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    QFETCH(QString, paper);
    Core().LanguagesEngine()->SetLanguage(language);
    BuildOutline({u"Area Home"_s, u" Project Fence"_s, u"  Task Paint"_s});
    const QString path = PathOf(u"outline.pdf"_s);

    // The empty argument passes no callback; the layout comes from the row's locale, so the page
    // size follows it and not the language set above.
    QVERIFY(PrintToPdfFile(TPrintOutKind::Outline, path, icons_, {},
                           DefaultPageLayout(QLocale(locale))));

    QStringList text;
    // Blank lines are dropped and runs of whitespace collapsed to one space, so the comparison
    // does not hinge on how pdftotext spaces the footer or columns.
    for (const QString& line : RunPoppler(u"pdftotext"_s, path).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            text.append(line.simplified());
    }
    QCOMPARE(text, lines);
    QHash<QString, QString> info;
    // Each line splits at its first colon into key and trimmed value; a value holding further
    // colons stays whole, and a line without a colon maps to an empty value that the lookups below
    // never ask for.
    for (const QString& line : RunPoppler(u"pdfinfo"_s, path).split(u'\n'))
        info.insert(line.section(u':', 0, 0), line.section(u':', 1).trimmed());
    QCOMPARE(info.value(u"Page size"_s), paper);
    QCOMPARE(info.value(u"Pages"_s), u"1"_s);
    // The document title must equal the first printed line, the printout's name in the chosen
    // language.
    QCOMPARE(info.value(u"Title"_s), lines.first());
}

void TestPdfPrintOut::printToPdfFile_replacesAnOldFile()
{
    BuildOutline({u"Area Home"_s});
    const QString path = PathOf(u"outline.pdf"_s);
    QVERIFY(WriteFile(path, "an older file, longer than a short printout"));

    // Only three arguments, so the callback and the layout take their defaults.
    QVERIFY(PrintToPdfFile(TPrintOutKind::Goals, path, icons_));

    QVERIFY(RunPoppler(u"pdftotext"_s, path).startsWith(u"Goals"_s));
    // Exactly one file may remain, so nothing written along the way is left beside the result.
    QCOMPARE(QDir(test_->folder().path()).entryList(QDir::Files), QStringList{u"outline.pdf"_s});
}

void TestPdfPrintOut::printToPdfFile_abortedLeavesTheOldFile()
{
    BuildOutline({u"Area Home"_s});
    const QString path = PathOf(u"outline.pdf"_s);
    QVERIFY(WriteFile(path, "the old file"));
    // Filled in by the callback PrintToPdfFile hands the printout to, so the status handler can
    // reach that printout.
    TPrintOut* printing = nullptr;
    // Aborts at the first page status, once printing has really begun; before the callback runs
    // the pointer is null and statuses are ignored.
    TStatusRecorder cancel([&printing](const QString& text) {
        if (printing && text.startsWith(u"Printing page"))
            printing->Abort();
    });

    const bool written = PrintToPdfFile(TPrintOutKind::Outline, path, icons_,
                                        [&printing](TPrintOut& printOut) { printing = &printOut; });

    // An aborted printout reports false, and the old bytes must be intact with no extra file, so
    // nothing written during the print may touch the target or stay beside it.
    QVERIFY(!written);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old file"));
    QCOMPARE(QDir(test_->folder().path()).entryList(QDir::Files), QStringList{u"outline.pdf"_s});
}

void TestPdfPrintOut::printToPdfFile_folderMissing_throws()
{
    const QString path = PathOf(u"no such folder/outline.pdf"_s);
    try {
        PrintToPdfFile(TPrintOutKind::Outline, path, icons_);
        // Reached only if PrintToPdfFile returns instead of throwing, whatever it returns.
        QFAIL("a file in a missing folder was reported written");
    } catch (const TError& error) {
        // The path in the message uses native separators, so on Windows backslashes are expected.
        QVERIFY2(
            error.Message().startsWith(u"Unable to write to "_s + QDir::toNativeSeparators(path)),
            qPrintable(error.Message()));
    }
    // Not even a partial file may be left.
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestPdfPrintOut)
#include "tst_pdfprintout.moc"
