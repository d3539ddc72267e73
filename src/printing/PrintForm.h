#pragma once

#include "printing/PdfPrintOut.h"

#include <QDialog>
#include <optional>

class IIconImages;
class IPrinterPlatform;
class QComboBox;
class QGroupBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QSpinBox;
class TAppStatusListener;
class TPrintOut;
class TPrintProgressBar;

// The print dialog: which list to print, on which printer and in how many copies; then Print,
// with progress and Cancel, or Preview. The printer list ends with "PDF file", which asks for a
// file name and writes the printout there, so printing works without an installed printer.
// Every length is laid out for the current printer (for "PDF file", the locale's paper).
class TfrmPrintOut final : public QDialog {
    Q_OBJECT

public:
    // The printers and the pictures outlive the dialog.
    TfrmPrintOut(IPrinterPlatform& printers, const IIconImages& icons, QWidget* parent = nullptr);
    ~TfrmPrintOut() override;

    // Selects every printout whose name is the text, so the last such one stays selected;
    // nothing changes when none is.
    void SelectPrintout(const QString& text);

    // Closing the dialog by Cancel, Escape or the close button aborts a running job first.
    void reject() override;
    // Every way of closing ends here: the status stops coming, the printer is remembered.
    void done(int result) override;

private:
    void FormCreate();
    void BuildLayout();
    void SetCaptions();
    void ListenToStatus();
    void SelectLastPrinter();
    void FormClose();

    void cboxPrintersChange();
    void btnSetupClick();
    void btnPrintClick();
    void btnPreviewClick();

    bool PdfFileChosen() const;
    // The file the PDF printout goes into; none when the user cancels.
    std::optional<QString> ChoosePdfFile() const;
    // Prints the chosen list on the current printer; false when the job was aborted.
    bool PrintOnPrinter();
    // Writes the chosen list into the file; false when aborted, or shown when it cannot.
    bool PrintIntoPdfFile(const QString& path);
    // What every job's print-out gets before it prints: the progress bar, and Cancel's reach.
    void Prepare(TPrintOut& printOut);
    // What a job locks while it runs; Preview and Cancel stay.
    void EnableChoices(bool enabled);

    IPrinterPlatform& printers_;
    const IIconImages& icons_;
    TPdfPage pdfPage_;
    QPagedPaintDevice* printer_ = nullptr;         // the current one
    TAppStatusListener* statusListener_ = nullptr; // the broadcaster's, while it listens
    TPrintOut* job_ = nullptr;                     // while a job prints

    QLabel* labPrintOut;
    QComboBox* cboxPrintOuts;
    QGroupBox* grpPrinter;
    QComboBox* cboxPrinters;
    QLabel* labCopies;
    QSpinBox* spinCopies;
    QPushButton* btnSetup;
    QPushButton* btnPreview;
    QPushButton* btnPrint;
    QPushButton* btnCancel;
    QLabel* panStatus;
    TPrintProgressBar* panProgress;
};
