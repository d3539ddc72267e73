#pragma once

#include <QPrinter>
#include <QStringList>

class QPagedPaintDevice;
class QWidget;

// The printers the print dialog offers and the one that is current: previews are laid out for
// its page and jobs print on it.
class IPrinterPlatform {
public:
    virtual ~IPrinterPlatform() = default;
    // The installed printers' names, in the order the system gives them.
    virtual QStringList PrinterNames() const = 0;
    // Makes the named printer current and gives it, set up for printouts.
    virtual QPagedPaintDevice& SelectPrinter(const QString& name) = 0;
    // The number of copies and the title of the next job on the current printer.
    virtual void SetUpJob(int copies, const QString& title) = 0;
    // Withdraws the job running on the current printer; false when the platform cannot.
    virtual bool AbortJob() = 0;
    // The system's set-up dialog for the current printer.
    virtual void ShowSetup(QWidget* parent) = 0;
};

// The system's printers through Qt's print support, at the printouts' design resolution.
class TSystemPrinters final : public IPrinterPlatform {
public:
    QStringList PrinterNames() const override;
    QPagedPaintDevice& SelectPrinter(const QString& name) override;
    void SetUpJob(int copies, const QString& title) override;
    bool AbortJob() override;
    void ShowSetup(QWidget* parent) override;

private:
    QPrinter printer_;
};
