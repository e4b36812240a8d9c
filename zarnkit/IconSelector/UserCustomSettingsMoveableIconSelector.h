/*
 * Holds two values that pass between the selector dialog and its stored entry, with defaults that
 * serve when nothing was saved.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/DialogGeometry/UserCustomPropertyDialog.h"

#include <QList>

// Thumbnail size and splitter sizes of the icon selector, saved with its geometry.
class ZARNKIT_EXPORT UserCustomSettingsMoveableIconSelector : public UserCustomPropertyDialog
{
public:
    // A variable, not a constant: each new object reads it, so changing it affects objects created
    // later.
    static int DEFAULT_THUMBNAIL_SIZE;
    static int MAX_THUMBNAIL_SIZE;

    UserCustomSettingsMoveableIconSelector();
    UserCustomSettingsMoveableIconSelector(const UserCustomSettingsMoveableIconSelector &other);
    UserCustomSettingsMoveableIconSelector(UserCustomSettingsMoveableIconSelector &&other);
    UserCustomSettingsMoveableIconSelector &operator=(const UserCustomSettingsMoveableIconSelector &other);
    UserCustomSettingsMoveableIconSelector &operator=(UserCustomSettingsMoveableIconSelector &&other);
    ~UserCustomSettingsMoveableIconSelector() override;

    void sync() override;
    void restoreGeometry(QWidget *widget) override;
    void saveGeometry(QWidget *widget) override;

    int thumbSize = DEFAULT_THUMBNAIL_SIZE;
    // Empty until it is saved or read, and restoreGeometry then leaves the splitter alone.
    QList<int> sizesSplitter;
};
