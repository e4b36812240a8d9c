#pragma once

#include "LocalPublicationSettings.h"
#include "Serializable.h"

#include <QString>

// Where a project publishes, stored in "publication_settings.xml" of its settings folder.
class PublicationSettings : public Serializable
{
public:
    PublicationSettings();

    void sync() override;
    void copy(const Serializable &other) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    bool ignoreServerTester() const { return mIgnoreServerTester; }
    void setIgnoreServerTester(bool ignore) { mIgnoreServerTester = ignore; }
    bool isFirstPublication() const { return mFirstPublication; }
    void setFirstPublication(bool first) { mFirstPublication = first; }
    LocalPublicationSettings &localPublication() { return mLocalPublication; }
    const LocalPublicationSettings &localPublication() const { return mLocalPublication; }

private:
    QString mName;
    bool mIgnoreServerTester = false;
    bool mFirstPublication = true;
    LocalPublicationSettings mLocalPublication;
};
