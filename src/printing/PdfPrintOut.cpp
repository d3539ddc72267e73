/*
 * Sets up the default page for PDF printouts and writes a printout into a PDF file. PrintToPdfFile
 * opens a QSaveFile and puts a QPdfWriter on it with the design resolution and layout. It lets the
 * caller prepare the TPrintOut, then sets its title, builds its rows, scales it and prints it.
 * Only a finished printout that was not aborted is committed to the path. TPdfPage uses the same
 * setup on a writer into an in-memory buffer, so a preview is laid out like the file.
 */
#include "printing/PdfPrintOut.h"

#include "app/AppCore.h"
#include "platform/Error.h"
#include "printing/PrintOut.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <array>

namespace {

// The margins a printer keeps blank, in millimetres; the printout's own margins come inside.
constexpr double PrinterMargin = 10;

// Both a failed open and a failed commit report the path, with the platform's separators, followed
// by the file's own error text.
[[noreturn]] void ThrowUnableToWrite(const QString& path, const QString& reason)
{
    throw TError(u"Unable to write to "_qs + QDir::toNativeSeparators(path) + u" ("_qs + reason +
                 u')');
}

// Every PDF printout, written or only laid out, has the design resolution.
void SetUp(QPdfWriter& writer, const QPageLayout& layout)
{
    writer.setResolution(TPrintOut::DesignResolution);
    writer.setPageLayout(layout);
}

} // namespace

QPageSize DefaultPaperSize(const QLocale& locale)
{
    static constexpr std::array letterTerritories = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,     QLocale::Bolivia,
        QLocale::Chile,        QLocale::Colombia,   QLocale::CostaRica,  QLocale::Guatemala,
        QLocale::Nicaragua,    QLocale::Panama,     QLocale::PuertoRico, QLocale::ElSalvador,
        QLocale::Venezuela,    QLocale::Philippines};
    // The search covers fourteen territories, and any territory not listed gets A4.
    const bool letter = std::find(letterTerritories.begin(), letterTerritories.end(),
                                  locale.territory()) != letterTerritories.end();
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QPageLayout DefaultPageLayout(const QLocale& locale)
{
    return QPageLayout(DefaultPaperSize(locale), QPageLayout::Portrait,
                       QMarginsF(PrinterMargin, PrinterMargin, PrinterMargin, PrinterMargin),
                       QPageLayout::Millimeter);
}

// nowhere_ is declared before writer_, so the buffer already exists when the writer is built on
// it.
TPdfPage::TPdfPage(const QPageLayout& layout) : writer_(&nowhere_)
{
    SetUp(writer_, layout);
}

bool PrintToPdfFile(TPrintOutKind kind, const QString& path, const IIconImages& icons,
                    const std::function<void(TPrintOut&)>& prepare, const QPageLayout& layout)
{
    // The pages go into a temporary file beside the target, which replaces it once complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowUnableToWrite(path, file.errorString());
    const QString title = PrintOutName(kind);
    QPdfWriter writer(&file);
    SetUp(writer, layout);
    writer.setTitle(title);
    writer.setCreator(TCore::GetAppName() + u' ' + TCore::GetVersion());

    TPrintOut printOut(writer, icons);
    // prepare runs before the title is set and the rows are built, so it gets the print-out before
    // it is laid out.
    if (prepare)
        prepare(printOut);
    printOut.SetTitle(title);
    printOut.BuildRows();
    printOut.SetScale(1);
    printOut.PrintDocument();
    // An aborted printout is never committed, and the QSaveFile then discards its temporary file
    // when it goes out of scope.
    if (printOut.IsAborted())
        return false;
    if (!file.commit())
        ThrowUnableToWrite(path, file.errorString());
    return true;
}
