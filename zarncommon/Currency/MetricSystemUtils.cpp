/*
 * Maps a kind of quantity to its metric unit symbol; a type value outside the enumeration passes
 * the switch and gives an empty string.
 */
#include "MetricSystemUtils.h"

MetricSystemUtils::MetricSystemUtils(QObject *parent)
    : QObject(parent)
{
}

QString MetricSystemUtils::symbol(TypeGrandeur type, SystemMetric system, Display display)
{
    if (system != Metric || display != Symbol)
        return QString();
    switch (type) {
    case Length:
        return QStringLiteral("m");
    case Weight:
        return QStringLiteral("Kg");
    case Distance:
        return QStringLiteral("Km");
    }
    return QString();
}
