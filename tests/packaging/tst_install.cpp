#include "PackagingFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Packaging;

// `cmake --install` into a temporary DESTDIR with the prefix /usr, as the package does, and
// every installed file checked with the tool the desktops and distributions check it with.
class TstInstall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void installsEveryFile_data();
    void installsEveryFile();
    void installsNothingElse();

    void desktopEntryIsValid();
    void metainfoIsValid_data();
    void metainfoIsValid();
    void mimePackageMatchesTheSchema();
    void dataFileOpensByItsType();
    void dataFileIsKnownByItsContent_data();
    void dataFileIsKnownByItsContent();

    void manPageRendersWithoutWarnings_data();
    void manPageRendersWithoutWarnings();
    void companionManPageNamesEveryCommandAndOption();

    void installedCompanionRuns();
    void installedCompanionKeepsItsSettingsInTheUsersFolder();

    void completion_data();
    void completion();
    void completionOffersEveryCommand();

private:
    QString prefix() const { return root_.filePath(u"usr"_qs); }
    QString installed(const QString& relative) const { return prefix() + u'/' + relative; }
    QString installedCli() const { return installed(u"bin/tavolin-cli"_qs); }
    QString id() const { return QStringLiteral(TAVOLIN_APP_ID); }
    // The desktop sees the installed tree first, and nothing of the user's.
    QProcessEnvironment desktopEnvironment() const;
    // Runs the installed companion with its settings in the user's folder of this test.
    TRun runCli(const QStringList& arguments) const;
    // What bash completes on the line, with bash-completion and the installed script loaded.
    QStringList complete(const QString& line) const;
    // What the package's triggers do on a real system: the caches of the installed MIME
    // types and of the programs that open them.
    bool updateDesktopDatabases() const;
    // An ini file whose FileName is the data file.
    static bool writeLastDataFile(const QString& iniPath, const QString& dataFile);

    QTemporaryDir root_;
    QTemporaryDir home_;
    QString dataFile_; // with the contexts Anywhere, Home, Office, Office PC and a tricky one
};

void TstInstall::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(root_.isValid());
    QVERIFY(home_.isValid());
    // What the checks run (scripts/setup.sh installs them).
    for (const char* program : {"desktop-file-validate", "appstreamcli", "xmllint", "man",
                                "update-mime-database", "update-desktop-database", "gio", "bash"})
        QVERIFY2(HasProgram(QString::fromLatin1(program)), program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DESTDIR"_qs, root_.path());
    const TRun install =
        Run(QStringLiteral(TAVOLIN_CMAKE),
            {u"--install"_qs, QStringLiteral(TAVOLIN_BUILD_DIR), u"--prefix"_qs, u"/usr"_qs},
            environment);
    QVERIFY2(install.Succeeded(), qPrintable(install.Report()));

    dataFile_ = home_.filePath(u"tasks.kav"_qs);
    for (const QStringList& command :
         {QStringList{u"new"_qs},
          {u"contexts"_qs, u"add"_qs, u"Home"_qs},
          {u"contexts"_qs, u"add"_qs, u"Office"_qs},
          {u"contexts"_qs, u"add"_qs, u"Office PC"_qs, u"--type"_qs, u"Computer"_qs},
          // Quotes, a backslash and a command substitution: offered as typed, never run.
          {u"contexts"_qs, u"add"_qs, u"Dad \"Senior\" \\ $(touch pwned)"_qs}}) {
        const TRun run = runCli(QStringList{u"--file"_qs, dataFile_} + command);
        QVERIFY2(run.Succeeded(), qPrintable(run.Report()));
    }
}

void TstInstall::installsEveryFile_data()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : InstalledFiles())
        QTest::newRow(qPrintable(file)) << file;
}

