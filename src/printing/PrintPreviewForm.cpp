#include "printing/PrintPreviewForm.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "printing/PrintOut.h"
#include "widgets/ColourScheme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Room around the page on its panel, in all.
constexpr int PanelMargin = 50;
// Room the tool panel leaves the page at least.
constexpr int MinimumPageRoom = 300;
constexpr QSize ButtonIconSize{20, 20};

// The panel the page lies on: the page keeps to the middle however wide the panel grows.
class TImagePanel final : public QWidget {
public:
    explicit TImagePanel(QLabel& image) : image_(image)
    {
        image_.setParent(this);
        setBackgroundRole(QPalette::Dark);
        setAutoFillBackground(true);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        image_.move((width() - image_.width()) / 2, PanelMargin / 2);
    }

private:
    QLabel& image_;
};

QToolButton* PageButton(const QString& name, const QString& picture, const QString& hintKey)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(QIcon(u":/preview/" + picture + u".svg"));
    button->setIconSize(ButtonIconSize);
    button->setAutoRaise(true);
    button->setToolTip(Core().Translate(hintKey));
    button->setAccessibleName(button->toolTip());
    return button;
}

} // namespace

TfrmPrintPreview::TfrmPrintPreview(QSize printerPage, QWidget* parent) : QDialog(parent)
{
    FormCreate(printerPage);
}

void TfrmPrintPreview::FormCreate(QSize printerPage)
{
    BuildLayout();
    ApplyColourScheme(this, Core().Config()->StyleNo());

    // The page's proportions at a fixed width, rounded halves to even as the layout rounds.
    const QSize imageSize(ImageWidth, int(std::nearbyint(double(printerPage.height()) /
                                                         printerPage.width() * ImageWidth)));
    const qreal ratio = devicePixelRatioF();
    page_ = QImage(imageSize * ratio, QImage::Format_RGB32);
    page_.setDevicePixelRatio(ratio);
    page_.fill(Qt::white);
    PreviewImage->setFixedSize(imageSize);

    panImage->setMinimumSize(imageSize + QSize(PanelMargin, PanelMargin));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, boxImage);
    boxImage->setMinimumWidth(panImage->minimumWidth() + scrollBar + 2 * boxImage->frameWidth());
    const int tools = panTools->sizeHint().height();
    setMinimumHeight(tools + MinimumPageRoom);
    // As wide as the page's panel, and as high as the whole page where the screen allows.
    const int wanted = tools + panImage->minimumHeight() + 2 * boxImage->frameWidth();
    const int available = screen()->availableGeometry().height() * 9 / 10;
    resize(minimumSizeHint().width(), std::clamp(wanted, minimumHeight(), available));
}

