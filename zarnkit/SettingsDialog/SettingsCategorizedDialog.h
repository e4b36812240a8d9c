#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QList>
#include <QMap>

class BaseSettingsSheet;
class SettingsCategorizedWidget;

// A modal dialog of sheets behind a menu. Subclasses create their sheets and register each with
// an optional shortcut by which a caller opens the dialog on that sheet.
class ZARNKIT_EXPORT SettingsCategorizedDialog : public Dialog
{
    Q_OBJECT
public:
    explicit SettingsCategorizedDialog(QWidget *parent = nullptr);
    ~SettingsCategorizedDialog() override;

    // Shows the first sheet when none was chosen, then runs the dialog.
    int exec() override;

    SettingsCategorizedWidget *categorizedWidget() const { return mWidget; }

protected:
    QSize firstSize() const override;

    void addSheet(BaseSettingsSheet *sheet, const QString &shortcut);
    // A row past the end appends.
    void insertSheet(BaseSettingsSheet *sheet, int row, const QString &shortcut);
    void setCurrentSheet(BaseSettingsSheet *sheet);
    // An empty or unknown shortcut is ignored.
    void setCurrentSheetShortcut(const QString &shortcut);

    // In insertion order.
    QList<BaseSettingsSheet *> sheets() const { return mSheets; }

private:
    SettingsCategorizedWidget *mWidget = nullptr;
    QList<BaseSettingsSheet *> mSheets;
    QMap<QString, BaseSettingsSheet *> mShortcuts;
};
