#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// Base of the entries of the social bar.
class SITELUNE_EXPORT SocialBaseData : public MObject
{
    Q_OBJECT
public:
    explicit SocialBaseData(QObject *parent = nullptr);
};
