#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"

// A reference to a text style (the key is the style id).
class SITELUNE_EXPORT EntityTextStyle : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityTextStyle(QObject *parent = nullptr);
    explicit EntityTextStyle(const QString &styleId, QObject *parent = nullptr);
};
