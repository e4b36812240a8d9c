#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

// A class without data or registration, kept beside TagItemLocalization.
class ZARNKIT_EXPORT TagsLocalizationGroup : public Serializable
{
public:
    TagsLocalizationGroup();
    ~TagsLocalizationGroup() override;

    void sync() override;
};
