#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TPrintOut;

// The print preview: a printout page by page at a fixed width, with the page number, buttons to
// the first, previous, next and last page, and Print.
class TfrmPrintPreview final : public QDialog {
    Q_OBJECT

public:
    static constexpr int ImageWidth = 800; // logical pixels

    // Laid out for a printer page of this size, in printer pixels.
    explicit TfrmPrintPreview(QSize printerPage, QWidget* parent = nullptr);

    // Shows the print-out's pages; it outlives the window.
    void AttachPrintOut(TPrintOut& printOut);
    // Whether Print is offered; it is unless another job still prints.
    void OfferPrint(bool offered);
    // Whether the user closed the preview with Print.
    bool PrintRequested() const { return printRequested_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(QSize printerPage);
    void BuildLayout();
    void FormShow();
    void ShowPage();
    void UpdateButtons();
    void spinPageChange();
    void btnPrintClick();

    TPrintOut* printOut_ = nullptr;
    QImage page_; // the canvas the pages are drawn on
    bool printRequested_ = false;
    bool shown_ = false;
    bool drawing_ = false;
    bool drawAgain_ = false;

    QWidget* panTools;
    QPushButton* btnPrint;
    QToolButton* btnFirst;
    QToolButton* btnPrevious;
    QSpinBox* spinPage;
    QLabel* labPageCount;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QScrollArea* boxImage;
    QWidget* panImage;
    QLabel* PreviewImage;
};
