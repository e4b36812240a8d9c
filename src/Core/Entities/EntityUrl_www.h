#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"

// A reference to an external URL (the key), which may hold "{{lang}}"; opens in a new
// window unless told otherwise.
class SITELUNE_EXPORT EntityUrl_www : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityUrl_www(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    QString generateLink(const LinkGenerationContext &context) const override;
};
