#pragma once

#include <QListWidget>
#include <QScopeGuard>

// Empties the list and fills it again in one repaint. The flag stays up meanwhile, so that the
// list's signals can tell the filling from the user.
template <typename Fill> void RefillList(QListWidget& list, bool& filling, Fill fill)
{
    filling = true;
    list.setUpdatesEnabled(false);
    const auto done = qScopeGuard([&] {
        list.setUpdatesEnabled(true);
        filling = false;
    });
    list.clear();
    fill();
}
