#pragma once

#include "app/AppCore.h"

#include <QAbstractButton>

// A click as a command of the window: an error that escapes the handler goes to the
// application-wide handler, and the program goes on.
template <typename Handler>
void OnClick(QAbstractButton* button, QObject* receiver, Handler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, receiver,
                     [handler] { Core().Guarded(handler); });
}
