#pragma once

#include <QString>
#include <utility>

// A new widget with the object name by which tests and the keyboard's users find it.
template <typename TWidget, typename... Args> TWidget* Named(const QString& name, Args&&... args)
{
    auto* widget = new TWidget(std::forward<Args>(args)...);
    widget->setObjectName(name);
    return widget;
}
