#include "mainwindow/NotesBox.h"

#include <QStringView>
#include <QTextBlock>
#include <QTextDocument>

namespace {

bool HasNonBlank(QStringView text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

TNotesBox::TNotesBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_)
            return;
        edited_ = true;
        Q_EMIT edited();
    });
}

void TNotesBox::Load(const QString& note)
{
    // The item's own notes again (a command reloaded the controls): megabytes are not laid out
    // again for nothing. Empty notes all look alike and cost nothing: they are set, which also
    // ends the undo history of the notes shown before.
    const bool same = !edited_ && !note.isEmpty() && note.size() == loaded_.size() &&
                      note.constData() == loaded_.constData();
    edited_ = false;
    if (same)
        return;
    loaded_ = note;
    loading_ = true;
    setPlainText(note);
    loading_ = false;
}

QString TNotesBox::TakeText()
{
    loaded_ = toPlainText();
    edited_ = false;
    return loaded_;
}

bool TNotesBox::HasNotes() const
{
    if (!edited_)
        return HasNonBlank(loaded_);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (HasNonBlank(block.text()))
            return true;
    }
    return false;
}
