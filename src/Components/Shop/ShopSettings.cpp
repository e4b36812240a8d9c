#include "ShopSettings.h"

#include "Serializable/SContext.h"

#include <QDir>

ShopSettings::ShopSettings()
    : Serializable(false)
{
}

void ShopSettings::sync()
{
    context()->sync(QStringLiteral("relative_path"), mRelativePath);
}

void ShopSettings::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const ShopSettings *>(&other))
        mRelativePath = settings->mRelativePath;
}

QString ShopSettings::relativePath() const
{
    return mRelativePath == QLatin1String(".") ? QString() : mRelativePath;
}

void ShopSettings::setRelativePath(const QString &path)
{
    mRelativePath = QDir::cleanPath(path);
}
