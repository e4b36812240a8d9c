#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

class PublicationSettings_MObject;

// The still older layout of "publication.xml": the record under "main".
class SITELUNE_EXPORT PublicationMultiSettings : public MObject
{
    Q_OBJECT
public:
    explicit PublicationMultiSettings(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    PublicationSettings_MObject *main() const { return mMain; }

private:
    PublicationSettings_MObject *mMain;
};
