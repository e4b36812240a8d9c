#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QMap>
#include <QStackedWidget>

class BaseSettingsSheet;
class QScrollArea;

// The right side of a settings dialog: one scrolling page per sheet.
class ZARNKIT_EXPORT SettingsPanelWidget : public QStackedWidget
{
    Q_OBJECT
public:
    explicit SettingsPanelWidget(QWidget *parent = nullptr);

    void addSheet(BaseSettingsSheet *sheet);
    // An unknown uuid leaves the current page.
    void changeSheet(const QString &uuid);

private:
    QMap<QString, QScrollArea *> mPages;
};
