/*
 * Builds the Find dialog's grid of label, text box, Find button and check box, and captions it in
 * the current language. Only pressing Find copies the text and the check box's state and accepts
 * the dialog.
 */
#include "mainwindow/FindForm.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "widgets/ColourScheme.h"
#include "widgets/NamedWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The client area at least: wider as the user likes, never taller; the fonts may ask for more.
constexpr QSize ClientSize{332, 95};

} // namespace

TfrmFind::TfrmFind(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    BuildLayout();
    SetCaptions();
    ApplyColourScheme(this, Core().Config()->StyleNo());
    connect(btnFind, &QPushButton::clicked, this, &TfrmFind::btnFindClick);

    // The layout's own size wins over ClientSize where it is larger. From there the width can grow
    // and the height is fixed.
    const QSize size = sizeHint().expandedTo(ClientSize);
    setMinimumWidth(size.width());
    setFixedHeight(size.height());
    resize(size);
}

void TfrmFind::BuildLayout()
{
    setObjectName(u"frmFind"_qs);
    labSearchedString = Named<QLabel>(u"labSearchedString"_qs);
    labSearchedString->setTextFormat(Qt::PlainText);
    edSearchedString = Named<QLineEdit>(u"edSearchedString"_qs);
    // The buddy lets the label's mnemonic move focus to the text box.
    labSearchedString->setBuddy(edSearchedString);
    // Enter in the text box, or anywhere in the dialog, presses Find.
    btnFind = Named<QPushButton>(u"btnFind"_qs);
    btnFind->setDefault(true);
    chkIncludingNotes = Named<QCheckBox>(u"chkIncludingNotes"_qs);

    auto* layout = new QGridLayout(this);
    layout->addWidget(labSearchedString, 0, 0);
    layout->addWidget(edSearchedString, 1, 0);
    layout->addWidget(btnFind, 1, 1);
    // The check box spans both columns. Column 0 takes spare width, and row 3, left empty, takes
    // spare height so the controls stay at the top.
    layout->addWidget(chkIncludingNotes, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);
}

void TfrmFind::SetCaptions()
{
    const TCore& core = Core();
    setWindowTitle(core.Translate(u"Find"_qs));
    labSearchedString->setText(core.Translate(u"Find text"_qs));
    btnFind->setText(core.Translate(u"Find"_qs));
    chkIncludingNotes->setText(core.Translate(u"Including notes"_qs));
}

void TfrmFind::btnFindClick()
{
    searchedString_ = edSearchedString->text();
    includingNotes_ = chkIncludingNotes->isChecked();
    accept();
}
