/*
 * Declares a settings sheet with one text browser, its widgets hidden in a private struct.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "BaseAppSettingSheet.h"

#include <memory>

class QTextBrowser;

// The credits page delivered with the application.
class ZARNKIT_EXPORT CreditAppSettingSheet : public BaseAppSettingSheet
{
    Q_OBJECT
public:
    CreditAppSettingSheet(const QString &title, UserApplicationSettings *settings);
    ~CreditAppSettingSheet() override;

    QTextBrowser *browser() const;

private:
    // Complete only in the .cpp, so the header needs no layout or browser include.
    struct Form;
    std::unique_ptr<Form> ui;
};
