/*
 * Checks whether a list of objects shares an ancestry or one exact class, using Qt's meta-object
 * data, and stops at the first mismatch.
 */
#include "ListUtils.h"

#include <QObject>

#include <algorithm>
#include <cstring>

bool ListUtils::allObjectInherits(const QList<QObject *> &objects, const char *className)
{
    if (objects.isEmpty())
        return false;
    return std::all_of(objects.cbegin(), objects.cend(), [className](const QObject *object) {
        return object->inherits(className);
    });
}

bool ListUtils::allObjectIsSameClass(const QList<QObject *> &objects)
{
    // Needed before first(), which must not be called on an empty list.
    if (objects.isEmpty())
        return false;
    const char *first = objects.first()->metaObject()->className();
    return std::all_of(objects.cbegin(), objects.cend(), [first](const QObject *object) {
        return std::strcmp(object->metaObject()->className(), first) == 0;
    });
}
