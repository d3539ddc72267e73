#include "printing/PrintForm.h"

#include "app/AppCore.h"
#include "app/AppStatus.h"
#include "app/Config.h"
#include "datafile/DataFile.h"
#include "platform/Error.h"
#include "printing/PrintOut.h"
#include "printing/PrintPorts.h"
#include "printing/PrintPreviewForm.h"
#include "printing/PrinterPlatform.h"
#include "widgets/ColourScheme.h"
#include "widgets/GuardedClick.h"
#include "widgets/NamedWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The dialog's client area at least; the fonts may ask for more.
constexpr QSize ClientSize{436, 193};
constexpr int StatusPanelWidth = 250;
constexpr int ProgressPanelWidth = 82;
constexpr int MaximumCopies = 99;
// Long printer names are cut in the list rather than widening the dialog.
constexpr int PrinterNameChars = 32;

QString Translate(const QString& key)
{
    return Core().Translate(key);
}

} // namespace

// The status bar's progress panel, which a job moves on row by row.
class TPrintProgressBar final : public QProgressBar, public IPrintProgress {
public:
    TPrintProgressBar()
    {
        setObjectName(u"panProgress"_qs);
        setFixedWidth(ProgressPanelWidth);
        setRange(0, 1);
        setValue(0);
        setTextVisible(false);
    }

    // An empty list counts to one, rather than turning the bar into a busy indicator.
    void SetMaximum(int maximum) override { setMaximum(std::max(1, maximum)); }
    void SetPosition(int position) override { setValue(position); }
    void SetPercentShown(bool shown) override { setTextVisible(shown); }
};

TfrmPrintOut::TfrmPrintOut(IPrinterPlatform& printers, const IIconImages& icons, QWidget* parent)
    : QDialog(parent), printers_(printers), icons_(icons)
{
    FormCreate();
}

TfrmPrintOut::~TfrmPrintOut()
{
    // A dialog destroyed unshown, or closed while its job still unwound, stops listening here.
    if (statusListener_)
        Core().StatusProvider()->RemoveListener(statusListener_);
}

void TfrmPrintOut::FormCreate()
{
    BuildLayout();
    SetCaptions();
    ApplyColourScheme(this, Core().Config()->StyleNo());

    cboxPrinters->addItems(printers_.PrinterNames());
    cboxPrinters->addItem(Translate(u"PdfFilePrinter"_qs));
    SelectLastPrinter();
    connect(cboxPrinters, &QComboBox::currentIndexChanged, this,
            [this] { Core().Guarded([this] { cboxPrintersChange(); }); });

    for (TPrintOutKind kind : PrintOutKinds)
        cboxPrintOuts->addItem(PrintOutName(kind), int(kind));
    cboxPrintOuts->setCurrentIndex(0);

    ListenToStatus();
    setFixedSize(sizeHint().expandedTo(ClientSize));
}

