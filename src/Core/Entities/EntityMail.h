#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"

// A reference to an e-mail address (the key).
class SITELUNE_EXPORT EntityMail : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityMail(QObject *parent = nullptr);

    QString generateLink(const LinkGenerationContext &context) const override;
};
