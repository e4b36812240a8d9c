/*
 * Declares a settings sheet that keeps its widgets behind the forward-declared Form.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "BaseAppSettingSheet.h"

#include <memory>

class QTextBrowser;

// The installed version's change log.
class ZARNKIT_EXPORT ChangeLogAppSettingSheet : public BaseAppSettingSheet
{
    Q_OBJECT
public:
    ChangeLogAppSettingSheet(const QString &title, UserApplicationSettings *settings);
    // Defined in the .cpp, where Form is complete, because unique_ptr needs that to delete it.
    ~ChangeLogAppSettingSheet() override;

    QTextBrowser *browser() const;

private:
    struct Form;
    std::unique_ptr<Form> ui;
};
