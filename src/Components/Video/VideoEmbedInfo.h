#pragma once

#include "src/sitelune_global.h"

#include <QSize>
#include <QString>

// What the video component reads from the code the user pastes: the video's address and the
// size its width and height give.
class SITELUNE_EXPORT VideoEmbedInfo
{
public:
    QString url;
    QSize size;

    // Width and height of at least 1.
    bool isSizeValid() const;
    // Width divided by height; 16 / 9 when the size is not valid.
    double aspectRatio() const;
};
