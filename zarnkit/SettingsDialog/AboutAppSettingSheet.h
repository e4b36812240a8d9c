/*
 * Declares a settings page whose widgets are hidden in a private Form, keeping their types out of
 * this header.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "BaseAppSettingSheet.h"

#include <memory>

// The application's icon, version and build.
class ZARNKIT_EXPORT AboutAppSettingSheet : public BaseAppSettingSheet
{
    Q_OBJECT
public:
    AboutAppSettingSheet(const QString &title, UserApplicationSettings *settings);
    ~AboutAppSettingSheet() override;

private:
    struct Form;
    std::unique_ptr<Form> ui;
};
