#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

class BaseSettingsSheet;
class QListWidget;
class QListWidgetItem;

// The left side of a settings dialog: one entry per sheet, plus optional plain entries,
// categories and separators.
class ZARNKIT_EXPORT MenuSettingsPanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MenuSettingsPanelWidget(QWidget *parent = nullptr);

    void addMenu(BaseSettingsSheet *sheet);
    // A row past the end appends.
    void insertMenu(int row, BaseSettingsSheet *sheet);
    void addMenu(const QString &text);
    void addCategory(const QString &name);
    void addSeparator();

    // Makes the first row current when none is.
    void initDisplaySettings();
    void setCurrentSheet(BaseSettingsSheet *sheet);

    QListWidget *listWidget() const { return mListWidget; }

signals:
    void currentSheetChanged(const QString &uuid);

public slots:
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    QListWidget *mListWidget = nullptr;
};
