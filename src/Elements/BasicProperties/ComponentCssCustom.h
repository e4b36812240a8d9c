#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// CSS class names a developer adds to an element, separated by white space.
class SITELUNE_EXPORT ComponentCssCustom : public MObject
{
    Q_OBJECT
public:
    explicit ComponentCssCustom(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    QString classes() const { return mClasses; }
    void setClasses(const QString &classes) { mClasses = classes; }
    // Bound to the editor's line edit.
    QString *classesPointer() { return &mClasses; }

private:
    QString mClasses;
};
