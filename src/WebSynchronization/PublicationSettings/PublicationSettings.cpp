#include "PublicationSettings.h"

#include "SContext.h"

PublicationSettings::PublicationSettings()
    : Serializable(false)
{
}

void PublicationSettings::sync()
{
    context()->sync(QStringLiteral("name"), mName);
    context()->sync(QStringLiteral("ignore_server_tester_during_publication"), mIgnoreServerTester);
    context()->sync(QStringLiteral("fisrt_publication"), mFirstPublication);
    context()->sync(QStringLiteral("locals_publication"), mLocalPublication);
}

void PublicationSettings::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const PublicationSettings *>(&other)) {
        mName = settings->mName;
        mIgnoreServerTester = settings->mIgnoreServerTester;
        mFirstPublication = settings->mFirstPublication;
        mLocalPublication = settings->mLocalPublication;
    }
}
