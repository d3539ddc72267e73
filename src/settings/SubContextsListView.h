#pragma once

#include <QObject>

class QListWidget;
class QListWidgetItem;
class TIconImages;
class TKavContext;

// Fills the check list of the contexts that the edited context includes (every other context,
// the Anywhere context among them) and turns the user's ticks into inclusions at once.
class TSubContextsListView final : public QObject {
    Q_OBJECT

public:
    TSubContextsListView(QListWidget& list, const TIconImages& icons);
    ~TSubContextsListView() override;

    // The rows of the context's inclusions; no rows for none.
    void Show(TKavContext* edited);

private:
    void RowChanged(QListWidgetItem* item);
    void ForgetRows();

    QListWidget& list_;
    const TIconImages& icons_;
    TKavContext* edited_ = nullptr;
    bool filling_ = false;
};
