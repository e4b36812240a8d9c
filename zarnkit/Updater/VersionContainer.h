/*
 * Holds one version text, which setVersion replaces and sync hands to the serialization context.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

#include <QString>

// The content of a "version.xml" file: one dotted version text.
class ZARNKIT_EXPORT VersionContainer : public Serializable
{
public:
    VersionContainer();
    VersionContainer(const VersionContainer &other) = default;
    VersionContainer &operator=(const VersionContainer &other) = default;
    ~VersionContainer() override;

    void sync() override;

    QString version() const { return mVersion; }
    void setVersion(const QString &version) { mVersion = version; }

private:
    // Empty in a new container; setVersion stores any text without checking its form.
    QString mVersion;
};
