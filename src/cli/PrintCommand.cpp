#include "cli/CliOutput.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "icons/IconImages.h"
#include "platform/Error.h"
#include "printing/PdfPrintOut.h"
#include "printing/PrintIcons.h"
#include "views/Projects.h"

#include <QFileInfo>

// print: one list as a PDF file, drawn by the print-out engine the windows print with, on the
// locale's paper. Its application is a graphical one (main.cpp), on the offscreen platform
// unless another is set.

void Print(TCliContext& context)
{
    TCommandArguments& arguments = context.arguments;
    // The options with values first, so that none of their values is taken for the list.
    const QString path = arguments.Value(u"--pdf"_qs);
    const TToDoChoice choice = TakeToDoChoice(context);
    const bool withoutSubitems = arguments.Flag(u"--without-subitems"_qs);
    const QString list = arguments.Positional(u"list to print"_qs);
    arguments.Finish();
    const std::optional<TPrintOutKind> kind = PrintOutKindOfWord(list);
    if (!kind)
        throw TCliFailure{TCliFailure::Usage,
                          u"print takes outline, todo, projects, goals or done, not "_qs + list};
    if (path.isEmpty())
        throw TCliFailure{TCliFailure::Usage, u"print needs --pdf FILE"_qs};

    TCliSession& session = context.session;
    // As the projects page shows them when its filter is set so.
    session.core().ProjectsView()->FilterChooser().Select(
        withoutSubitems ? TProjectsView::WithoutSubitems : TProjectsView::AllProjects);
    session.RefreshViews(choice.context, choice.includeIncluded);
    const TIconImages pictures;
    try {
        PrintToPdfFile(*kind, path, TPrintIcons(pictures));
    } catch (const TError& error) {
        throw TCliFailure{TCliFailure::SaveFailed, error.Message()};
    }
    if (context.output.Json())
        context.output.PrintJson({{u"file"_qs, QFileInfo(path).absoluteFilePath()}});
}
