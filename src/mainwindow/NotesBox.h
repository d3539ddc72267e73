#pragma once

#include <QPlainTextEdit>
#include <QString>

// The notes of the current item. Notes may run to megabytes, so a key press costs no more than
// the edit itself: the box only remembers that its text changed, and the text is taken out when
// the change is written.
class TNotesBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TNotesBox(QWidget* parent = nullptr);

    // Not an edit: nothing is announced. The very notes the box holds are not set again.
    void Load(const QString& note);
    // The user changed the text since it was loaded or taken.
    bool IsEdited() const { return edited_; }
    // The text, which from now on counts as unchanged.
    QString TakeText();
    // Anything but blanks in the text; looks no further than the first character that is not
    // a blank.
    bool HasNotes() const;

Q_SIGNALS:
    void edited();

private:
    QString loaded_; // shares the item's notes: no copy
    bool edited_ = false;
    bool loading_ = false;
};
