/*
 * The settings dialog has a Contexts page, where the user adds, renames, retypes and deletes
 * contexts, and an Environment page of display, saving and backup options. FormCreate builds the
 * widgets, then hands the contexts list to a TContextListView and the editing fields to a
 * TContextEditor. Context edits reach the model at once through the editor, while the environment
 * options reach the config only on Save. A style picked in the combo box takes effect at once and
 * is undone by Close or Escape. The window placement is restored on each non-spontaneous show and
 * stored again on every close.
 */
#include "settings/SettingsForm.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "model/ContextCommands.h"
#include "model/Contexts.h"
#include "settings/ContextEditor.h"
#include "settings/ContextsListView.h"
#include "settings/DeleteContextForm.h"
#include "widgets/ColourScheme.h"
#include "widgets/FormPlacement.h"
#include "widgets/GuardedClick.h"
#include "widgets/MarkupComboBox.h"
#include "widgets/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The client area at first, before a placement of its own is stored; and at least, which is
// 500 by 500 with the title bar.
constexpr QSize DesignSize{573, 482};
constexpr QSize MinimumSize{500, 470};
constexpr QSize ToolBarIconSize{20, 20};
// These are the limits of the backup count spin box, 1 to 10.
constexpr int MinimumBackups = 1;
constexpr int MaximumBackups = 10;
// The context list is wide enough for a long name; the editor takes the rest.
constexpr int ContextListWidth = 200;

QString Translate(const QString& key)
{
    return Core().Translate(key);
}

// Makes a flat tool button with its object name and an icon from the settings resources. For
// example, icon "add" loads ":/settings/add.svg".
QToolButton* ToolButton(const QString& name, const QString& icon)
{
    auto* button = Named<QToolButton>(name);
    button->setIcon(QIcon(u":/settings/" + icon + u".svg"));
    button->setIconSize(ToolBarIconSize);
    button->setAutoRaise(true);
    return button;
}

// The buttons keep the order given, at the same icon size as the buttons themselves.
QToolBar* ToolBar(const QString& name, std::initializer_list<QToolButton*> buttons)
{
    auto* bar = Named<QToolBar>(name);
    bar->setIconSize(ToolBarIconSize);
    for (QToolButton* button : buttons)
        bar->addWidget(button);
    return bar;
}

} // namespace

TfrmSettings::TfrmSettings(const TIconImages& icons, QWidget* parent)
    : QDialog(parent), icons_(icons)
{
    FormCreate();
}

TfrmSettings::~TfrmSettings()
{
    // The contexts forget their rows before the lists go, and the type list goes before the
    // chooser it shows.
    editor_.reset();
    contextList_.reset();
    // This is deleted by hand because child widgets would otherwise go in the QDialog base
    // destructor. That destructor runs after contextTypes_, a member, has already been destroyed.
    delete cboxContextType;
}

void TfrmSettings::FormCreate()
{
    TConfig& config = *Core().Config();
    // The style in force at creation is kept so that Close and Escape can undo any style the user
    // tried.
    originalStyle_ = config.StyleNo();
    BuildLayout();
    ApplyColourScheme(this, config.StyleNo());
    contextList_ = std::make_unique<TContextListView>(*lvContexts, icons_);
    // The editor must exist before SetCaptions, which calls its FillTypeList.
    editor_ = std::make_unique<TContextEditor>(*edContextName, *cboxContextType, contextTypes_,
                                               *lvSubContexts, icons_);
    SetCaptions();
    contextList_->Fill();
    ShowContext(nullptr);
    // Handlers are connected last. That way, filling the list and showing no context above send
    // nothing to lvContextsChange or the other handlers.
    ConnectHandlers();
}

void TfrmSettings::BuildLayout()
{
    setObjectName(u"frmSettings"_qs);
    setSizeGripEnabled(true);
    setMinimumSize(MinimumSize);
    // This is the first size; FormShow restores the stored placement over it.
    resize(DesignSize);

    pgrSettings = Named<QTabWidget>(u"pgrSettings"_qs);
    pgContexts = BuildContextsPage();
    pgEnvironment = BuildEnvironmentPage();
    pgrSettings->addTab(pgContexts, QString());
    pgrSettings->addTab(pgEnvironment, QString());

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(4, 0, 4, 4);
    window->setSpacing(2);
    window->addWidget(BuildToolBar());
    // A stretch factor of 1 gives the tab pages all the height the tool bar leaves.
    window->addWidget(pgrSettings, 1);
}

QWidget* TfrmSettings::BuildToolBar()
{
    btnSave = ToolButton(u"btnSave"_qs, u"apply"_qs);
    btnClose = ToolButton(u"btnClose"_qs, u"close"_qs);
    return ToolBar(u"tbSettings"_qs, {btnSave, btnClose});
}

