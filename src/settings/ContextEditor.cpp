/*
 * Links the name field and the type list to the shown context. Each user edit goes straight into
 * that context through ContextCommands inside Core().Guarded. SetContext only fills the fields and
 * enables them.
 */
#include "settings/ContextEditor.h"

#include "app/AppCore.h"
#include "model/ContextCommands.h"
#include "model/Contexts.h"
#include "settings/SubContextsListView.h"
#include "views/Chooser.h"
#include "views/Icons.h"
#include "widgets/MarkupComboBox.h"

#include <QLineEdit>

namespace {

// The types a user gives a context; Anywhere belongs to the built-in context alone.
constexpr TContextType EditableTypes[] = {TContextType::Place, TContextType::Person,
                                          TContextType::Computer, TContextType::Phone};

bool IsEditable(TContextType type)
{
    return type != TContextType::Anywhere;
}

} // namespace

TContextEditor::TContextEditor(QLineEdit& name, TMarkupComboBox& type, TChooser& types,
                               QListWidget& subContexts, const TIconImages& icons)
    : name_(name), type_(type), types_(types),
      subContexts_(std::make_unique<TSubContextsListView>(subContexts, icons))
{
    // The user's edits only: a name longer than the field holds shows cut, and showing a
    // context must not rename it.
    connect(&name_, &QLineEdit::textEdited, this, &TContextEditor::NameChange);
    // TypeChosen answers the user's pick in the type box and then marks that entry selected in the
    // chooser itself.
    connect(&type_, &TMarkupComboBox::entryChosen, this, &TContextEditor::TypeChosen);
    // The editor starts with no context, so the fields start empty and disabled.
    SetContext(nullptr);
}

TContextEditor::~TContextEditor() = default;

void TContextEditor::SetContext(TKavContext* context)
{
    context_ = context;
    subContexts_->Show(context);
    ShowType();
    // setText emits no textEdited, so showing a context never reaches NameChange.
    name_.setText(context ? context->Name() : QString());
    name_.setEnabled(context);
    type_.setEnabled(context);
}

// Builds the entries in the order of EditableTypes, then selects the shown context's type in the
// new list.
void TContextEditor::FillTypeList()
{
    types_.Clear();
    for (TContextType type : EditableTypes) {
        types_.Add(TIconProvider::IconMarkup(ContextTypeIconKind(type)) + u' ' +
                   Core().Translate(ContextTypeName(type)));
    }
    ShowType();
}

// Selects the entry at the type's code, so the entries' order must follow the type codes. With no
// context, nothing is selected.
void TContextEditor::ShowType()
{
    if (!context_)
        types_.Select(-1);
    else if (IsEditable(context_->ContextType()))
        types_.Select(int(context_->ContextType()));
}

void TContextEditor::NameChange(const QString& name)
{
    if (context_)
        Core().Guarded([this, &name] { ContextCommands::Rename(*context_, name); });
}

// Ignores a pick when there is no context or the index is outside the four entries. Otherwise it
// maps the index through EditableTypes: index 1 gives Person.
void TContextEditor::TypeChosen(int index)
{
    if (!context_ || index < 0 || index >= int(std::size(EditableTypes)))
        return;
    types_.Select(index);
    Core().Guarded([this, index] { ContextCommands::SetType(*context_, EditableTypes[index]); });
}
