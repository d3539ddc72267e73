/*
 * Runs the read-only commands and keeps the table that names them. Each command takes its options
 * and positional arguments, calls Finish on them, brings the session's core up to date
 * (RefreshViews for the list pages, RefreshStats for stats) and prints one result. The result is a
 * single JSON object when output.Json() is set, and readable lines or a table otherwise.
 * FindCommand searches this file's table first and the changing commands after it. PrintItem and
 * TakeToDoChoice are also used by the commands in other files.
 */
#include "cli/CliOutput.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "datafile/TaskElements.h"
#include "model/Contexts.h"
#include "model/Find.h"
#include "model/Priority.h"
#include "model/Scheduling.h"
#include "model/SubContexts.h"
#include "model/Tasks.h"
#include "views/Done.h"
#include "views/Goals.h"
#include "views/Outline.h"
#include "views/Projects.h"
#include "views/Statistics.h"
#include "views/ToDo.h"

#include <QHash>
#include <QJsonArray>
#include <utility>
#include <vector>

namespace {

// A list page: for people its visible columns (the first one, the sort key, is hidden), for
// programs every cell as the page holds it.
void PrintList(TCliContext& context, const QString& view, const TRowList& list)
{
    // In JSON every column is written, column 0 included, together with the item's id. The
    // readable table below starts at column 1, so a program gets cells that a person never sees.
    TCliOutput& output = context.output;
    if (output.Json()) {
        QJsonArray rows;
        for (int position = 0; position < list.RowCount(); ++position) {
            const TListRow* row = list.RowAt(position);
            QJsonArray cells;
            for (int column = 0; column < list.ColumnCount(); ++column)
                cells.append(row->Cell(column));
            rows.append(QJsonObject{{u"id"_qs, row->Item()->IdText()}, {u"cells"_qs, cells}});
        }
        output.PrintJson({{u"view"_qs, view}, {u"rows"_qs, rows}});
        return;
    }
    QList<QStringList> table;
    table.reserve(list.RowCount());
    // A column often holds the same markup row after row (the done links): each column's last
    // markup is read once.
    std::vector<std::pair<QString, QString>> lastInColumn(std::size_t(list.ColumnCount()));
    // Rows are kept in the page's own order. Only the readable text of each cell goes into the
    // table.
    for (int position = 0; position < list.RowCount(); ++position) {
        const TListRow* row = list.RowAt(position);
        QStringList cells;
        cells.reserve(list.ColumnCount() - 1);
        // Column 0 is skipped, so a page with ColumnCount() == 1 gives an empty row.
        for (int column = 1; column < list.ColumnCount(); ++column) {
            auto& [markup, readable] = lastInColumn[std::size_t(column)];
            const QString cell = row->Cell(column);
            // On the first row every column is converted, so a reused value always comes from a
            // real cell and never from the empty starting pair. For example, if rows 0 to 4 hold
            // the same link in column 2, Readable runs once, at row 0, and rows 1 to 4 reuse its
            // text.
            if (cell != markup || position == 0) {
                markup = cell;
                readable = output.Readable(cell);
            }
            cells.append(readable);
        }
        // Trailing empty cells are dropped, so rows can differ in length. For example, {"a", "",
        // ""} becomes {"a"}, and a row with only empty cells becomes an empty row.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        table.append(cells);
    }
    output.PrintTable(table);
}

// Turns the node's check state into the word used in JSON output. A value outside the three cases
// gives an empty string.
QString CheckName(TCheckState check)
{
    switch (check) {
    case TCheckState::None:
        return u"none"_qs;
    case TCheckState::Clear:
        return u"clear"_qs;
    case TCheckState::Ticked:
        return u"ticked"_qs;
    }
    return {};
}

void Outline(TCliContext& context)
{
    context.arguments.Finish();
    context.session.RefreshViews();
    const TOutlineTree& tree = context.session.core().Outline()->Tree();
    TCliOutput& output = context.output;
    // The pre-order walk reaches each parent before its children, so depths.value(parent) is
    // already stored when the child needs it. For example, a top node gets depth 0, its child 1
    // and the grandchild 2, which is drawn with four spaces of indent.
    QHash<const TOutlineNode*, int> depths; // the walk goes parents first
    QJsonArray rows;
    for (const TOutlineNode* node = tree.First(); node; node = node->NextInPreOrder()) {
        const int depth = node->Parent() ? depths.value(node->Parent()) + 1 : 0;
        depths.insert(node, depth);
        if (output.Json()) {
            rows.append(QJsonObject{{u"id"_qs, node->Item()->IdText()},
                                    {u"depth"_qs, depth},
                                    {u"text"_qs, node->Text()},
                                    {u"check"_qs, CheckName(node->Check())},
                                    {u"expanded"_qs, node->IsExpanded()}});
            continue;
        }
        // Nodes whose state is None get no box, only their indented text.
        const QString box = node->Check() == TCheckState::Ticked  ? u"[x] "_qs
                            : node->Check() == TCheckState::Clear ? u"[ ] "_qs
                                                                  : QString();
        output.PrintLine(QString(2 * depth, u' ') + box + output.Readable(node->Text()));
    }
    // The JSON form gathers every node first and prints one object after the walk.
    if (output.Json())
        output.PrintJson({{u"view"_qs, u"outline"_qs}, {u"rows"_qs, rows}});
}

void Todo(TCliContext& context)
{
    // The to-do choice is taken before Finish, as every option is in these commands. RefreshViews
    // then builds the page for the chosen context and inclusion.
    const TToDoChoice choice = TakeToDoChoice(context);
    context.arguments.Finish();
    context.session.RefreshViews(choice.context, choice.includeIncluded);
    PrintList(context, u"todo"_qs, context.session.core().TodoView()->List());
}

void Projects(TCliContext& context)
{
    const bool withoutSubitems = context.arguments.Flag(u"--without-subitems"_qs);
    context.arguments.Finish();
    TProjectsView& projects = *context.session.core().ProjectsView();
    // The filter is chosen before RefreshViews, so the list that is printed is the one built for
    // it.
    projects.FilterChooser().Select(withoutSubitems ? TProjectsView::WithoutSubitems
                                                    : TProjectsView::AllProjects);
    context.session.RefreshViews();
    PrintList(context, u"projects"_qs, projects.List());
}

void Goals(TCliContext& context)
{
    context.arguments.Finish();
    context.session.RefreshViews();
    PrintList(context, u"goals"_qs, context.session.core().GoalsView()->List());
}

void Done(TCliContext& context)
{
    context.arguments.Finish();
    context.session.RefreshViews();
    PrintList(context, u"done"_qs, context.session.core().DoneView()->List());
}

void Stats(TCliContext& context)
{
    context.arguments.Finish();
    // Only the statistics are refreshed, not the list pages. Their label markup is printed as it
    // is in JSON, and as readable text otherwise.
    TStatisticsView& statistics = *context.session.core().StatisticsView();
    statistics.RefreshStats();
    const QString markup = statistics.Label().Markup();
    if (context.output.Json())
        context.output.PrintJson({{u"view"_qs, u"statistics"_qs}, {u"markup"_qs, markup}});
    else
        context.output.PrintLine(context.output.Readable(markup));
}

void Show(TCliContext& context)
{
    // The id is resolved by session.Item, and the item it returns is printed with every field.
    const QString id = context.arguments.Positional(u"item id"_qs);
    context.arguments.Finish();
    PrintItem(context, context.session.Item(id));
}

void Contexts(TCliContext& context)
{
    context.arguments.Finish();
    TCore& core = context.session.core();
    const TContexts& contexts = *core.Contexts();
    const TSubContexts& relation = *core.SubContexts();
    QJsonArray list;
    QList<QStringList> table;
    // For each context, the whole include relation is scanned for the pairs where it is the
    // including side. That costs contexts times pairs.
    for (int i = 0; i < contexts.Count(); ++i) {
        const TKavContext& entry = *contexts.Get(i);
        QJsonArray includes;
        QStringList includedNames;
        for (int pair = 0; pair < relation.Count(); ++pair) {
            if (relation.At(pair).including == &entry) {
                includes.append(relation.At(pair).included->IdText());
                includedNames.append(relation.At(pair).included->Name());
            }
        }
        list.append(QJsonObject{{u"id"_qs, entry.IdText()},
                                {u"name"_qs, entry.Name()},
                                {u"type"_qs, entry.TypeName()},
                                {u"includes"_qs, includes}});
        // The table shows the translated type and the included names. The JSON form keeps the
        // untranslated type name and the ids of the included contexts.
        table.append({entry.Name(), core.Translate(entry.TypeName()), entry.IdText(),
                      includedNames.join(u", ")});
    }
    if (context.output.Json())
        context.output.PrintJson({{u"contexts"_qs, list}});
    else
        context.output.PrintTable(table);
}

void Find(TCliContext& context)
{
    TCliSession& session = context.session;
    const QString text = context.arguments.Positional(u"text to find"_qs);
    const bool notes = context.arguments.Flag(u"--notes"_qs);
    const QString afterId = context.arguments.Value(u"--after"_qs);
    context.arguments.Finish();
    // As in the window, a blank text is no search at all.
    if (TFind::IsBlank(text))
        throw TCliFailure{TCliFailure::Usage, u"find needs a text that is not blank"_qs};
    // Without --after, no starting item is passed to NextMatch. With it, the id is resolved first
    // and the search starts from that item.
    const TTask* after = afterId.isEmpty() ? nullptr : &session.Item(afterId);
    const TTask* match = TFind::NextMatch(*session.core().Tasks(), after, text, notes);
    // No match is reported as a NotFound failure, with the window's own translated message.
    if (!match)
        throw TCliFailure{TCliFailure::NotFound,
                          session.core().Translate(u"Searched string not found"_qs)};
    PrintItem(context, *match);
}

// Commands whose entry has no fifth field (stats, show, contexts, find, print) build all views by
// default.
constexpr TCliCommand readingCommands[] = {
    {u"outline", u"outline", TCliCommand::TFile::Reads, Outline, TItemRows::OutlineView},
    {u"todo", u"todo [--context NAME|ID] [--included | --no-included]", TCliCommand::TFile::Reads,
     Todo, TItemRows::ToDoView},
    {u"projects", u"projects [--without-subitems]", TCliCommand::TFile::Reads, Projects,
     TItemRows::ProjectsView},
    {u"goals", u"goals", TCliCommand::TFile::Reads, Goals, TItemRows::GoalsView},
    {u"done", u"done", TCliCommand::TFile::Reads, Done, TItemRows::DoneView},
    {u"stats", u"stats", TCliCommand::TFile::Reads, Stats},
    {u"show", u"show ID", TCliCommand::TFile::Reads, Show},
    {u"contexts", u"contexts", TCliCommand::TFile::Reads, Contexts},
    {u"find", u"find TEXT [--notes] [--after ID]", TCliCommand::TFile::Reads, Find},
    {u"why", u"why ID [--context NAME|ID] [--included | --no-included]", TCliCommand::TFile::Reads,
     Why, TItemRows::ToDoView},
    {u"print",
     u"print outline|todo|projects|goals|done --pdf FILE [--context NAME|ID] [--included | "
     u"--no-included] [--without-subitems]",
     TCliCommand::TFile::Reads, Print},
};

} // namespace

