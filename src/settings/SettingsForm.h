#pragma once

#include "views/Chooser.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TContextEditor;
class TContextListView;
class TIconImages;
class TKavContext;
class TMarkupComboBox;

// The settings dialog: the Contexts page edits the contexts and their inclusions in the model
// at once; the Environment page edits the preferences, which take effect only on Save. A style
// picked in the list shows at once in every window; Close (or Escape) puts the one back that
// was configured when the dialog opened, while the window's close box keeps the new one.
class TfrmSettings final : public QDialog {
    Q_OBJECT

public:
    // The pictures outlive the dialog.
    explicit TfrmSettings(const TIconImages& icons, QWidget* parent = nullptr);
    ~TfrmSettings() override;

    // Every way of closing ends here: the window's placement is stored.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void BuildLayout();
    QWidget* BuildToolBar();
    QWidget* BuildContextsPage();
    QWidget* BuildEnvironmentPage();
    void ConnectHandlers();
    void SetCaptions();
    void FormShow();
    void FormClose();
    void LoadEnvironment();

    void cboxStyleChange(int index);
    void chkDataAutoBackupClick();
    void btnSaveClick();
    void btnCloseClick();
    void btnAddContextClick();
    void btnDeleteContextClick();
    void lvContextsChange(int row);

    // The row becomes the current one and its context (none for no row) the edited one.
    void SelectContextRow(int row);
    void ShowContext(TKavContext* context);

    const TIconImages& icons_;
    int originalStyle_ = 0;
    TChooser contextTypes_; // shown by cboxContextType
    std::unique_ptr<TContextListView> contextList_;
    std::unique_ptr<TContextEditor> editor_;

    QToolButton* btnSave;
    QToolButton* btnClose;
    QTabWidget* pgrSettings;
    QWidget* pgContexts;
    QWidget* pgEnvironment;

    QToolButton* btnAddContext;
    QToolButton* btnDeleteContext;
    QListWidget* lvContexts;
    QLabel* labContextType;
    TMarkupComboBox* cboxContextType;
    QLabel* labContextName;
    QLineEdit* edContextName;
    QLabel* labContextGPSLocation;
    QLineEdit* edContextGPSLocation;
    QLabel* labSubContexts;
    QListWidget* lvSubContexts;

    QCheckBox* chkShowOutlineIcons;
    QCheckBox* chkShowDueDatesInOutline;
    QCheckBox* chkShowPriorityScore;
    QCheckBox* chkShowToolbarButtonCaptions;
    QLabel* labStyle;
    QComboBox* cboxStyle;
    QCheckBox* chkAutoSubItemType;
    QCheckBox* chkDataAutoSave;
    QCheckBox* chkDataAutoBackup;
    QSpinBox* spinBackupsCount;
    QLabel* labBackupFiles;
};
