#pragma once

#include "MObject.h"
#include "MObjectBasicContainer.h"

// A model object whose only member is a list of model objects of any classes: carries several
// objects as one dump (root "dump", the list under its name).
class SERIALIZABLE_EXPORT MObjectListSerializer : public MObject
{
    Q_OBJECT
public:
    // An empty name stands for "list".
    explicit MObjectListSerializer(const QString &listName = QString(), QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString listName() const { return mListName; }
    MObjectBasicContainer &objects() { return mObjects; }
    const MObjectBasicContainer &objects() const { return mObjects; }

private:
    QString mListName;
    MObjectBasicContainer mObjects;
};
