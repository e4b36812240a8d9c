#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>

// What a caller adds to the support form: an extra check box and the forum's address.
class ZARNKIT_EXPORT SupportContactFormExtra
{
public:
    // The extra check box is hidden while its label is empty.
    QString extraCheckBoxLabel;
    // Sent under "extra" when the extra check box is ticked.
    QString extraValue;
    // Shown in the explanation; without it the explanation names no forum.
    QString forumLink;
};
