/*
 * Judges from its text alone, without looking at the disk, whether a relative path stays under a
 * root, and joins the two only if it does.
 */
#include "OutputPath.h"

#include "platform/log/Log.h"

#include <QDir>

bool OutputPath::isSafe(const QString &relativePath)
{
    if (relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(relativePath))
        return false;
    if (relativePath.contains(QLatin1Char('\\')) || relativePath.contains(QChar(0)))
        return false;
    // Refuses "C:x" as well as "C:/x" on every platform, also where QDir does not see them as
    // absolute.
    if (relativePath.size() >= 2 && relativePath.at(0).isLetter() && relativePath.at(1) == QLatin1Char(':'))
        return false;
    const QStringList segments = relativePath.split(QLatin1Char('/'));
    // Tested before cleaning, which would turn "a/../b" into "b"; a name such as "a..b" passes.
    for (const QString &segment : segments) {
        if (segment == QLatin1String(".."))
            return false;
    }
    const QString cleaned = QDir::cleanPath(relativePath);
    return !cleaned.isEmpty() && cleaned != QLatin1String(".") && !cleaned.startsWith(QLatin1String("../"))
           && cleaned != QLatin1String("..");
}

QString OutputPath::resolve(const QString &root, const QString &relativePath)
{
    if (root.isEmpty() || !isSafe(relativePath)) {
        SLLOG(LogFailure) << QStringLiteral("path refused, outside the output root:") << relativePath;
        return QString();
    }
    // "/out" and "/out/" both give "/out/a.html".
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return base + relativePath;
}

QString OutputPath::cleaned(const QString &relativePath)
{
    return QDir::cleanPath(relativePath);
}