void TstInstall::installsEveryFile()
{
    QFETCH(QString, file);
    const QFileInfo info(installed(file));
    QVERIFY2(info.isFile(), qPrintable(info.filePath()));
    QVERIFY(info.size() > 0);
    QCOMPARE(info.isExecutable(), file.startsWith(u"bin/"));

    // An icon theme looks a picture up by its folder's size.
    static const QRegularExpression iconFolder(u"/(\\d+)x\\1/apps/"_qs);
    if (const QRegularExpressionMatch size = iconFolder.match(file); size.hasMatch()) {
        const int pixels = size.captured(1).toInt();
        QCOMPARE(QImageReader(info.filePath()).size(), QSize(pixels, pixels));
    }
}

void TstInstall::installsNothingElse()
{
    QStringList found;
    QDirIterator files(prefix(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        found.append(QDir(prefix()).relativeFilePath(files.next()));
    found.sort();
    QStringList expected = InstalledFiles();
    expected.sort();
    QCOMPARE(found, expected);
    // Nothing outside the prefix either.
    QCOMPARE(QDir(root_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"usr"_qs});
}

void TstInstall::desktopEntryIsValid()
{
    const QString entry = installed(u"share/applications/"_qs + id() + u".desktop");
    const TRun validate = Run(u"desktop-file-validate"_qs, {entry});
    QVERIFY2(validate.Succeeded() && validate.out.isEmpty(), qPrintable(validate.Report()));

    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const auto value = [&lines](const QString& key) {
        for (const QString& line : lines) {
            if (line.startsWith(key + u'='))
                return line.mid(key.size() + 1);
        }
        return QString();
    };
    QCOMPARE(value(u"Name"_qs), u"Tavolin"_qs);
    QVERIFY(!value(u"Name[cs]"_qs).isEmpty());
    QVERIFY(!value(u"GenericName[cs]"_qs).isEmpty());
    QVERIFY(!value(u"Comment[cs]"_qs).isEmpty());
    QVERIFY(value(u"Comment[cs]"_qs) != value(u"Comment"_qs));
    QCOMPARE(value(u"Exec"_qs), u"tavolin %f"_qs);
    QCOMPARE(value(u"Icon"_qs), id());
    QVERIFY(value(u"MimeType"_qs).split(u';').contains(QStringLiteral(TAVOLIN_MIME_TYPE)));
    QVERIFY(value(u"Categories"_qs).split(u';').contains(u"Office"_qs));
}

void TstInstall::metainfoIsValid_data()
{
    QTest::addColumn<QString>("screenshotsUrl"); // empty: the installed file
    QTest::addColumn<QString>("firstImage");
    QTest::newRow("as installed") << QString()
                                  << u"https://tavolin.invalid/screenshots/" TAVOLIN_PACKAGE_VERSION
                                     "/mainwindow-en.png"_qs;
    // As a distribution that publishes the screenshots elsewhere writes it.
    QTest::newRow("published elsewhere")
        << u"https://example.org/tavolin/shots/"_qs
        << u"https://example.org/tavolin/shots/mainwindow-en.png"_qs;
}

void TstInstall::metainfoIsValid()
{
    QFETCH(QString, screenshotsUrl);
    QFETCH(QString, firstImage);

    QString metainfo = installed(u"share/metainfo/"_qs + id() + u".metainfo.xml");
    QTemporaryDir written;
    if (!screenshotsUrl.isEmpty()) {
        metainfo = written.filePath(id() + u".metainfo.xml");
        const TRun write =
            Run(QStringLiteral(TAVOLIN_CMAKE),
                {u"-DTEMPLATE=" TAVOLIN_METAINFO_TEMPLATE ""_qs, u"-DOUTPUT="_qs + metainfo,
                 u"-DAPP_ID="_qs + id(), u"-DMIME_TYPE=" TAVOLIN_MIME_TYPE ""_qs,
                 u"-DVERSION=" TAVOLIN_PACKAGE_VERSION ""_qs, u"-DRELEASE_DATE=2026-01-01"_qs,
                 u"-DSCREENSHOTS_URL="_qs + screenshotsUrl,
                 u"-DSCREENSHOTS_DIR=" TAVOLIN_SCREENSHOTS_DIR ""_qs, u"-P"_qs,
                 u"" TAVOLIN_METAINFO_SCRIPT ""_qs});
        QVERIFY2(write.Succeeded(), qPrintable(write.Report()));
    }
    const TRun validate = Run(u"appstreamcli"_qs, {u"validate"_qs, u"--no-net"_qs, metainfo});
    QVERIFY2(validate.Succeeded(), qPrintable(validate.Report()));

    QFile file(metainfo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains(u"<release version=\"" TAVOLIN_PACKAGE_VERSION "\""));
    QVERIFY(text.contains(u"<launchable type=\"desktop-id\">"_qs + id() + u".desktop<"));
    QVERIFY(text.contains(u"<description>"_qs));
    // The window's screenshots in the README, the print dialog's and the settings dialog's,
    // the first one the default.
    QCOMPARE(text.count(u"<image>"), 6);
    QVERIFY2(text.contains(u"<screenshot type=\"default\">\n"_qs) &&
                 text.contains(u"<image>"_qs + firstImage + u"</image>"),
             qPrintable(text));
}

void TstInstall::mimePackageMatchesTheSchema()
{
    const TRun lint =
        Run(u"xmllint"_qs, {u"--noout"_qs, u"--relaxng"_qs, QStringLiteral(TAVOLIN_MIME_SCHEMA),
                            installed(u"share/mime/packages/"_qs + id() + u".xml")});
    QVERIFY2(lint.Succeeded(), qPrintable(lint.Report()));
}

QProcessEnvironment TstInstall::desktopEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_DIRS"_qs, installed(u"share"_qs) + u":/usr/share");
    environment.insert(u"XDG_DATA_HOME"_qs, home_.filePath(u"data"_qs));
    environment.insert(u"XDG_CONFIG_HOME"_qs, home_.filePath(u"config"_qs));
    // The desktop entry's TryExec finds the installed program.
    environment.insert(u"PATH"_qs, installed(u"bin"_qs) + u':' + environment.value(u"PATH"_qs));
    return environment;
}

bool TstInstall::updateDesktopDatabases() const
{
    const TRun mime = Run(u"update-mime-database"_qs, {installed(u"share/mime"_qs)});
    const TRun desktop = Run(u"update-desktop-database"_qs, {installed(u"share/applications"_qs)});
    if (!mime.Succeeded() || !desktop.Succeeded()) {
        qWarning("%s\n%s", qPrintable(mime.Report()), qPrintable(desktop.Report()));
        return false;
    }
    return true;
}

void TstInstall::dataFileOpensByItsType()
{
    QVERIFY(updateDesktopDatabases());
    TRun run =
        Run(u"gio"_qs,
            {u"info"_qs, u"--attributes=standard::content-type,standard::icon"_qs, dataFile_},
            desktopEnvironment());
    QVERIFY2(run.Succeeded(), qPrintable(run.Report()));
    QVERIFY2(run.out.contains(u"standard::content-type: " TAVOLIN_MIME_TYPE "\n"),
             qPrintable(run.Report()));
    QVERIFY2(run.out.contains(id()), qPrintable(run.Report())); // the icon

    run = Run(u"gio"_qs, {u"mime"_qs, QStringLiteral(TAVOLIN_MIME_TYPE)}, desktopEnvironment());
    QVERIFY2(run.Succeeded(), qPrintable(run.Report()));
    const QString defaultApplication = run.out.section(u'\n', 0, 0);
    QVERIFY2(defaultApplication.endsWith(id() + u".desktop"), qPrintable(run.Report()));
}

void TstInstall::dataFileIsKnownByItsContent_data()
{
    QTest::addColumn<QByteArray>("start"); // the data file's text up to its header's first child
    QTest::newRow("as written") << QByteArray();
    QTest::newRow("indented, with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<document>\r\n  <header>\r\n    ");
}

void TstInstall::dataFileIsKnownByItsContent()
{
    QFETCH(QByteArray, start);
    // A data file without its extension, say from a mail, is still one by its content, as the
    // desktop's file manager and xdg-open see it.
    QFile original(dataFile_);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray content = original.readAll();
    if (!start.isEmpty())
        content.replace(0, content.indexOf("<header>") + 8, start);
    QTemporaryDir folder;
    QFile unnamed(folder.filePath(u"tasks from mail"_qs));
    QVERIFY(unnamed.open(QIODevice::WriteOnly));
    QCOMPARE(unnamed.write(content), content.size());
    unnamed.close();

    QVERIFY(updateDesktopDatabases());
    const TRun run =
        Run(u"gio"_qs, {u"info"_qs, u"--attributes=standard::content-type"_qs, unnamed.fileName()},
            desktopEnvironment());
    QVERIFY2(run.Succeeded(), qPrintable(run.Report()));
    QVERIFY2(run.out.contains(u"standard::content-type: " TAVOLIN_MIME_TYPE "\n"),
             qPrintable(run.Report()));
}

void TstInstall::manPageRendersWithoutWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("tavolin(1)") << u"tavolin.1.gz"_qs;
    QTest::newRow("tavolin-cli(1)") << u"tavolin-cli.1.gz"_qs;
}

