#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Find dialog: the text to look for and whether the notes count too. It opens empty each
// time; what it asked for is its result only when the user pressed Find (or Enter), so that
// closing it any other way searches nothing.
class TfrmFind final : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFind(QWidget* parent = nullptr);

    // Empty and false unless the Find button closed the dialog.
    const QString& SearchedString() const { return searchedString_; }
    bool IncludingNotes() const { return includingNotes_; }

private:
    void BuildLayout();
    void SetCaptions();
    void btnFindClick();

    QString searchedString_;
    bool includingNotes_ = false;

    QLabel* labSearchedString;
    QLineEdit* edSearchedString;
    QPushButton* btnFind;
    QCheckBox* chkIncludingNotes;
};