void TfrmPrintOut::BuildLayout()
{
    setObjectName(u"frmPrintOut"_qs);
    labPrintOut = Named<QLabel>(u"labPrintOut"_qs);
    cboxPrintOuts = Named<QComboBox>(u"cboxPrintOuts"_qs);
    labPrintOut->setBuddy(cboxPrintOuts);
    grpPrinter = Named<QGroupBox>(u"grpPrinter"_qs);
    cboxPrinters = Named<QComboBox>(u"cboxPrinters"_qs);
    cboxPrinters->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboxPrinters->setMinimumContentsLength(PrinterNameChars);
    labCopies = Named<QLabel>(u"labCopies"_qs);
    spinCopies = Named<QSpinBox>(u"spinCopies"_qs);
    spinCopies->setRange(1, MaximumCopies);
    spinCopies->setValue(1);
    labCopies->setBuddy(spinCopies);
    btnSetup = Named<QPushButton>(u"btnSetup"_qs);
    btnPreview = Named<QPushButton>(u"btnPreview"_qs);
    btnPrint = Named<QPushButton>(u"btnPrint"_qs);
    btnPrint->setDefault(true);
    btnCancel = Named<QPushButton>(u"btnCancel"_qs);
    panStatus = Named<QLabel>(u"panStatus"_qs);
    panStatus->setTextFormat(Qt::PlainText);
    panStatus->setMinimumWidth(StatusPanelWidth);
    // A long status is cut rather than widening the dialog.
    panStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panProgress = new TPrintProgressBar;

    auto* printer = new QGridLayout(grpPrinter);
    printer->addWidget(cboxPrinters, 0, 0, 1, 4);
    printer->addWidget(labCopies, 1, 0);
    printer->addWidget(spinCopies, 1, 1);
    printer->setColumnStretch(2, 1);
    printer->addWidget(btnSetup, 1, 3);

    auto* choices = new QVBoxLayout;
    choices->addWidget(labPrintOut);
    choices->addWidget(cboxPrintOuts);
    choices->addWidget(grpPrinter);
    choices->addStretch();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);
    buttons->addStretch();

    auto* client = new QHBoxLayout;
    client->addLayout(choices, 1);
    client->addLayout(buttons);

    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(u"StatusBar"_qs);
    statusBar->setSizeGripEnabled(false);
    statusBar->addWidget(panStatus, 1);
    statusBar->addPermanentWidget(panProgress);

    // The body keeps the style's margins; the status bar runs from edge to edge.
    auto* body = new QWidget;
    body->setLayout(client);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(body, 1);
    window->addWidget(statusBar);

    OnClick(btnSetup, this, [this] { btnSetupClick(); });
    OnClick(btnPreview, this, [this] { btnPreviewClick(); });
    OnClick(btnPrint, this, [this] { btnPrintClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrintOut::SetCaptions()
{
    setWindowTitle(Translate(u"Print"_qs));
    labPrintOut->setText(Translate(u"Printout"_qs));
    grpPrinter->setTitle(Translate(u"Printer"_qs));
    labCopies->setText(Translate(u"Copies"_qs));
    btnSetup->setText(Translate(u"Settings"_qs));
    btnPreview->setText(Translate(u"Preview"_qs));
    btnPrint->setText(Translate(u"Print"_qs));
    btnCancel->setText(Translate(u"Cancel"_qs));
}

void TfrmPrintOut::ListenToStatus()
{
    statusListener_ = new TAppStatusListener;
    statusListener_->SetHandler(
        [this](void*, const TAppStatus& status) {
            panStatus->setText(status.AsText());
            // The user's input too: that is how Cancel reaches a job, once per page.
            QCoreApplication::processEvents();
        },
        this);
    Core().StatusProvider()->AddListener(statusListener_);
}

void TfrmPrintOut::SelectLastPrinter()
{
    cboxPrinters->setCurrentIndex(0);
    const QString& last = Core().Config()->LastPrinter();
    for (int index = 0; index < cboxPrinters->count(); ++index) {
        if (cboxPrinters->itemText(index) == last)
            cboxPrinters->setCurrentIndex(index);
    }
    cboxPrintersChange();
}

void TfrmPrintOut::SelectPrintout(const QString& text)
{
    for (int index = 0; index < cboxPrintOuts->count(); ++index) {
        if (cboxPrintOuts->itemText(index) == text)
            cboxPrintOuts->setCurrentIndex(index);
    }
}

bool TfrmPrintOut::PdfFileChosen() const
{
    return cboxPrinters->currentIndex() == cboxPrinters->count() - 1;
}

void TfrmPrintOut::cboxPrintersChange()
{
    const bool pdfFile = PdfFileChosen();
    printer_ = pdfFile ? &pdfPage_.Device() : &printers_.SelectPrinter(cboxPrinters->currentText());
    // A file holds one copy on the locale's paper.
    labCopies->setEnabled(!pdfFile);
    spinCopies->setEnabled(!pdfFile);
    btnSetup->setEnabled(!pdfFile);
}

void TfrmPrintOut::btnSetupClick()
{
    printers_.ShowSetup(this);
}

void TfrmPrintOut::EnableChoices(bool enabled)
{
    for (QWidget* choice :
         std::initializer_list<QWidget*>{grpPrinter, cboxPrintOuts, labPrintOut, btnPrint})
        choice->setEnabled(enabled);
}

void TfrmPrintOut::btnPrintClick()
{
    std::optional<QString> pdfPath;
    if (PdfFileChosen()) {
        pdfPath = ChoosePdfFile();
        if (!pdfPath)
            return;
    }
    EnableChoices(false);
    // Choices come back when the dialog stays: after a file that could not be written, or an
    // error on the printer.
    const auto enableAgain = qScopeGuard([this] { EnableChoices(true); });
    const auto jobEnded = qScopeGuard([this] { job_ = nullptr; });
    const bool printed = pdfPath ? PrintIntoPdfFile(*pdfPath) : PrintOnPrinter();
    // An aborted job has closed the dialog already.
    if (printed)
        accept();
}

std::optional<QString> TfrmPrintOut::ChoosePdfFile() const
{
    const TDataFile& dataFile = *Core().DataFile();
    return Core().Prompts().ChooseFileToSave(
        {Translate(u"PdfFilePrinter"_qs), u"*.pdf"_qs, u".pdf"_qs,
         dataFile.Folder() + cboxPrintOuts->currentText() + u".pdf"});
}

void TfrmPrintOut::Prepare(TPrintOut& printOut)
{
    printOut.SetProgress(panProgress);
    job_ = &printOut;
}

bool TfrmPrintOut::PrintOnPrinter()
{
    TPrintOut printOut(*printer_, icons_);
    Prepare(printOut);
    printers_.SetUpJob(spinCopies->value(), TCore::GetAppName());
    printOut.SetTitle(cboxPrintOuts->currentText());
    printOut.BuildRows();
    printOut.SetScale(1);
    printOut.PrintDocument();
    return !printOut.IsAborted();
}

bool TfrmPrintOut::PrintIntoPdfFile(const QString& path)
{
    const auto kind = TPrintOutKind(cboxPrintOuts->currentData().toInt());
    try {
        return PrintToPdfFile(
            kind, path, icons_, [this](TPrintOut& printOut) { Prepare(printOut); },
            pdfPage_.Device().pageLayout());
    } catch (const TError& error) {
        // Shown here, so that the user can choose another file.
        Core().ShowError(Translate(u"ErrorSave"_qs), error.Message());
        return false;
    }
}

void TfrmPrintOut::btnPreviewClick()
{
    Core().ShowStatus(Translate(u"Creating print preview"_qs));
    bool printRequested = false;
    {
        TPrintOut printOut(*printer_, icons_);
        printOut.SetTitle(cboxPrintOuts->currentText());
        printOut.BuildRows();
        TfrmPrintPreview preview(QSize(printOut.PageWidth(), printOut.PageHeight()), this);
        preview.AttachPrintOut(printOut);
        // A second job cannot start on the printer while the first one prints.
        preview.OfferPrint(!job_);
        preview.exec();
        printRequested = preview.PrintRequested();
    }
    if (printRequested)
        btnPrintClick();
    Core().ShowStatus(QString());
}

void TfrmPrintOut::reject()
{
    if (job_) {
        job_->Abort();
        if (!PdfFileChosen())
            printers_.AbortJob(); // told of the abort whether the platform could or not
        QMessageBox box(QMessageBox::Information, Translate(u"Information"_qs),
                        Translate(u"Printing aborted by user."_qs), QMessageBox::Ok, this);
        box.exec();
    }
    QDialog::reject();
}

void TfrmPrintOut::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmPrintOut::FormClose()
{
    // A Cancel comes in while the status listener handles a page's status, so a job that is
    // still unwinding keeps its listener until the dialog goes.
    if (statusListener_ && !job_)
        Core().StatusProvider()->RemoveListener(std::exchange(statusListener_, nullptr));
    Core().Config()->SetLastPrinter(cboxPrinters->currentText());
}