void TstInstall::manPageRendersWithoutWarnings()
{
    QFETCH(QString, page);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"MANWIDTH"_qs, u"80"_qs);
    const TRun man =
        Run(u"man"_qs, {u"--warnings"_qs, u"-l"_qs, installed(u"share/man/man1/"_qs + page)},
            environment);
    QVERIFY2(man.Succeeded() && man.err.isEmpty(), qPrintable(man.Report()));
    QVERIFY2(man.out.contains(u"NAME"_qs) && man.out.contains(u"SEE ALSO"_qs),
             qPrintable(man.Report()));
    QVERIFY2(man.out.contains(u"Tavolin " TAVOLIN_PACKAGE_VERSION), qPrintable(man.Report()));
}

void TstInstall::companionManPageNamesEveryCommandAndOption()
{
    const TRun help = runCli({u"--help"_qs});
    QVERIFY2(help.Succeeded(), qPrintable(help.Report()));
    const THelp parsed = THelp::Parse(help.out);
    QVERIFY(parsed.Commands().contains(u"todo"_qs));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"MANWIDTH"_qs, u"200"_qs); // no line breaks inside a synopsis
    const TRun man =
        Run(u"man"_qs, {u"-l"_qs, installed(u"share/man/man1/tavolin-cli.1.gz"_qs)}, environment);
    QVERIFY2(man.Succeeded(), qPrintable(man.Report()));
    // Each command heads its own entry, with its options on the same line.
    const QStringList lines = man.out.split(u'\n');
    for (const TSynopsis& synopsis : parsed.synopses) {
        const auto entry = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& line) {
            return line.startsWith(u"       "_qs + synopsis.command) &&
                   (line.size() == 7 + synopsis.command.size() ||
                    line.at(7 + synopsis.command.size()) == u' ');
        });
        QVERIFY2(entry != lines.cend(), qPrintable(synopsis.command));
        for (const QString& option : synopsis.options)
            QVERIFY2(entry->contains(option), qPrintable(synopsis.command + u' ' + option));
    }
    // Each global option heads an entry of OPTIONS.
    for (const QString& option :
         parsed.globalOptions + QStringList{u"--help"_qs, u"--version"_qs}) {
        const QRegularExpression entryHead(u"^       "_qs + QRegularExpression::escape(option) +
                                           u"([ ,]|$)"_qs);
        QVERIFY2(!lines.filter(entryHead).isEmpty(), qPrintable(option));
    }
}