// Every field of the item, followed by the computed ones: priority score, sort key, path, depth,
// blocked and whether it is in its lead window. These are worked out once and used by both output
// forms.
void PrintItem(TCliContext& context, const TTask& item)
{
    const QList<TTaskElement> elements = TaskElements(item);
    const int score = Priority::PriorityScore(item);
    const QString sortKey = Priority::SortKey(item);
    const bool blocked = Scheduling::IsBlocked(item);
    const bool inLeadWindow = Scheduling::InLeadWindow(item);
    if (context.output.Json()) {
        QJsonObject fields;
        for (const TTaskElement& element : elements)
            fields.insert(QLatin1String(element.name), element.text);
        // The computed fields are inserted after the elements, so a field with the same name is
        // replaced in the JSON object.
        fields.insert(u"priorityscore"_qs, score);
        fields.insert(u"sortkey"_qs, sortKey);
        fields.insert(u"path"_qs, item.Path());
        fields.insert(u"depth"_qs, item.Depth());
        fields.insert(u"blocked"_qs, blocked);
        fields.insert(u"inleadwindow"_qs, inLeadWindow);
        context.output.PrintJson({{u"item"_qs, fields}});
        return;
    }
    // In the table, booleans are written as the same words that JSON uses.
    const auto flag = [](bool on) { return on ? u"true"_qs : u"false"_qs; };
    QList<QStringList> table;
    for (const TTaskElement& element : elements)
        table.append({QString::fromLatin1(element.name), element.text});
    table.append({u"priorityscore"_qs, QString::number(score)});
    table.append({u"sortkey"_qs, sortKey});
    table.append({u"path"_qs, item.Path()});
    table.append({u"depth"_qs, QString::number(item.Depth())});
    table.append({u"blocked"_qs, flag(blocked)});
    table.append({u"inleadwindow"_qs, flag(inLeadWindow)});
    context.output.PrintTable(table);
}

