#pragma once

#include "EntityRef.h"

// A reference to a text style (the key is the style id).
class EntityTextStyle : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityTextStyle(QObject *parent = nullptr);
    explicit EntityTextStyle(const QString &styleId, QObject *parent = nullptr);
};
