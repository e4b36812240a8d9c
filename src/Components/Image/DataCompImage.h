#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class EntityRefImage;

// The image component.
class SITELUNE_EXPORT DataCompImage : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompImage(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;

    // The image shown; an empty key until one is chosen or imported.
    EntityRefImage *image() const { return mImage; }

private:
    EntityRefImage *mImage;
};
