#pragma once

#include "platform/DateTime.h"

#include <QDateEdit>

// A date picker for a stored date-time, in the user's short date form with a four-digit year,
// with a calendar to pick from. Until the user changes the date, Value() is the stored value
// exactly, time of day included, whatever the picker can show; a date the user picks keeps
// that time of day.
class TDatePicker final : public QDateEdit {
    Q_OBJECT

public:
    explicit TDatePicker(QWidget* parent = nullptr);

    // Not an edit: nothing is announced.
    void SetValue(TDateTime value);
    TDateTime Value() const;

Q_SIGNALS:
    // The user changed the date.
    void edited();

private:
    TDateTime value_ = DateTime::Zero;
    bool edited_ = false;
    bool loading_ = false;
};
