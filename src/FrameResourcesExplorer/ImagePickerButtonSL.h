#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySerializableImage.h"
#include "src/common/BasicControls/ImagePicker/ImagePickerButton.h"

// The image button of the inspectors and dialogs: a click opens the project's image picker,
// and the chosen image is kept both as a page reference and as a serialisable one, which
// hold the same resource key after a choice.
class SITELUNE_EXPORT ImagePickerButtonSL : public ImagePickerButton
{
    Q_OBJECT
public:
    explicit ImagePickerButtonSL(QWidget *parent = nullptr);

    // The button's image path is relative to the project's resources folder.
    QString rootFolder() const override;

    const EntityRefImage &imageRef() const { return mRef; }
    // Shows the reference without telling anyone.
    void setImageRef(const EntityRefImage &ref);
    void initImageRef(const EntityRefImage &ref);
    EntitySerializableImage &imageSerializable() { return mSerializable; }
    const EntitySerializableImage &imageSerializable() const { return mSerializable; }

signals:
    void modified(const EntityRefImage &ref);
    void modified(const EntitySerializableImage &ref);

public slots:
    bool getImage() override;
    void onImageRemove();

private:
    // Shows and tells the picture chosen.
    void takeImage(const QString &key);

    EntityRefImage mRef;
    EntitySerializableImage mSerializable;
};
