#pragma once

#include "src/sitelune_global.h"

#include <QString>

// One block of CSS text handed from a component to the page being written.
struct SITELUNE_EXPORT CssBlock
{
    int kind = 0;
    QString text;
    int order = 0;

    // The page keeps one block per key.
    QString key() const
    {
        return QString::number(kind) + QLatin1Char('_') + text + QLatin1Char('_') + QString::number(order);
    }
};
