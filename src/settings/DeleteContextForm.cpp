/*
 * Builds the replacement dialog and fills its choice on each non-spontaneous show from
 * ContextCommands::Replacements. When Delete is pressed, it maps the chosen entry back to a
 * context. The combo box shows contexts_, which holds one markup string per candidate in the order
 * of candidates_. Cancel rejects and leaves replacement_ null.
 */
#include "settings/DeleteContextForm.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "model/ContextCommands.h"
#include "model/Contexts.h"
#include "widgets/ColourScheme.h"
#include "widgets/GuardedClick.h"
#include "widgets/MarkupComboBox.h"
#include "widgets/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The dialog's client area at least; the fonts may ask for more.
constexpr QSize ClientSize{473, 102};

} // namespace

TfrmDeleteContext::TfrmDeleteContext(const TKavContext& context, const TIconImages& icons,
                                     QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(u"frmDeleteContext"_qs);
    BuildLayout(icons);
    ApplyColourScheme(this, Core().Config()->StyleNo());
    // Delete goes through OnClick; Cancel rejects directly.
    OnClick(btnDelete, this, [this] { btnDeleteClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The box is deleted by hand. Otherwise the QDialog base destructor would delete it as a child,
// and that runs only after the member contexts_ has been destroyed.
TfrmDeleteContext::~TfrmDeleteContext()
{
    // The box shows the chooser; it goes first.
    delete cboxContext;
}

void TfrmDeleteContext::BuildLayout(const TIconImages& icons)
{
    labReplaceContext = Named<QLabel>(u"labReplaceContext"_qs);
    cboxContext = Named<TMarkupComboBox>(u"cboxContext"_qs, contexts_, icons);
    labReplaceContext->setBuddy(cboxContext);
    btnDelete = Named<QPushButton>(u"btnDelete"_qs);
    btnDelete->setDefault(true);
    btnCancel = Named<QPushButton>(u"btnCancel"_qs);
    connect(cboxContext, &TMarkupComboBox::entryChosen, this,
            [this](int index) { contexts_.Select(index); });

    auto* choice = new QVBoxLayout;
    choice->addWidget(labReplaceContext);
    choice->addWidget(cboxContext);
    choice->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto* client = new QHBoxLayout(this);
    client->addLayout(choice, 1);
    client->addLayout(buttons);
    setMinimumSize(ClientSize);
}

void TfrmDeleteContext::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window brought back from the task bar keeps the user's choice.
    if (!event->spontaneous())
        Core().Guarded([this] { FormShow(); });
}

void TfrmDeleteContext::FormShow()
{
    TCore& core = Core();
    setWindowTitle(core.Translate(u"Delete context"_qs) + u' ' + context_.Name());
    labReplaceContext->setText(core.Translate(u"Replace with context"_qs));
    btnDelete->setText(core.Translate(u"Delete"_qs));
    btnCancel->setText(core.Translate(u"Cancel"_qs));
    // The candidates are fetched again on every show, and the chooser is rebuilt from them.
    candidates_ = ContextCommands::Replacements(context_);
    contexts_.Clear();
    for (const TKavContext* candidate : candidates_)
        contexts_.Add(candidate->Markup());
    // Entry 0 is chosen beforehand, so Delete works without the user picking anything.
    contexts_.Select(0);
}

void TfrmDeleteContext::btnDeleteClick()
{
    // Equal entries (two contexts of one name and type) stand for the first of them.
    const int chosen = contexts_.SelectedIndex();
    // With no entry selected, for example when the list is empty, the dialog stays open and
    // nothing is chosen.
    if (chosen < 0)
        return;
    const QString& markup = contexts_.Entry(chosen);
    // candidates_ is searched in order, so of several candidates with equal markup the earliest
    // wins.
    const auto first = std::ranges::find_if(
        candidates_, [&markup](const TKavContext* c) { return c->Markup() == markup; });
    replacement_ = *first;
    // The dialog closes with replacement_ set; the caller reads it through Replacement.
    accept();
}
