#pragma once

#include "views/Chooser.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class TIconImages;
class TKavContext;
class TMarkupComboBox;

// Asks which context takes over the items of a context before it is deleted. The list offers
// every other context, the Anywhere context first and chosen; the context itself is not
// offered, since its items would then keep a context that no longer exists. The dialog only
// chooses: the caller replaces and deletes.
class TfrmDeleteContext final : public QDialog {
    Q_OBJECT

public:
    // The context and the pictures outlive the dialog.
    TfrmDeleteContext(const TKavContext& context, const TIconImages& icons,
                      QWidget* parent = nullptr);
    ~TfrmDeleteContext() override;

    // After the dialog has closed: the chosen context, or none when nothing is to be deleted.
    TKavContext* Replacement() const { return replacement_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout(const TIconImages& icons);
    void FormShow();
    void btnDeleteClick();

    const TKavContext& context_;
    std::vector<TKavContext*> candidates_;
    TKavContext* replacement_ = nullptr;
    TChooser contexts_;

    QLabel* labReplaceContext;
    TMarkupComboBox* cboxContext;
    QPushButton* btnDelete;
    QPushButton* btnCancel;
};