// An empty --context value leaves the choice at all contexts. Any other value is resolved by
// session.Context. With neither flag, includeIncluded stays empty and the configured setting
// applies. --included alone gives true, and --no-included alone gives false.
TToDoChoice TakeToDoChoice(TCliContext& context)
{
    TToDoChoice choice;
    const QString contextName = context.arguments.Value(u"--context"_qs);
    if (!contextName.isEmpty())
        choice.context = &context.session.Context(contextName);
    if (context.arguments.Flag(u"--included"_qs))
        choice.includeIncluded = true;
    // This is checked after --included has been read, so giving both flags is a usage failure and
    // never a silent choice.
    if (context.arguments.Flag(u"--no-included"_qs)) {
        if (choice.includeIncluded)
            throw TCliFailure{TCliFailure::Usage, u"--included or --no-included, not both"_qs};
        choice.includeIncluded = false;
    }
    return choice;
}

std::span<const TCliCommand> ReadingCommands()
{
    return readingCommands;
}

// The reading commands are searched first, and the first entry with the name wins. An unknown name
// gives nullptr. A found reading command points into the static table, so the pointer stays valid.
const TCliCommand* FindCommand(QStringView name)
{
    for (const auto commands : {ReadingCommands(), ChangingCommands()}) {
        for (const TCliCommand& command : commands) {
            if (command.name == name)
                return &command;
        }
    }
    return nullptr;
}
