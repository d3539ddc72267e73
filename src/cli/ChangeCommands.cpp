/*
 * Carries out the companion's commands that change the data file, each a function of the command's
 * TCliContext, listed with its synopsis and file mode in the table that ChangingCommands hands to
 * Cli.cpp. A command reads all of its arguments and calls Finish, resolves ids and contexts
 * through the session (an unknown one ends the run with status 4), then changes the data. Most
 * then save last. Prepare fills the views first for operations that go through the views'
 * commands. Refusals from the model and questions that could not be asked end the run as usage
 * mistakes (status 1) before anything is saved.
 */
#include "cli/CliOutput.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "datafile/DataFile.h"
#include "datafile/DataFileWriter.h"
#include "datafile/TaskElements.h"
#include "model/Completion.h"
#include "model/ContextCommands.h"
#include "model/Contexts.h"
#include "model/Tasks.h"
#include "platform/Error.h"
#include "views/Done.h"
#include "views/ItemCommands.h"
#include "views/KavView.h"
#include "views/Outline.h"
#include "views/ToDo.h"

#include <QFileInfo>

namespace {

// Run prints the message, adds the hint about --help and exits with status 1.
[[noreturn]] void Usage(const QString& message)
{
    throw TCliFailure{TCliFailure::Usage, message};
}

// A change to contexts that the model refuses is a mistake in the command line.
template <typename Change> void ContextChange(Change&& change)
{
    // Only TError becomes a usage failure; any other exception passes on to Run, which also exits
    // with status 1 but prints no hint.
    try {
        change();
    } catch (const TError& refused) {
        Usage(refused.Message());
    }
}

// A question that could not be asked: no terminal and no --yes.
void RequireAnswer(TCliSession& session, const QString& command)
{
    // Called after the command that asked, so a question nobody could answer, which that command
    // took as No, ends the run instead of quietly changing nothing.
    if (session.prompts().QuestionRefused())
        Usage(command + u" asks for confirmation: run it on a terminal or add --yes");
}

// A text that loses characters on the way into the file is still saved, but not silently.
void WarnCharactersLeftOut(TCliSession& session, QStringView element)
{
    session.prompts().ShowMessage(u"Warning: " + element +
                                  u": characters that the data file cannot hold are left out");
}

// For texts set directly, such as names; Set learns the same from SetTaskElementStrictly's result
// instead.
void WarnIfNotHeld(TCliSession& session, QStringView element, const QString& text)
{
    if (!TDataFileWriter::Holds(text))
        WarnCharactersLeftOut(session, element);
}

// With --json the id comes as {"id": ...}, otherwise alone on its line, so a script can take it as
// the new item's id.
void PrintId(TCliContext& context, const QString& id)
{
    if (context.output.Json())
        context.output.PrintJson({{u"id"_qs, id}});
    else
        context.output.PrintLine(id);
}

// The views hold what the windows would show, so that every operation finds its rows.
void Prepare(TCliContext& context)
{
    // Default arguments: all contexts, and the configured choice for included contexts.
    context.session.RefreshViews();
}

// Runs without a loaded file (TFile::Creates, so Run skips Open): the blank data takes the named
// path as its own.
void New(TCliContext& context)
{
    context.arguments.Finish();
    TCliSession& session = context.session;
    const QString path = session.DataFilePath();
    TDataFile& dataFile = *session.core().DataFile();
    dataFile.NewBlank();
    const QFileInfo target(path);
    // absolutePath has no trailing separator, so one is added: "/data/tasks.kav" gives the folder
    // "/data/" and the name "tasks.kav".
    dataFile.SetFolder(target.absolutePath() + u'/');
    dataFile.SetFileName(target.fileName());
    // From the look at what is there to the new file in its place, no other writer comes in.
    session.HoldWriterLock();
    if (QFileInfo::exists(path)) {
        const bool replace =
            session.core().Confirm(u"Replace the existing file " + path + u" with a new one?");
        // Checked after Confirm, so without a terminal or --yes an existing file is never replaced
        // silently nor the command skipped silently.
        RequireAnswer(session, u"new"_qs);
        // A No leaves the file as it was and ends with status 0.
        if (!replace)
            return;
        // The file replaced stays among its backups; without that copy nothing replaces it.
        if (!dataFile.BackUpFileToReplace())
            throw TCliFailure{TCliFailure::SaveFailed, QString()}; // the error is shown already
    }
    // The blank data is written even when no file was there before.
    session.Save();
}

void Add(TCliContext& context)
{
    TCliSession& session = context.session;
    const QString name = context.arguments.Value(u"--name"_qs);
    const QString parentId = context.arguments.Value(u"--parent"_qs);
    const QString typeName = context.arguments.Value(u"--type"_qs);
    const QString contextName = context.arguments.Value(u"--context"_qs);
    context.arguments.Finish();
    // Parent, type and context are all checked before Prepare and NewSubitem, so a wrong argument
    // ends the run with no item added.
    TTask* parent = parentId.isEmpty() ? nullptr : &session.Item(parentId);
    const std::optional<TTaskType> type =
        typeName.isEmpty() ? std::nullopt : TaskTypeFromName(typeName);
    // An empty --type is no type, keeping NewSubitem's own; only a given but unknown name is
    // refused.
    if (!typeName.isEmpty() && !type)
        Usage(u"--type takes Area, Goal, Project, Task or Idea"_qs);
    const TKavContext* itemContext =
        contextName.isEmpty() ? nullptr : &session.Context(contextName);
    Prepare(context);

    TTask& item = *ItemCommands::NewSubitem(parent);
    if (type)
        item.SetTaskType(*type);
    if (!name.isEmpty()) {
        item.SetName(name);
        WarnIfNotHeld(session, u"name", name);
    }
    if (itemContext)
        item.SetContextId(itemContext->Id());
    // After every element is set, so the rows show the final name, type and context.
    item.UpdateRows();
    session.Save();
    // Printed only after Save returned, so the printed id is in the file.
    PrintId(context, item.IdText());
}

void Set(TCliContext& context)
{
    TCliSession& session = context.session;
    TTask& item = session.Item(context.arguments.Positional(u"item id"_qs));
    const QStringList assignments = context.arguments.RemainingPositionals();
    context.arguments.Finish();
    // With no ELEMENT=TEXT there is nothing to change, so nothing is saved.
    if (assignments.isEmpty())
        Usage(u"Missing ELEMENT=TEXT"_qs);
    // No rows, not even the outline's: values are set on the item and saved from the items, and
    // refreshing every view first took a sixth of the command at a hundred thousand items.
    QStringList shortened;
    for (const QString& assignment : assignments) {
        // Split at the first '=': "name=a=b" sets name to "a=b". A missing '=' (-1) and an empty
        // element ("=x", 0) are both refused.
        const qsizetype equals = assignment.indexOf(u'=');
        if (equals <= 0)
            Usage(u"Not ELEMENT=TEXT: " + assignment);
        const QString element = assignment.left(equals);
        if (!IsSettableTaskElement(element))
            Usage(u"Not a field that can be set: " + element);
        // Nothing is saved unless every text is a value of its element.
        try {
            // Returns false when the text had to be shortened. Those elements are warned about
            // only after every assignment was accepted. A refused later assignment ends the run
            // before Save, so earlier ones, already set on the item, are never written.
            if (!SetTaskElementStrictly(item, element, QStringView(assignment).mid(equals + 1)))
                shortened.append(element);
        } catch (const TError& error) {
            Usage(error.Message());
        }
    }
    for (const QString& element : std::as_const(shortened))
        WarnCharactersLeftOut(session, element);
    // The core's clock, so --now also fixes the modification time.
    item.SetLastModified(session.core().Clock().Now());
    item.UpdateRows();
    session.Save();
}

// The done link of the lists (accomplish) and of the done list (undone).
void FollowDoneLink(TCliContext& context, TKavView::TLinkAction action)
{
    TCliSession& session = context.session;
    TTask& item = session.Item(context.arguments.Positional(u"item id"_qs));
    context.arguments.Finish();
    // The link is followed on the views' rows, as a click would follow it, so they are filled
    // first.
    Prepare(context);
    TKavView::FollowDoneLink(item, action);
    session.Save();
}

void Accomplish(TCliContext& context)
{
    FollowDoneLink(context, Completion::Accomplish);
}

void Undone(TCliContext& context)
{
    FollowDoneLink(context, TDoneView::Undo);
}

void Move(TCliContext& context)
{
    TCliSession& session = context.session;
    TTask& item = session.Item(context.arguments.Positional(u"item id"_qs));
    const QString targetId = context.arguments.Value(u"--under"_qs);
    const bool up = context.arguments.Flag(u"--up"_qs);
    const bool down = context.arguments.Flag(u"--down"_qs);
    context.arguments.Finish();
    // Counts the options given: none gives 0 and two or three give more, so only exactly one
    // passes.
    if (int(!targetId.isEmpty()) + int(up) + int(down) != 1)
        Usage(u"move takes one of --under ID, --up, --down"_qs);
    TTask* target = targetId.isEmpty() ? nullptr : &session.Item(targetId);
    Prepare(context);
    TCore& core = session.core();
    if (target) {
        // Checked here as a usage mistake; the outline's drop would otherwise be asked to move an
        // item into its own subtree.
        if (!TOutline::CanDrop(item.OutlineNode(), target->OutlineNode()))
            Usage(u"An item cannot move under itself or under an item below it"_qs);
        core.Outline()->treeOutlineDragDrop(item.OutlineNode(), target->OutlineNode());
    } else if (!(up ? ItemCommands::MoveUp(item) : ItemCommands::MoveDown(item))) {
        return; // already first or last: nothing changed, nothing to save
    }
    session.Save();
}

void Delete(TCliContext& context)
{
    TCliSession& session = context.session;
    TTask& item = session.Item(context.arguments.Positional(u"item id"_qs));
    context.arguments.Finish();
    Prepare(context);
    // Delete may ask for confirmation through the core's prompts; its answer is only judged
    // afterwards by RequireAnswer.
    const bool deleted = ItemCommands::Delete(item);
    RequireAnswer(session, u"delete"_qs);
    // A No deletes nothing and ends with status 0 without a save.
    if (deleted)
        session.Save();
}

void Clean(TCliContext& context)
{
    TCliSession& session = context.session;
    context.arguments.Finish();
    Prepare(context);
    // Returns with status 0, no question asked and nothing saved.
    if (session.core().Tasks()->CountDone() == 0)
        return; // the windows offer Clean only when something is done
    const bool cleaned = ItemCommands::Clean();
    RequireAnswer(session, u"clean"_qs);
    if (cleaned)
        session.Save();
}

std::optional<TContextType> ContextTypeFromName(const QString& name)
{
    // Exact, case-sensitive match against each type's name; no match gives nullopt and a usage
    // failure.
    for (TContextType type :
         {TContextType::Place, TContextType::Person, TContextType::Computer, TContextType::Phone}) {
        if (ContextTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

void ContextsAdd(TCliContext& context)
{
    TCliSession& session = context.session;
    const QString name = context.arguments.Positional(u"context name"_qs);
    const QString typeName = context.arguments.Value(u"--type"_qs);
    context.arguments.Finish();
    const std::optional<TContextType> type =
        typeName.isEmpty() ? TContextType::Place : ContextTypeFromName(typeName);
    if (!type)
        Usage(u"--type takes Place, Person, Computer or Phone"_qs);
    TKavContext& added = ContextCommands::Add();
    ContextCommands::Rename(added, name);
    ContextCommands::SetType(added, *type);
    WarnIfNotHeld(session, u"name", name);
    session.Save();
    PrintId(context, added.IdText());
}

void ContextsDelete(TCliContext& context)
{
    TCliSession& session = context.session;
    TKavContext& doomed = session.Context(context.arguments.Positional(u"context"_qs));
    const QString replacementName = context.arguments.Value(u"--replace-with"_qs);
    context.arguments.Finish();
    // Without --replace-with, items of the deleted context move to the first context in the list.
    TKavContext& replacement = replacementName.isEmpty() ? *session.core().Contexts()->Get(0)
                                                         : session.Context(replacementName);
    // The model's refusal becomes a usage failure, so nothing is saved.
    ContextChange([&] { ContextCommands::Delete(doomed, replacement); });
    session.Save();
}

void SetIncluded(TCliContext& context, bool included)
{
    TCliSession& session = context.session;
    // Positionals in order: first the context that includes, then the one included or excluded.
    TKavContext& including = session.Context(context.arguments.Positional(u"including context"_qs));
    TKavContext& other = session.Context(context.arguments.Positional(u"included context"_qs));
    context.arguments.Finish();
    ContextChange([&] { ContextCommands::SetIncluded(including, other, included); });
    session.Save();
}

void ContextsInclude(TCliContext& context)
{
    SetIncluded(context, true);
}

void ContextsExclude(TCliContext& context)
{
    SetIncluded(context, false);
}

// Each entry: command name as typed (two words for contexts subcommands), synopsis for the usage
// text, file mode (Creates skips Open, Changes opens with the writer's lock), run function and,
// for set only, an empty set of views, so Run has no rows built for it.
constexpr TCliCommand changingCommands[] = {
    {u"new", u"new", TCliCommand::TFile::Creates, New},
    {u"add", u"add [--name NAME] [--parent ID] [--type TYPE] [--context NAME|ID]",
     TCliCommand::TFile::Changes, Add},
    {u"set", u"set ID ELEMENT=TEXT ...", TCliCommand::TFile::Changes, Set, TItemRows::TViews()},
    {u"accomplish", u"accomplish ID", TCliCommand::TFile::Changes, Accomplish},
    {u"undone", u"undone ID", TCliCommand::TFile::Changes, Undone},
    {u"move", u"move ID (--under ID | --up | --down)", TCliCommand::TFile::Changes, Move},
    {u"delete", u"delete ID", TCliCommand::TFile::Changes, Delete},
    {u"clean", u"clean", TCliCommand::TFile::Changes, Clean},
    {u"contexts add", u"contexts add NAME [--type TYPE]", TCliCommand::TFile::Changes, ContextsAdd},
    {u"contexts delete", u"contexts delete NAME|ID [--replace-with NAME|ID]",
     TCliCommand::TFile::Changes, ContextsDelete},
    {u"contexts include", u"contexts include A B", TCliCommand::TFile::Changes, ContextsInclude},
    {u"contexts exclude", u"contexts exclude A B", TCliCommand::TFile::Changes, ContextsExclude},
};

} // namespace

std::span<const TCliCommand> ChangingCommands()
{
    // The table is static, so the span stays valid for the whole process.
    return changingCommands;
}