QWidget* TfrmSettings::BuildContextsPage()
{
    auto* page = Named<QWidget>(u"pgContexts"_qs);
    btnAddContext = ToolButton(u"btnAddContext"_qs, u"add"_qs);
    btnDeleteContext = ToolButton(u"btnDeleteContext"_qs, u"remove"_qs);
    lvContexts = Named<QListWidget>(u"lvContexts"_qs);
    lvContexts->setIconSize(QSize(16, 16));
    lvContexts->setUniformItemSizes(true);
    // The fixed width means resizing the window widens only the editor column.
    lvContexts->setFixedWidth(ContextListWidth);

    labContextType = Named<QLabel>(u"labContextType"_qs);
    cboxContextType = Named<TMarkupComboBox>(u"cboxContextType"_qs, contextTypes_, icons_);
    labContextType->setBuddy(cboxContextType);
    labContextName = Named<QLabel>(u"labContextName"_qs);
    edContextName = Named<QLineEdit>(u"edContextName"_qs);
    labContextName->setBuddy(edContextName);
    labContextGPSLocation = Named<QLabel>(u"labContextGPSLocation"_qs);
    // Nothing stands behind the field yet: no context keeps a location.
    edContextGPSLocation = Named<QLineEdit>(u"edContextGPSLocation"_qs);
    edContextGPSLocation->setEnabled(false);
    labContextGPSLocation->setBuddy(edContextGPSLocation);
    labSubContexts = Named<QLabel>(u"labSubContexts"_qs);
    lvSubContexts = Named<QListWidget>(u"lvSubContexts"_qs);
    lvSubContexts->setIconSize(QSize(16, 16));
    lvSubContexts->setUniformItemSizes(true);
    labSubContexts->setBuddy(lvSubContexts);

    auto* list = new QVBoxLayout;
    list->setSpacing(2);
    list->addWidget(ToolBar(u"tbContexts"_qs, {btnAddContext, btnDeleteContext}));
    list->addWidget(lvContexts, 1);

    auto* editor = new QVBoxLayout;
    editor->setSpacing(2);
    // Every field except the labels gets 6 pixels of space after it. Each label then sits close to
    // its own field and apart from the pair above.
    for (QWidget* field : std::initializer_list<QWidget*>{
             labContextType, cboxContextType, labContextName, edContextName, labContextGPSLocation,
             edContextGPSLocation, labSubContexts}) {
        editor->addWidget(field);
        if (qobject_cast<QLabel*>(field) == nullptr)
            editor->addSpacing(6);
    }
    // The included-contexts list is the only part of the column that stretches, so it takes the
    // spare height.
    editor->addWidget(lvSubContexts, 1);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    layout->addLayout(list);
    layout->addLayout(editor, 1);
    return page;
}

QWidget* TfrmSettings::BuildEnvironmentPage()
{
    auto* page = Named<QWidget>(u"pgEnvironment"_qs);
    chkShowOutlineIcons = Named<QCheckBox>(u"chkShowOutlineIcons"_qs);
    chkShowDueDatesInOutline = Named<QCheckBox>(u"chkShowDueDatesInOutline"_qs);
    chkShowPriorityScore = Named<QCheckBox>(u"chkShowPriorityScore"_qs);
    chkShowToolbarButtonCaptions = Named<QCheckBox>(u"chkShowToolbarButtonCaptions"_qs);
    labStyle = Named<QLabel>(u"labStyle"_qs);
    cboxStyle = Named<QComboBox>(u"cboxStyle"_qs);
    // The schemes' own names, never translated.
    cboxStyle->addItems(ColourSchemeNames());
    labStyle->setBuddy(cboxStyle);
    chkAutoSubItemType = Named<QCheckBox>(u"chkAutoSubItemType"_qs);
    chkDataAutoSave = Named<QCheckBox>(u"chkDataAutoSave"_qs);
    chkDataAutoBackup = Named<QCheckBox>(u"chkDataAutoBackup"_qs);
    spinBackupsCount = Named<QSpinBox>(u"spinBackupsCount"_qs);
    // setValue clamps to this range, so a stored count outside 1 to 10 shows as the nearest limit.
    spinBackupsCount->setRange(MinimumBackups, MaximumBackups);
    spinBackupsCount->setSingleStep(1);
    labBackupFiles = Named<QLabel>(u"labBackupFiles"_qs);
    labBackupFiles->setBuddy(spinBackupsCount);

    auto* style = new QHBoxLayout;
    style->addWidget(labStyle);
    style->addWidget(cboxStyle);
    style->addStretch();
    // One line: "Automatically create" [n] "backup files".
    auto* backups = new QHBoxLayout;
    backups->addWidget(chkDataAutoBackup);
    backups->addWidget(spinBackupsCount);
    backups->addWidget(labBackupFiles);
    backups->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(chkShowOutlineIcons);
    layout->addWidget(chkShowDueDatesInOutline);
    layout->addWidget(chkShowPriorityScore);
    layout->addWidget(chkShowToolbarButtonCaptions);
    layout->addLayout(style);
    layout->addWidget(chkAutoSubItemType);
    layout->addWidget(chkDataAutoSave);
    layout->addLayout(backups);
    layout->addStretch();
    return page;
}