bool TstInstall::writeLastDataFile(const QString& iniPath, const QString& dataFile)
{
    QFile ini(iniPath);
    return QDir().mkpath(QFileInfo(iniPath).absolutePath()) && ini.open(QIODevice::WriteOnly) &&
           ini.write((u"[Data]\nFileName="_qs + dataFile + u'\n').toUtf8()) > 0;
}

TRun TstInstall::runCli(const QStringList& arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"TAVOLIN_CONFIG"_qs);
    environment.insert(u"HOME"_qs, home_.path());
    environment.insert(u"XDG_CONFIG_HOME"_qs, home_.filePath(u"config"_qs));
    return Run(installedCli(), arguments, environment);
}

void TstInstall::installedCompanionRuns()
{
    const TRun version = runCli({u"--version"_qs});
    QVERIFY2(version.Succeeded(), qPrintable(version.Report()));
    QCOMPARE(version.out, u"Tavolin " TAVOLIN_PACKAGE_VERSION "\n"_qs);
}

void TstInstall::installedCompanionKeepsItsSettingsInTheUsersFolder()
{
    // The last data file comes from the user's folder; an ini beside the installed program
    // (which root could have written) is not read.
    QVERIFY(writeLastDataFile(home_.filePath(u"config/tavolin/tavolin.ini"_qs), dataFile_));
    QVERIFY(
        writeLastDataFile(installed(u"bin/tavolin.ini"_qs), home_.filePath(u"elsewhere.kav"_qs)));

    const TRun contexts = runCli({u"contexts"_qs});
    QFile::remove(installed(u"bin/tavolin.ini"_qs));
    QVERIFY2(contexts.Succeeded(), qPrintable(contexts.Report()));
    QVERIFY2(contexts.out.contains(u"Office PC"_qs), qPrintable(contexts.Report()));
}

