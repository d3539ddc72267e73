/*
 * Helpers for the packaging tests: running an external program with a time limit and capturing its
 * output, checking whether a program is on the path, listing the files an install is expected to
 * place under its prefix, and reading the command-line help. THelp::Parse turns the help text into
 * global options and one synopsis per command line. Commands and Subcommands then answer queries
 * from those synopses.
 */
#include "PackagingFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Packaging {

QString TRun::Report() const
{
    // One text for failure messages, holding the exit code and both output streams.
    return u"exit " + QString::number(exitCode) + u"\nstdout:\n" + out + u"\nstderr:\n" + err;
}

TRun Run(const QString& program, const QStringList& arguments,
         const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    TRun run;
    // Waits at most 120 seconds; a hung program is killed and waited for, and only the error text
    // is filled in.
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
        run.err = u"did not finish: "_qs + process.errorString();
        return run;
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // After a crash the exit code means nothing, so it is taken only on a normal exit and
    // otherwise keeps the TRun default.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

bool HasProgram(const QString& program)
{
    // Searches the directories on PATH; an empty result means the program was not found.
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QList<int> IconSizes()
{
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QStringList InstalledFiles()
{
    // The application id is fixed at build time and names the desktop, metainfo, mime and icon
    // files.
    const QString id = QStringLiteral(TAVOLIN_APP_ID);
    QStringList files = {
        u"bin/tavolin"_qs,
        u"bin/tavolin-cli"_qs,
        u"share/applications/"_qs + id + u".desktop",
        u"share/metainfo/"_qs + id + u".metainfo.xml",
        u"share/mime/packages/"_qs + id + u".xml",
        u"share/icons/hicolor/scalable/apps/"_qs + id + u".svg",
        u"share/man/man1/tavolin.1.gz"_qs,
        u"share/man/man1/tavolin-cli.1.gz"_qs,
        u"share/bash-completion/completions/tavolin-cli"_qs,
        u"share/doc/tavolin/copyright"_qs,
        u"share/doc/tavolin/changelog.gz"_qs,
        u"share/tavolin/help/help.css"_qs,
        u"share/tavolin/help/manual.en.html"_qs,
        u"share/tavolin/help/manual.cs.html"_qs,
        u"share/tavolin/help/support.en.html"_qs,
        u"share/tavolin/help/support.cs.html"_qs,
    };
    // One PNG per icon size, each in a folder named like 48x48.
    for (int size : IconSizes()) {
        const QString folder = QString::number(size) + u'x' + QString::number(size);
        files.append(u"share/icons/hicolor/"_qs + folder + u"/apps/" + id + u".png");
    }
    return files;
}

namespace {

QStringList OptionsIn(const QString& text)
{
    // An option is one or two dashes, a lower-case letter, then letters and dashes; the lookbehind
    // skips dashes inside words, such as a hyphenated name. Repeats are kept once, in first-seen
    // order.
    static const QRegularExpression option(u"(?<![\\w-])--?[a-z][a-z-]*"_qs);
    QStringList options;
    for (const QRegularExpressionMatch& match : option.globalMatch(text)) {
        if (!options.contains(match.captured()))
            options.append(match.captured());
    }
    return options;
}

} // namespace

THelp THelp::Parse(const QString& helpText)
{
    THelp help;
    const QStringList lines = helpText.split(u'\n');
    // Only the options on the first line count as global.
    help.globalOptions = OptionsIn(lines.value(0));
    // The commands stand indented by two spaces under their headings; only contexts has
    // subcommands.
    static const QRegularExpression synopsis(u"^  ([a-z]+)(?: ([a-z]+)\\b)?"_qs);
    // A synopsis line has exactly two leading spaces and then a lower-case word; deeper
    // indentation fails because the third character must be a letter.
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = synopsis.match(line);
        if (!match.hasMatch())
            continue;
        QString command = match.captured(1);
        // A second word is kept only after contexts, so a contexts line keeps its subcommand while
        // other commands keep only their first word.
        if (command == u"contexts" && match.hasCaptured(2))
            command += u' ' + match.captured(2);
        // Every matching line is kept, so a command with several synopsis lines appears more than
        // once.
        help.synopses.append({command, OptionsIn(line)});
    }
    return help;
}

QStringList THelp::Commands() const
{
    QStringList commands;
    for (const TSynopsis& entry : synopses) {
        // Only the first word, deduplicated, so contexts appears once however many subcommands it
        // has.
        const QString first = entry.command.section(u' ', 0, 0);
        if (!commands.contains(first))
            commands.append(first);
    }
    return commands;
}

QStringList THelp::Subcommands(const QString& command) const
{
    QStringList subcommands;
    for (const TSynopsis& entry : synopses) {
        // The trailing space stops a command from matching a longer one that only starts with the
        // same letters; for contexts add the result is add.
        if (entry.command.startsWith(command + u' '))
            subcommands.append(entry.command.section(u' ', 1));
    }
    return subcommands;
}

} // namespace Packaging
