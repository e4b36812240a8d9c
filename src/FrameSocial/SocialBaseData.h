#pragma once

#include "MObject.h"

// Base of the entries of the social bar.
class SocialBaseData : public MObject
{
    Q_OBJECT
public:
    explicit SocialBaseData(QObject *parent = nullptr);
};