QStringList TstInstall::complete(const QString& line) const
{
    // The line up to the cursor, and what stands after it.
    const QString before = line.section(u"{cursor}"_qs, 0, 0);
    const QString after = line.section(u"{cursor}"_qs, 1);
    // compopt only works inside a real completion; here it is ignored.
    const QString script = uR"(
source /usr/share/bash-completion/bash_completion || exit 3
source "$1" || exit 3
compopt() { :; }
COMP_LINE=$2$3
COMP_POINT=${#2}
read -ra COMP_WORDS <<<"$2"
[[ $2 == *' ' ]] && COMP_WORDS+=('')
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
read -ra rest <<<"$3"
COMP_WORDS+=("${rest[@]}")
_tavolin_cli
printf '%s\n' "${COMPREPLY[@]}"
)"_qs;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"TAVOLIN_CONFIG"_qs);
    environment.insert(u"HOME"_qs, home_.path());
    environment.insert(u"XDG_CONFIG_HOME"_qs, home_.filePath(u"config"_qs));
    const TRun run = Run(u"bash"_qs,
                         {u"-c"_qs, script, u"bash"_qs,
                          installed(u"share/bash-completion/completions/tavolin-cli"_qs),
                          installedCli() + u' ' + before, after},
                         environment);
    if (!run.Succeeded())
        return {u"failed: "_qs + run.Report()};
    QStringList offered = run.out.split(u'\n');
    offered.removeAll(QString());
    return offered;
}

