/*
 * Keeps the stored date-time beside the shown date. SetValue loads both with the change handler
 * muted, and Value gives the stored one back until a user's change marks it edited.
 */
#include "mainwindow/DatePicker.h"

#include "app/AppCore.h"

#include <QCalendarWidget>

TDatePicker::TDatePicker(QWidget* parent) : QDateEdit(parent)
{
    // The years the scheduling can reach.
    setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    setDisplayFormat(Core().Regional().ShortDateForm());
    setCalendarPopup(true);
    calendarWidget()->setGridVisible(true);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (loading_)
            return;
        edited_ = true;
        Q_EMIT edited();
    });
}

void TDatePicker::SetValue(TDateTime value)
{
    loading_ = true;
    setDate(DateTime::ToDate(value));
    loading_ = false;
    value_ = value;
    edited_ = false;
}

TDateTime TDatePicker::Value() const
{
    // An edited date keeps the stored time of day: 5 March 10:30 changed to 7 March gives 7 March
    // 10:30.
    return edited_ ? DateTime::Compose(date(), DateTime::ToTime(value_)) : value_;
}
