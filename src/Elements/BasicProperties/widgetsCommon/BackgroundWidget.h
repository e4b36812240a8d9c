#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

class BackgroundModeWidget;
class ButtonSlrc;
class ColorPickerButton;
class ComboBox;
class ComponentBackground;
class EntityRefImage;
class ImagePickerButtonSL;
class ImagePositionWidget;
class QLabel;
class QStackedWidget;
namespace InspectorControls {
class SpinBox;
}

// Edits the background records of one or several selected elements: none, a colour, or an
// image with its display mode, anchor and displayed size. Values the records do not share
// are shown undefined until the user sets them.
class SITELUNE_EXPORT BackgroundWidget : public QWidget
{
    Q_OBJECT
public:
    BackgroundWidget(QWidget *parent, bool constantOnly, bool opaqueColours);

    // The records must outlive the binding or be rebound first.
    void setBackgrounds(const QList<ComponentBackground *> &backgrounds);
    void setObjects(const QList<QObject *> &objects);
    // The size of the single selected element, or an invalid size; caps the constant size.
    void setReferenceSize(const QSize &size) { mReferenceSize = size; }
    void setMode(int mode);

    // The displayed size an image of that pixel size gets in the constant mode.
    QSize constantSizeFor(const QSize &pixelSize) const;

    BackgroundModeWidget *modeWidget() const;
    ColorPickerButton *colorButton() const;
    ImagePickerButtonSL *imagePicker() const;
    ComboBox *displayModeList() const;
    ImagePositionWidget *positionPicker() const;
    InspectorControls::SpinBox *widthField() const;
    InspectorControls::SpinBox *heightField() const;
    ButtonSlrc *restoreButton() const;
    QWidget *sizePart() const;
    QLabel *sizeLabel() const;

signals:
    void modified();

private slots:
    void refreshStackSize();
    void onModeChanged(int index);
    void onColorChanged(const QColor &color);
    void onImageChanged(const EntityRefImage &refImage);
    void onImageModeChanged(int index);
    void onImagePositionChanged(int index);
    void onImageImageWidthChanged(int width);
    void onImageImageHeightChanged(int height);
    void onImageRestore();

private:
    void showSingle(ComponentBackground *background);
    void showMixed();
    // Pixel, per-mode and restore sizes, field maxima and size label for the image size.
    void takeImageSize(const QSize &size);
    // Sizes of an image shown before must not reach records without a readable image.
    void forgetImageSize();
    static QSize imageFileSize(const QString &key);
    // The size of a display mode (list data), shown in the fields without a signal.
    QSize chooseSizeForMode(int mode);
    QSize &modeSize(int mode);
    int currentModeData() const;
    void showSizeFields(const QSize &size);
    void setSizeFieldsVisible(bool visible);
    void applyTypedSize(const QSize &box);

    QPointer<BackgroundModeWidget> mModeWidget;
    QPointer<QStackedWidget> mStack;
    QPointer<ColorPickerButton> mColorButton;
    QPointer<ImagePickerButtonSL> mImagePicker;
    QPointer<ComboBox> mDisplayMode;
    QPointer<ImagePositionWidget> mPosition;
    QPointer<QWidget> mSizePart;
    QPointer<InspectorControls::SpinBox> mWidth;
    QPointer<QLabel> mTimes;
    QPointer<InspectorControls::SpinBox> mHeight;
    QPointer<ButtonSlrc> mRestore;
    QPointer<QLabel> mSizeLabel;

    QList<ComponentBackground *> mBackgrounds;
    QSize mPixelSize;
    QSize mCoverSize;
    QSize mContainSize;
    QSize mConstantSize;
    QSize mRestoreSize;
    QSize mReferenceSize;
    // Written into when no mode matches, never read.
    QSize mNoModeSize;
    bool mConstantOnly;
    bool mOpaqueColours;
};
