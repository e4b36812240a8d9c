#pragma once

#include "src/sitelune_global.h"

#include <QMetaType>
#include <QString>

// A page that matched a search: by its content (keywords, references), or only by its name.
class SITELUNE_EXPORT InfoFoundItem
{
public:
    QString key;
    bool inContent = false;
};

Q_DECLARE_METATYPE(InfoFoundItem)
