/*
 * Keeps the shop's folder in the project and decides which paths are acceptable. Reading a project
 * applies the safety test itself, whereas setRelativePath only cleans, so its callers test the
 * text first.
 */
#include "ShopSettings.h"

#include "Serializable/SContext.h"
#include "platform/log/Log.h"

#include <QDir>

ShopSettings::ShopSettings()
    : Serializable(false)
{
}

void ShopSettings::sync()
{
    context()->sync(QStringLiteral("relative_path"), mRelativePath);
    // A project from elsewhere may hold any text here: a path leaving the site's folder is
    // not kept.
    if (context()->mode() == SContext::Read && !isSafeRelativePath(mRelativePath)) {
        SLLOG(LogFailure) << QStringLiteral("shop path refused: it leaves the site's folder");
        mRelativePath.clear();
    }
}

void ShopSettings::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const ShopSettings *>(&other))
        mRelativePath = settings->mRelativePath;
}

QString ShopSettings::relativePath() const
{
    // Cleaning "./" or "a/.." leaves ".", which means the site's folder just as an empty path
    // does.
    return mRelativePath == QLatin1String(".") ? QString() : mRelativePath;
}

bool ShopSettings::isSafeRelativePath(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String("."))
        return true;
    // The test of the second character refuses drive forms such as "C:shop", which name no folder
    // under the site.
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) || QDir::isAbsolutePath(path)
        || (path.size() > 1 && path.at(1) == QLatin1Char(':')))
        return false;
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    // Whole segments are compared: "a/../b" is refused, "a..b" passes.
    const QStringList segments = path.split(QLatin1Char('/'));
    return !segments.contains(QStringLiteral(".."));
}

void ShopSettings::setRelativePath(const QString &path)
{
    mRelativePath = QDir::cleanPath(path);
}
