/*
 * Carries the printer platform on one QPrinter. Selecting a printer, setting up a job, aborting
 * and the page set-up dialog all act on that same printer.
 */
#include "printing/PrinterPlatform.h"

#include "printing/PrintOut.h"

#include <QPageSetupDialog>
#include <QPrinterInfo>

QStringList TSystemPrinters::PrinterNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QPagedPaintDevice& TSystemPrinters::SelectPrinter(const QString& name)
{
    printer_.setPrinterName(name);
    // The layout's lengths are printer pixels at this resolution, whatever the printer's own.
    printer_.setResolution(TPrintOut::DesignResolution);
    return printer_;
}

void TSystemPrinters::SetUpJob(int copies, const QString& title)
{
    printer_.setCopyCount(copies);
    printer_.setDocName(title);
}

bool TSystemPrinters::AbortJob()
{
    return printer_.abort();
}

void TSystemPrinters::ShowSetup(QWidget* parent)
{
    // The dialog runs modally on printer_ itself, so the settings the user accepts there stay on
    // the current printer.
    QPageSetupDialog(&printer_, parent).exec();
}
