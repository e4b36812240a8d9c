/*
 * Carries the icon selector's thumbnail size and splitter sizes between the dialog and its saved
 * text. On saving, saveGeometry reads the widgets before sync writes the values; on restoring, the
 * text is parsed first and restoreGeometry then applies the result. It reaches the dialog's
 * private widgets as a friend.
 */
#include "UserCustomSettingsMoveableIconSelector.h"

#include "MoveableIconSelectorDialog.h"
#include "Serializable/SContext.h"
#include "ToolbarMoveableIconSelector.h"
#include "widgetry/Widgets/Button/SliderFlatWidget.h"

#include <QSplitter>

int UserCustomSettingsMoveableIconSelector::DEFAULT_THUMBNAIL_SIZE = 300;
int UserCustomSettingsMoveableIconSelector::MAX_THUMBNAIL_SIZE = 300;

UserCustomSettingsMoveableIconSelector::UserCustomSettingsMoveableIconSelector() = default;

UserCustomSettingsMoveableIconSelector::UserCustomSettingsMoveableIconSelector(
    const UserCustomSettingsMoveableIconSelector &other) = default;

// The base part is copied, since it declares no move operations; only the splitter list is really
// moved.
UserCustomSettingsMoveableIconSelector::UserCustomSettingsMoveableIconSelector(
    UserCustomSettingsMoveableIconSelector &&other)
    : UserCustomPropertyDialog(other)
    , thumbSize(other.thumbSize)
    , sizesSplitter(std::move(other.sizesSplitter))
{
}

UserCustomSettingsMoveableIconSelector &
UserCustomSettingsMoveableIconSelector::operator=(const UserCustomSettingsMoveableIconSelector &other) = default;

UserCustomSettingsMoveableIconSelector &
UserCustomSettingsMoveableIconSelector::operator=(UserCustomSettingsMoveableIconSelector &&other)
{
    UserCustomPropertyDialog::operator=(other);
    thumbSize = other.thumbSize;
    sizesSplitter = std::move(other.sizesSplitter);
    return *this;
}

UserCustomSettingsMoveableIconSelector::~UserCustomSettingsMoveableIconSelector() = default;

void UserCustomSettingsMoveableIconSelector::sync()
{
    // These names identify the values in the saved text, so renaming one loses its link to entries
    // already stored.
    context()->sync(QStringLiteral("thumb_size"), thumbSize);
    context()->sync(QStringLiteral("sizes_splitter"), sizesSplitter);
}

void UserCustomSettingsMoveableIconSelector::restoreGeometry(QWidget *widget)
{
    // Null or a window of another class ends the call without touching anything.
    auto *dialog = qobject_cast<MoveableIconSelectorDialog *>(widget);
    if (!dialog)
        return;
    // An empty list means no sizes were saved, so the splitter keeps its own.
    if (!sizesSplitter.isEmpty())
        dialog->mSplitter->setSizes(sizesSplitter);
    dialog->mToolbar->slider->setValue(thumbSize);
    // Called directly so that the views take the size even if the slider already had this value.
    dialog->onRefreshThumbnailSize();
}

void UserCustomSettingsMoveableIconSelector::saveGeometry(QWidget *widget)
{
    auto *dialog = qobject_cast<MoveableIconSelectorDialog *>(widget);
    if (!dialog)
        return;
    sizesSplitter = dialog->mSplitter->sizes();
    thumbSize = dialog->mToolbar->slider->value();
}
