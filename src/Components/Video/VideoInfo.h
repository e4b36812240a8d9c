#pragma once

#include "src/sitelune_global.h"

#include <QSize>
#include <QString>

// What the video component reads from the code the user pastes: the embed address of a
// recognised video and the size its width and height attributes declare.
class SITELUNE_EXPORT VideoInfo
{
public:
    QString url;
    QSize size;

    // Width and height both positive.
    bool hasSize() const;
    // Width divided by height; 16 / 9 without a size.
    double ratio() const;
};