void TfrmSettings::ConnectHandlers()
{
    OnClick(btnSave, this, [this] { btnSaveClick(); });
    OnClick(btnClose, this, [this] { btnCloseClick(); });
    OnClick(btnAddContext, this, [this] { btnAddContextClick(); });
    OnClick(btnDeleteContext, this, [this] { btnDeleteContextClick(); });
    OnClick(chkDataAutoBackup, this, [this] { chkDataAutoBackupClick(); });
    // currentIndexChanged also fires when the index is set in code, as LoadEnvironment does.
    // cboxStyleChange therefore ignores the style already in the config.
    connect(cboxStyle, &QComboBox::currentIndexChanged, this,
            [this](int index) { Core().Guarded([this, index] { cboxStyleChange(index); }); });
    connect(lvContexts, &QListWidget::currentRowChanged, this,
            [this](int row) { Core().Guarded([this, row] { lvContextsChange(row); }); });
}

// Sets every visible text from the core's translations and refills the type list in the same way.
// It runs at creation and again on each show.
void TfrmSettings::SetCaptions()
{
    setWindowTitle(Translate(u"Settings"_qs));
    btnSave->setToolTip(Translate(u"SaveSettings"_qs));
    btnClose->setToolTip(Translate(u"CloseSettings"_qs));
    pgrSettings->setTabText(pgrSettings->indexOf(pgContexts), Translate(u"Contexts"_qs));
    pgrSettings->setTabText(pgrSettings->indexOf(pgEnvironment), Translate(u"Environment"_qs));

    btnAddContext->setToolTip(Translate(u"AddContext"_qs));
    btnDeleteContext->setToolTip(Translate(u"Delete context"_qs));
    labContextType->setText(Translate(u"Type"_qs));
    labContextName->setText(Translate(u"Context name"_qs));
    labContextGPSLocation->setText(Translate(u"GPS coordinates"_qs));
    labSubContexts->setText(Translate(u"Included contexts"_qs));
    editor_->FillTypeList();

    chkShowOutlineIcons->setText(Translate(u"Show item icons"_qs));
    chkShowDueDatesInOutline->setText(Translate(u"Show dates in Outline"_qs));
    chkShowPriorityScore->setText(Translate(u"Show priority score"_qs));
    chkShowToolbarButtonCaptions->setText(Translate(u"Show caption on toolbar buttons"_qs));
    labStyle->setText(Translate(u"Style"_qs));
    chkAutoSubItemType->setText(Translate(u"Automatically set new subitem type"_qs));
    chkDataAutoSave->setText(Translate(u"Automatically save changes every 5 minutes"_qs));
    chkDataAutoBackup->setText(Translate(u"Automatically create"_qs));
    labBackupFiles->setText(Translate(u"backup files"_qs));
}

void TfrmSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window brought back from the task bar shows again without being opened again.
    if (!event->spontaneous())
        Core().Guarded([this] { FormShow(); });
}

void TfrmSettings::FormShow()
{
    TFormPlacement placement(*this);
    Core().Config()->RestoreForm(u"Settings"_qs, placement);
    placement.KeepOnScreen();
    pgrSettings->setCurrentWidget(pgContexts);
    SetCaptions();
    // Options that were changed but not saved last time are reset here from the config, so each
    // show starts from what Save stored.
    LoadEnvironment();
    // When no context other than Anywhere exists, the list is empty and no row is selected.
    if (lvContexts->count() > 0)
        SelectContextRow(0);
}

void TfrmSettings::LoadEnvironment()
{
    const TConfig& config = *Core().Config();
    cboxStyle->setCurrentIndex(config.StyleNo());
    chkShowOutlineIcons->setChecked(config.ShowOutlineIcons());
    chkShowDueDatesInOutline->setChecked(config.ShowDueDatesInOutline());
    chkShowPriorityScore->setChecked(config.ShowPriorityScore());
    chkShowToolbarButtonCaptions->setChecked(config.ShowToolBarButtonCaptions());
    chkAutoSubItemType->setChecked(config.AutoTypeForSubItems());
    chkDataAutoSave->setChecked(config.AutoSave());
    chkDataAutoBackup->setChecked(config.AutoBackup());
    spinBackupsCount->setValue(config.BackupsCount());
    // setChecked emits no click, so the spin box is enabled here to match the loaded check box.
    chkDataAutoBackupClick();
}

