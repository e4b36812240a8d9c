#pragma once

#include "Project.h"

#include <QPointer>

// The object of type T that lives while the open project does: made on first use for
// Project::instance(), deleted when that project is about to close.
template <typename T>
T *projectScopedInstance(QPointer<T> &slot)
{
    if (slot)
        return slot;
    Project *project = Project::instance();
    auto *object = new T(project);
    slot = object;
    QObject::connect(project, &Project::projectIsAboutToClose, object, [&slot, object]() {
        if (slot == object)
            slot = nullptr;
        object->deleteLater();
    });
    return object;
}
