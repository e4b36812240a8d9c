#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QScrollArea>

// The scrolling page that holds one sheet.
class ZARNKIT_EXPORT SettingsSheetWrapper : public QScrollArea
{
    Q_OBJECT
public:
    explicit SettingsSheetWrapper(QWidget *parent = nullptr);
};