void TfrmSettings::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Close button; only the window's close box keeps a style being tried.
    if (event->matches(QKeySequence::Cancel)) {
        // Guarded like the button itself, so Escape and Close behave the same way.
        Core().Guarded([this] { btnCloseClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Every way out passes through done: Save's accept, Close's reject and the close box's reject. The
// placement is therefore stored in every case.
void TfrmSettings::done(int result)
{
    Core().Guarded([this] { FormClose(); });
    QDialog::done(result);
}

void TfrmSettings::FormClose()
{
    const TFormPlacement placement(*this);
    Core().Config()->StoreForm(u"Settings"_qs, placement);
}

// Tries the chosen colour scheme at once by writing it into the config, recolouring this dialog
// and calling ApplyStyle. It returns on index -1 and on the style already current, such as when
// LoadEnvironment sets the stored index.
void TfrmSettings::cboxStyleChange(int index)
{
    TCore& core = Core();
    if (index < 0 || index == core.Config()->StyleNo())
        return;
    core.Config()->SetStyleNo(index);
    ApplyColourScheme(this, index);
    core.ApplyStyle();
}

void TfrmSettings::chkDataAutoBackupClick()
{
    spinBackupsCount->setEnabled(chkDataAutoBackup->isChecked());
}

// Copies each environment option into the config and saves it. A tried style is already in the
// config from cboxStyleChange, so it is saved along with them.
void TfrmSettings::btnSaveClick()
{
    TConfig& config = *Core().Config();
    config.SetShowOutlineIcons(chkShowOutlineIcons->isChecked());
    config.SetShowPriorityScore(chkShowPriorityScore->isChecked());
    config.SetAutoSave(chkDataAutoSave->isChecked());
    config.SetShowToolBarButtonCaptions(chkShowToolbarButtonCaptions->isChecked());
    config.SetAutoTypeForSubItems(chkAutoSubItemType->isChecked());
    config.SetAutoBackup(chkDataAutoBackup->isChecked());
    config.SetBackupsCount(spinBackupsCount->value());
    config.SetShowDueDatesInOutline(chkShowDueDatesInOutline->isChecked());
    config.Save();
    accept();
}

// Puts back the style from creation, undoing any style tried. The check boxes need no undo, since
// FormShow reloads them from the config on the next show.
void TfrmSettings::btnCloseClick()
{
    TCore& core = Core();
    core.Config()->SetStyleNo(originalStyle_);
    core.ApplyStyle();
    reject();
}

// The new context goes into the editor, the refill gives it a row, and the last row is then
// selected.
void TfrmSettings::btnAddContextClick()
{
    TKavContext& added = ContextCommands::Add();
    editor_->SetContext(&added);
    contextList_->Fill();
    SelectContextRow(lvContexts->count() - 1);
    edContextName->setFocus();
    // Typing replaces the new context's name.
    edContextName->selectAll();
}

void TfrmSettings::btnDeleteContextClick()
{
    TKavContext* doomed = editor_->Context();
    if (!doomed)
        return;
    // The dialog only chooses a replacement; the delete itself happens here.
    TfrmDeleteContext dialog(*doomed, icons_, this);
    dialog.exec();
    TKavContext* replacement = dialog.Replacement();
    // Cancel or the close box leave Replacement null, and the context stays.
    if (!replacement)
        return;
    // Nothing may reach the context once it is gone.
    ShowContext(nullptr);
    ContextCommands::Delete(*doomed, *replacement);
    // The refill drops the deleted context's row and unlinks every context from the old rows.
    contextList_->Fill();
    if (lvContexts->count() > 0) {
        SelectContextRow(0);
        lvContexts->setFocus();
        lvContexts->scrollToTop();
    }
}

void TfrmSettings::lvContextsChange(int row)
{
    // Row changes are ignored while the list is being refilled, and also once the destructor has
    // released contextList_. A row of -1 shows no context.
    if (!contextList_ || contextList_->IsBusy())
        return;
    ShowContext(contextList_->ContextAt(row));
}

// setCurrentRow emits currentRowChanged only when the row actually changes. When the row is
// already current, the context is shown directly, so either way the editor ends on that row's
// context.
void TfrmSettings::SelectContextRow(int row)
{
    if (lvContexts->currentRow() == row)
        ShowContext(contextList_->ContextAt(row));
    else
        lvContexts->setCurrentRow(row);
}

void TfrmSettings::ShowContext(TKavContext* context)
{
    editor_->SetContext(context);
    // The delete button is enabled only while a context is shown.
    btnDeleteContext->setEnabled(context);
}
