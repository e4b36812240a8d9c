#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>
#include <QStringList>

// One thematic filter of the web-message editor: a message belongs to it when its key holds
// one of the patterns.
class ZARNKIT_EXPORT FilteringMessageItemInfos
{
public:
    FilteringMessageItemInfos() = default;

    // An empty label stands for no filter.
    bool isEmpty() const { return label.isEmpty(); }

    QString label;
    QStringList patterns;
    QString extraInfoTitle;
    QString extraInfoText;
};
