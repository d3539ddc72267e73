/*
 * Runs the command-line companion: parses options, answers --version and --help, finds the command
 * by name in the reading and changing tables, sets up a session, opens the data file as the
 * command's file mode asks and runs the command. Every TCliFailure carries its exit status and
 * message; Run prints the message to stderr and returns the status. Paints parses the same command
 * line on its own, before Run, to tell whether the drawing command was asked.
 */
#include "cli/Cli.h"

#include "cli/CliOutput.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "app/AppCore.h"
#include "platform/Error.h"

#include <QTextStream>

namespace {

// The words after "contexts" that make it a command of its own.
const QStringList contextSubcommands = {u"add"_qs, u"delete"_qs, u"include"_qs, u"exclude"_qs};

// "contexts" alone lists the contexts; with a subcommand it changes them.
QString CommandName(TCliOptions& options)
{
    // "contexts add Home" becomes the command "contexts add" with the arguments ["Home"];
    // takeFirst removes the subcommand so it is not read again as an argument. "contexts Home"
    // stays "contexts".
    if (options.command == u"contexts" && !options.arguments.isEmpty() &&
        contextSubcommands.contains(options.arguments.first()))
        return options.command + u' ' + options.arguments.takeFirst();
    return options.command;
}

} // namespace

QString TCli::Usage()
{
    // Synopses come from both tables, so a command added to a table shows up here by itself.
    QString text = u"Usage: tavolin-cli [--file FILE] [--config FILE] [--lang en|cs] [--now DATE] "
                   "[--wait SECONDS] [--json] [--yes] COMMAND [ARGS]\n\nCommands that only "
                   "read:\n"_qs;
    for (const TCliCommand& command : ReadingCommands())
        text += u"  " + command.synopsis.toString() + u'\n';
    text += u"\nCommands that change the data file:\n"_qs;
    for (const TCliCommand& command : ChangingCommands())
        text += u"  " + command.synopsis.toString() + u'\n';
    text += u"\n--file names the data file (otherwise the one Tavolin opened last); --now takes "
            "YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS];\nset takes each value as the data file holds "
            "it, dates also as --now takes them;\n--wait is how long a change waits while "
            "another program writes the file (10 s; 0 for not at all);\n--yes answers every "
            "question with Yes, as needed off a terminal. Exit status: 0 done, 1 usage,\n2 load "
            "failed, 3 save failed or another program kept writing the file (nothing written),\n"
            "4 unknown item or context, or nothing found.\n"_qs;
    return text;
}

bool TCli::Paints(const QStringList& commandLine)
{
    try {
        TCliOptions options = TCliOptions::Parse(commandLine);
        return CommandName(options) == u"print";
    } catch (const TCliFailure&) {
        // The failure is left for Run, which parses the line again and reports it.
        return false; // Run says what is wrong
    }
}

int TCli::Run(const QStringList& commandLine)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        TCliOptions options = TCliOptions::Parse(commandLine);
        // Answered before anything else, even when a command is given; no session and no file are
        // touched.
        if (options.version) {
            out << TCore::GetAppName() << u' ' << TCore::GetVersion() << Qt::endl;
            return 0;
        }
        if (options.help || options.command.isEmpty()) {
            (options.help ? out : err) << Usage();
            return options.help ? 0 : TCliFailure::Usage;
        }
        const QString name = CommandName(options);
        const TCliCommand* command = FindCommand(name);
        if (!command)
            throw TCliFailure{TCliFailure::Usage, u"Unknown command " + name};

        TCliSession session(options, ending_ == TEnding::EndsProcess);
        // Set before the file is opened and the command runs, so only the views this command names
        // get rows.
        session.core().ItemRows()->BuildOnly(command->views);
        // Creates opens nothing (new writes a blank file); Changes opens with the writer's lock;
        // the rest open for reading only.
        if (command->file != TCliCommand::TFile::Creates)
            session.Open(command->file == TCliCommand::TFile::Changes);
        // Colour only for text output, and only when ColourWanted finds a terminal and no
        // NO_COLOR.
        TCliOutput output(options.json, !options.json && TCliOutput::ColourWanted());
        TCliContext context{session, output, TCommandArguments(options.arguments)};
        command->run(context);
        return 0;
    } catch (const TCliFailure& failure) {
        // Empty when the error was already shown through the prompts.
        if (!failure.message.isEmpty())
            err << failure.message << Qt::endl;
        if (failure.status == TCliFailure::Usage)
            err << u"Run tavolin-cli --help for the commands."_qs << Qt::endl;
        return failure.status;
    } catch (const std::exception& error) {
        err << ErrorMessage(error) << Qt::endl;
        // Any other exception counts as a usage failure (status 1), though without the hint about
        // --help.
        return TCliFailure::Usage;
    }
}
