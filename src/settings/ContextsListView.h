#pragma once

class QListWidget;
class TContextRowItem;
class TIconImages;
class TKavContext;

// Fills the settings dialog's list of contexts: one row per context in the order of the
// context list, the built-in Anywhere context left out, which the user can neither edit nor
// delete. Each context knows its row while the list shows it; the rows forget their contexts
// again when the view goes.
class TContextListView {
public:
    TContextListView(QListWidget& list, const TIconImages& icons);
    ~TContextListView();
    TContextListView(const TContextListView&) = delete;
    TContextListView& operator=(const TContextListView&) = delete;

    void Fill();
    // While the list is being filled; its selection changes then mean nothing.
    bool IsBusy() const { return busy_; }

    // The context of the row; none outside the rows.
    TKavContext* ContextAt(int row) const;

private:
    void ForgetRows();

    QListWidget& list_;
    const TIconImages& icons_;
    bool busy_ = false;
};