void TstInstall::completion_data()
{
    // After the program, up to the cursor unless {cursor} says where it is; {file} is the
    // data file.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("a global option") << u"--fi"_qs << QStringList{u"--file"_qs};
    QTest::newRow("a language") << u"--lang "_qs << QStringList{u"en"_qs, u"cs"_qs};
    QTest::newRow("a command after global options")
        << u"--json --file {file} st"_qs << QStringList{u"stats"_qs};
    QTest::newRow("options of todo")
        << u"--file {file} todo --inc"_qs << QStringList{u"--included"_qs};
    QTest::newRow("item types") << u"add --type "_qs
                                << QStringList{u"Area"_qs, u"Goal"_qs, u"Project"_qs, u"Task"_qs,
                                               u"Idea"_qs};
    QTest::newRow("context types") << u"contexts add Garage --type P"_qs
                                   << QStringList{u"Place"_qs, u"Person"_qs, u"Phone"_qs};
    QTest::newRow("lists to print")
        << u"--file {file} print "_qs
        << QStringList{u"outline"_qs, u"todo"_qs, u"projects"_qs, u"goals"_qs, u"done"_qs};
    QTest::newRow("no second list to print") << u"print todo "_qs << QStringList{};
    QTest::newRow("fields of set")
        << u"set {00000000-0000-0000-0000-000000000001} imp"_qs << QStringList{u"importance="_qs};
    QTest::newRow("context names, escaped")
        << u"--file {file} todo --context Off"_qs << QStringList{u"Office"_qs, u"Office\\ PC"_qs};
    QTest::newRow("context names inside an opening quote")
        << u"--file {file} todo --context 'Off"_qs << QStringList{u"Office"_qs, u"Office PC"_qs};
    QTest::newRow("context names with the file named later")
        << u"why {00000000-0000-0000-0000-000000000001} --context H{cursor} --file {file}"_qs
        << QStringList{u"Home"_qs};
    QTest::newRow("a context name full of shell characters")
        << u"todo --file {file} --context Dad"_qs
        << QStringList{u"Dad\\ \\\"Senior\\\"\\ \\\\\\ \\$\\(touch\\ pwned\\)"_qs};
    QTest::newRow("both contexts of include")
        << u"--file {file} contexts include Home "_qs
        << QStringList{u"Anywhere"_qs, u"Dad\\ \\\"Senior\\\"\\ \\\\\\ \\$\\(touch\\ pwned\\)"_qs,
                       u"Home"_qs, u"Office"_qs, u"Office\\ PC"_qs}; // as the companion lists them
    QTest::newRow("no third context for include")
        << u"--file {file} contexts include Home Office "_qs << QStringList{};
    QTest::newRow("the last data file without --file")
        << u"contexts delete O"_qs << QStringList{u"Office"_qs, u"Office\\ PC"_qs};
    QTest::newRow("a data file that is not there")
        << u"--file /nonexistent.kav todo --context "_qs << QStringList{};
}

void TstInstall::completion()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    QVERIFY(QFile::exists(u"/usr/share/bash-completion/bash_completion"_qs));
    // Without --file the companion takes the data file from the user's settings.
    QVERIFY(writeLastDataFile(home_.filePath(u"config/tavolin/tavolin.ini"_qs), dataFile_));

    QCOMPARE(complete(QString(line).replace(u"{file}"_qs, dataFile_)), offered);
    QVERIFY(!QFile::exists(home_.filePath(u"pwned"_qs)));
    QVERIFY(!QFile::exists(QDir::current().filePath(u"pwned"_qs)));
}

void TstInstall::completionOffersEveryCommand()
{
    const TRun help = runCli({u"--help"_qs});
    QVERIFY2(help.Succeeded(), qPrintable(help.Report()));
    const THelp parsed = THelp::Parse(help.out);
    const auto sorted = [](QStringList words) {
        words.sort();
        return words;
    };

    QCOMPARE(sorted(complete(QString())), sorted(parsed.Commands()));
    QCOMPARE(sorted(complete(u"contexts "_qs)), sorted(parsed.Subcommands(u"contexts"_qs)));
    const QStringList beforeCommand = complete(u"--"_qs);
    for (const QString& option : parsed.globalOptions)
        QVERIFY2(beforeCommand.contains(option), qPrintable(option));
    for (const TSynopsis& synopsis : parsed.synopses) {
        const QStringList offered = complete(synopsis.command + u" --");
        for (const QString& option : synopsis.options + parsed.globalOptions)
            QVERIFY2(offered.contains(option), qPrintable(synopsis.command + u' ' + option));
    }
}

QTEST_GUILESS_MAIN(TstInstall)
#include "tst_install.moc"