void TfrmPrintPreview::BuildLayout()
{
    setObjectName(u"frmPrintPreview"_qs);
    // Both texts are Czech in either language: the window has always been titled so.
    setWindowTitle(u"Náhled tisku sestavy"_qs);

    btnPrint = new QPushButton(u"Tisk"_qs);
    btnPrint->setObjectName(u"btnPrint"_qs);
    // Enter confirms a typed page number; it never prints.
    btnPrint->setAutoDefault(false);
    btnFirst = PageButton(u"btnFirst"_qs, u"first"_qs, u"FirstPage"_qs);
    btnPrevious = PageButton(u"btnPrevious"_qs, u"previous"_qs, u"PreviousPage"_qs);
    btnNext = PageButton(u"btnNext"_qs, u"next"_qs, u"NextPage"_qs);
    btnLast = PageButton(u"btnLast"_qs, u"last"_qs, u"LastPage"_qs);
    spinPage = new QSpinBox;
    spinPage->setObjectName(u"spinPage"_qs);
    spinPage->setRange(1, 1);
    // A typed number turns the page once it is complete, not at every digit.
    spinPage->setKeyboardTracking(false);
    labPageCount = new QLabel;
    labPageCount->setObjectName(u"labPageCount"_qs);

    panTools = new QWidget;
    panTools->setObjectName(u"panTools"_qs);
    auto* tools = new QHBoxLayout(panTools);
    tools->addWidget(btnPrint);
    tools->addSpacing(btnPrint->sizeHint().height());
    tools->addWidget(btnFirst);
    tools->addWidget(btnPrevious);
    tools->addWidget(spinPage);
    tools->addWidget(labPageCount);
    tools->addWidget(btnNext);
    tools->addWidget(btnLast);
    tools->addStretch();

    PreviewImage = new QLabel;
    PreviewImage->setObjectName(u"PreviewImage"_qs);
    panImage = new TImagePanel(*PreviewImage);
    panImage->setObjectName(u"panImage"_qs);
    boxImage = new QScrollArea;
    boxImage->setObjectName(u"boxImage"_qs);
    boxImage->setWidgetResizable(true);
    boxImage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    boxImage->setWidget(panImage);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(panTools);
    window->addWidget(boxImage, 1);

    const auto guarded = [this](auto handler) { return [handler] { Core().Guarded(handler); }; };
    connect(btnFirst, &QToolButton::clicked, this, [this] { spinPage->setValue(1); });
    connect(btnPrevious, &QToolButton::clicked, this, [this] { spinPage->stepDown(); });
    connect(btnNext, &QToolButton::clicked, this, [this] { spinPage->stepUp(); });
    connect(btnLast, &QToolButton::clicked, this,
            [this] { spinPage->setValue(spinPage->maximum()); });
    connect(spinPage, &QSpinBox::valueChanged, this, guarded([this] { spinPageChange(); }));
    connect(btnPrint, &QPushButton::clicked, this, guarded([this] { btnPrintClick(); }));
}

void TfrmPrintPreview::AttachPrintOut(TPrintOut& printOut)
{
    printOut_ = &printOut;
    printOut.SetCanvas(&page_, true);
    printOut.SetScale(double(printOut.PageHeight()) / PreviewImage->height());
    spinPage->setMaximum(printOut.PageCount());
    labPageCount->setText(Core().Translate(u"from"_qs) + u' ' +
                          QString::number(printOut.PageCount()));
}

void TfrmPrintPreview::OfferPrint(bool offered)
{
    btnPrint->setEnabled(offered);
}

void TfrmPrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!std::exchange(shown_, true))
        Core().Guarded([this] { FormShow(); });
}

void TfrmPrintPreview::FormShow()
{
    printRequested_ = false;
    UpdateButtons();
    ShowPage();
    if (spinPage->isEnabled())
        spinPage->setFocus();
}

void TfrmPrintPreview::ShowPage()
{
    Q_ASSERT_X(printOut_, "TfrmPrintPreview::ShowPage", "a print-out is attached before");
    // Drawing a page shows a status, and the print dialog lets the user's input in there: a
    // page asked for meanwhile is drawn once this one is done, never into it.
    if (drawing_) {
        drawAgain_ = true;
        return;
    }
    drawing_ = true;
    const auto drawn = qScopeGuard([this] { drawing_ = false; });
    do {
        drawAgain_ = false;
        page_.fill(Qt::white);
        printOut_->DrawPage(spinPage->value());
    } while (drawAgain_);
    PreviewImage->setPixmap(QPixmap::fromImage(page_));
}

void TfrmPrintPreview::UpdateButtons()
{
    const int page = spinPage->value();
    const int last = spinPage->maximum();
    btnFirst->setEnabled(page != 1);
    btnPrevious->setEnabled(page != 1);
    btnLast->setEnabled(page != last);
    btnNext->setEnabled(page != last);
    spinPage->setEnabled(last != 1);
}

void TfrmPrintPreview::spinPageChange()
{
    UpdateButtons();
    ShowPage();
}

void TfrmPrintPreview::btnPrintClick()
{
    printRequested_ = true;
    accept();
}
