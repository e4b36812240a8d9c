/*
 * Syncs the switch and folder of a local publication and turns them into a path ready for
 * appending file names.
 */
#include "LocalPublicationSettings.h"

#include "Serializable/SContext.h"

#include <QDir>

LocalPublicationSettings::LocalPublicationSettings()
    : Serializable(false)
{
}

void LocalPublicationSettings::sync()
{
    context()->sync(QStringLiteral("enabled"), mEnabled);
    context()->sync(QStringLiteral("local_folder"), mLocalFolder);
}

void LocalPublicationSettings::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const LocalPublicationSettings *>(&other)) {
        mEnabled = settings->mEnabled;
        mLocalFolder = settings->mLocalFolder;
    }
}

QString LocalPublicationSettings::folderPath() const
{
    if (!mEnabled)
        return QString();
    const QString cleaned = QDir::cleanPath(mLocalFolder);
    // Without the test an unset folder would become "/", the root; "C:/out/../site/" gives
    // "C:/site/".
    return cleaned.isEmpty() ? QString() : cleaned + QLatin1Char('/');
}
