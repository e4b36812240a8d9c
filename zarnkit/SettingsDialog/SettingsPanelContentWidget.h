#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

// A plain container for the content of a sheet.
class ZARNKIT_EXPORT SettingsPanelContentWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPanelContentWidget(QWidget *parent = nullptr);
};
