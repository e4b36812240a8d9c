#pragma once

#include "EntityRef.h"

// A reference to an e-mail address (the key).
class EntityMail : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityMail(QObject *parent = nullptr);

    QString generateLink(const LinkGenerationContext &context) const override;
};
