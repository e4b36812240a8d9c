#pragma once

#include "src/sitelune_global.h"

#include "AddonWidget.h"

#include <QSize>
#include <QVector>

class ButtonSlrc;
class EntityRefImage;
class ImagePickerButtonSL;
class Label;
class Margin4ValuesCtrl;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
namespace InspectorControls {
class SpinBox;
}

// The settings of an image inside a text: another image, its displayed size (ratio kept), its
// scaling at publication, the percent mode, the margins and the tooltip. The dialog only
// collects the values; the tool bar reads them after acceptance.
class SITELUNE_EXPORT ImageAddon : public AddonWidget
{
    Q_OBJECT
public:
    explicit ImageAddon(QWidget *parent);

    void setTitle(const QString &title);
    void setPercentMode(bool on);
    void setNaturalSize(const QSize &size);
    void setImageSize(const QSize &size);
    void setMargins(const QVector<int> &margins);
    void setImageRef(EntityRefImage *ref);
    void setScalingMode(int mode);

    const EntityRefImage &imageRef() const;
    // False once the picture was removed in the picker: accepting then removes the image.
    bool hasImage() const;
    int scalingMode() const;
    QSize imageSize() const { return mCurrentSize; }
    QString title() const;
    bool isPercentMode() const;
    QVector<int> margins() const { return mMargins; }

    ImagePickerButtonSL *imagePicker() const { return mPicker; }
    InspectorControls::SpinBox *widthSpin() const { return mWidth; }
    InspectorControls::SpinBox *heightSpin() const { return mHeight; }

public slots:
    void onImageChanged();
    void onSpinChanged();
    void onReset();
    void onMarginChanged(const QVector<int> &margins);
    void onComboScalingModeActivated();

private:
    QWidget *boldPanel(const QString &name, const QString &title, QLabel *&label);
    // Both spin boxes show the size, which becomes the current one.
    void showSize(const QSize &size);
    // A size counts only for a picture outside percent mode.
    void updateSizePanel();

    QSize mNaturalSize;
    QSize mCurrentSize;
    QVector<int> mMargins;
    ImagePickerButtonSL *mPicker = nullptr;
    QWidget *mSizeWidget = nullptr;
    InspectorControls::SpinBox *mWidth = nullptr;
    InspectorControls::SpinBox *mHeight = nullptr;
    ButtonSlrc *mRestore = nullptr;
    QLabel *mOriginalSize = nullptr;
    Label *mWarningPrefered = nullptr;
    Label *mWarningSkip = nullptr;
    Label *mWarningDouble = nullptr;
    QComboBox *mScaling = nullptr;
    QCheckBox *mPercentMode = nullptr;
    Margin4ValuesCtrl *mMarginCtrl = nullptr;
    QLineEdit *mToolTip = nullptr;
    QDialogButtonBox *mButtons = nullptr;
};
