#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

// A registered class without data, kept for the class name it reserves in message files.
class ZARNKIT_EXPORT TagItemLocalization : public Serializable
{
public:
    TagItemLocalization();
    ~TagItemLocalization() override;

    QString className() const override;
    QString classNameForInstMap() const override;
    bool isPolyUse() const override;
    void sync() override;

    static Serializable *newInstance();

private:
    static const bool sRegisteredForInstMap;
};
