#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

// Carries model objects of any classes as one dump (clipboard, drag and drop).
class SITELUNE_EXPORT AppMimeDataWrapper : public MObject
{
    Q_OBJECT
public:
    explicit AppMimeDataWrapper(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    MObjectContainer<MObject> &content() { return mContent; }

private:
    MObjectContainer<MObject> mContent;
};
