#pragma once

#include "src/sitelune_global.h"

#include "AbstractImagePickerButton.h"

#include "widgetry/Widgets/Button/Button.h"

#include <QPointer>


// The image picker of inspectors and editors: the preview fitted inside a small margin on a
// checkerboard, a file dialog on click, and a remove button over the preview's corner while
// the pointer is over it.
class SITELUNE_EXPORT ImagePickerButton : public AbstractImagePickerButton
{
    Q_OBJECT
public:
    explicit ImagePickerButton(QWidget *parent = nullptr);

    bool hasPreview() const { return !preview().isNull(); }
    Button *removeButton() const { return mRemoveButton; }
    QRect previewRect() const override;

signals:
    void removeImageClicked();

public slots:
    void updatePreview() override;

protected:
    void updateOverlay() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int mMargin = 3;
    QPointer<Button> mRemoveButton;
    QPixmap mCheckerboard;
    // The image file's size, read from its header once per path.
    mutable QString mSizedPath;
    mutable QSize mFileSize;
};
