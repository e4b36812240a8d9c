#include "EntitySynchronisable.h"

#include <QCryptographicHash>

QString EntitySynchronisable::shortenFileName(const QString &name, bool shorten)
{
    if (!shorten)
        return name;
    const int queryStart = name.indexOf(QLatin1Char('?'));
    const QString path = queryStart < 0 ? name : name.left(queryStart);
    const QString query = queryStart < 0 ? QString() : name.mid(queryStart);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString fileName = path.mid(slash + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (fileName.size() <= 25 || dot <= 0 || dot == fileName.size() - 1)
        return name;
    const QString baseName = fileName.left(dot);
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(baseName.toUtf8(), QCryptographicHash::Md5).toHex());
    return folder + hash + fileName.mid(dot) + query;
}
