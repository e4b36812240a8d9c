#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QColor>
#include <QObject>
#include <QString>

// Notification colours, CSS colour texts, grey and random colours.
class ZARNCOMMON_EXPORT ColorUtils : public QObject
{
    Q_OBJECT

public:
    enum NotificationType {
        Information = 0,
        Success = 1,
        Warning = 2,
        Error = 3
    };

    ~ColorUtils() override;

    // Black for a type outside the enumeration.
    static QColor bootstrapColorBackground(NotificationType type);
    static QColor bootstrapColorText(NotificationType type);

    // "rgba(r, g, b, a)", "rgb(r, g, b)", "#rgb", "#rrggbb", "#aarrggbb" or an SVG colour name;
    // an invalid colour for anything else.
    static QColor colorFromCss(const QString &text);
    static QString colorToCss(const QColor &color);

    static QColor grayColor(const QColor &color);
    static QColor randomColor();
};
