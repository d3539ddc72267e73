#pragma once

#include <QObject>
#include <memory>

class QLineEdit;
class QListWidget;
class TChooser;
class TIconImages;
class TKavContext;
class TMarkupComboBox;
class TSubContextsListView;

// Binds the name field, the type list and the included-contexts list to one context: showing
// a context changes nothing, and each edit the user makes (every character typed, another
// type) goes into the model at once. Without a context the fields are empty and disabled, so
// no edit can reach a context that is gone.
class TContextEditor final : public QObject {
    Q_OBJECT

public:
    // The type list shows the chooser, which outlives the editor.
    TContextEditor(QLineEdit& name, TMarkupComboBox& type, TChooser& types,
                   QListWidget& subContexts, const TIconImages& icons);
    ~TContextEditor() override;

    TKavContext* Context() const { return context_; }
    void SetContext(TKavContext* context);
    // The four types a user can give a context, each as its icon and its name in the current
    // language; the index is the type's code.
    void FillTypeList();

private:
    void ShowType();
    void NameChange(const QString& name);
    void TypeChosen(int index);

    QLineEdit& name_;
    TMarkupComboBox& type_;
    TChooser& types_;
    std::unique_ptr<TSubContextsListView> subContexts_;
    TKavContext* context_ = nullptr;
};
