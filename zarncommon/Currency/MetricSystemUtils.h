#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QObject>
#include <QString>

// Unit symbols of quantities.
class ZARNCOMMON_EXPORT MetricSystemUtils : public QObject
{
    Q_OBJECT
public:
    enum TypeGrandeur { Length = 0, Weight = 1, Distance = 2 };
    Q_ENUM(TypeGrandeur)
    enum SystemMetric { Metric = 0 };
    Q_ENUM(SystemMetric)
    enum Display { Symbol = 0 };
    Q_ENUM(Display)

    explicit MetricSystemUtils(QObject *parent = nullptr);

    // Empty for any combination other than the metric system shown as a symbol.
    static QString symbol(TypeGrandeur type, SystemMetric system, Display display);
};
