#pragma once

#include "src/sitelune_global.h"

#include "GalleryGraphicProperties.h"
#include "zarnkit/Dialog/Dialog.h"

#include <QColor>

class ColorPickerButton;
class ComboBox;
class QComboBox;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

// The caption banner of an album: its position, and the classic template with two colours or
// a custom HTML template. The controls edit a working copy; only an OK with valid settings
// writes it into the album's properties.
class SITELUNE_EXPORT GalleryGraphicPropertiesDialog : public Dialog
{
    Q_OBJECT
public:
    GalleryGraphicPropertiesDialog(QWidget *parent, GalleryGraphicProperties *target);

    GalleryGraphicProperties workingCopy() const;

public slots:
    void onChangeTypeTemplate();
    void seeDefaultTemplate();
    void accept() override;

protected:
    QSize firstSize() const override { return QSize(600, 500); }

private:
    void buildForm();

    GalleryGraphicProperties mWorking;
    GalleryGraphicProperties *mTarget;
    // The bound values of the working copy's position and colours.
    int mPosition;
    QColor mTextColor;
    QColor mBackgroundColor;

    ComboBox *mPositionCombo = nullptr;
    QComboBox *mTemplateCombo = nullptr;
    QToolButton *mSeeDefaultButton = nullptr;
    QStackedWidget *mStack = nullptr;
    ColorPickerButton *mBackgroundButton = nullptr;
    ColorPickerButton *mTextButton = nullptr;
    QPlainTextEdit *mTemplateEdit = nullptr;
};
