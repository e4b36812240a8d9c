/*
 * Keeps the chosen picture in two forms, mRef and mSerializable, and shows it on the button.
 * getImage() runs the picker and hands a new key to takeImage(), which stores it in both before it
 * sends a signal. setImageRef() changes mRef alone and stays silent, while onImageRemove() empties
 * both and reports both.
 */
#include "ImagePickerButtonSL.h"

#include "ResourcesDialogExplorer.h"
#include "ResourcesTreeView.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Core/Project/Project.h"

#include <QSignalBlocker>

ImagePickerButtonSL::ImagePickerButtonSL(QWidget *parent)
    : ImagePickerButton(parent)
{
    connect(this, &ImagePickerButton::removeImageClicked, this, &ImagePickerButtonSL::onImageRemove);
}

QString ImagePickerButtonSL::rootFolder() const
{
    return Project::instance()->path(Project::ResourcesFolder);
}

void ImagePickerButtonSL::setImageRef(const EntityRefImage &ref)
{
    // A caller may pass imageRef() itself, which needs no copy.
    if (&ref != &mRef)
        mRef.copyDirect(&ref);
    const QSignalBlocker blocker(this);
    setImagePath(mRef.key());
    updatePreview();
}

void ImagePickerButtonSL::initImageRef(const EntityRefImage &ref)
{
    setImageRef(ref);
}

bool ImagePickerButtonSL::getImage()
{
    // mSerializable counts when mRef has no key, as when an owner has filled that one alone.
    const auto shownKey = [this] { return mRef.key().isEmpty() ? mSerializable.key() : mRef.key(); };
    ResourcesDialogExplorer dialog(this, ResourcesTreeView::Images, shownKey());
    bool taken = false;
    dialog.execThen([this, &dialog, &shownKey, &taken] {
        const QString key = dialog.selectedFile();
        // The picture it shows already: nothing changes.
        if (key.isEmpty() || key == shownKey())
            return;
        takeImage(key);
        taken = true;
    });
    return taken;
}

void ImagePickerButtonSL::takeImage(const QString &key)
{
    mRef.setKey(key);
    mSerializable.setKey(key);
    // Compared before onFileSelected() receives the key, so it refers to the picture shown until
    // now.
    const bool pathChanged = imagePath() != key;
    {
        // modified() waits until the owners have stored the key: what it triggers (the
        // editor's undo state) must see the new picture.
        const QSignalBlocker blocker(this);
        onFileSelected(key);
    }
    emit modified(static_cast<const EntityRefImage &>(mRef));
    emit modified(static_cast<const EntitySerializableImage &>(mSerializable));
    if (pathChanged) {
        emit fileSelected(key);
        // Qualified because the two modified() overloads of this class hide the base signal
        // without arguments.
        emit AbstractImagePickerButton::modified();
    }
}

void ImagePickerButtonSL::onImageRemove()
{
    const EntityRefImage empty;
    mRef.copyDirect(&empty);
    mSerializable.copy(EntitySerializableImage());
    emit modified(static_cast<const EntityRefImage &>(mRef));
    emit modified(static_cast<const EntitySerializableImage &>(mSerializable));
}
