#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

// Runs the work on the modal window of the type as soon as it shows: it looks now and then,
// since the window may come only after the events that run meanwhile. A window that the work
// leaves open (a check failed) is closed, so that no failure hangs the test; the look-out goes
// with its owner, so that a window that never came cannot leave it to a later test.
template <typename TWindow> void WhenShown(QObject& owner, std::function<void(TWindow&)> work)
{
    auto* look = new QTimer(&owner);
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, [look, work] {
        QPointer<TWindow> window = qobject_cast<TWindow*>(QApplication::activeModalWidget());
        if (!window)
            return;
        look->stop();
        look->deleteLater();
        work(*window);
        if (window && window->isVisible())
            window->reject();
    });
    look->start();
}
