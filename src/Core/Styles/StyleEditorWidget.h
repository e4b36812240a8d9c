#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "TextStyle.h"

class ColorPickerButton;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QToolButton;
namespace InspectorControls {
class SpinBox;
}

// Edits a copy of one text style. Default choices (the font "Arial", the size item 14, black)
// are stored unset, so that the style writes no CSS line for them; the caller copies
// editedStyle() back once the dialog is accepted.
class SITELUNE_EXPORT StyleEditorWidget : public SLDialog
{
    Q_OBJECT
public:
    StyleEditorWidget(QWidget *parent, TextStyle *style);

    TextStyle *editedStyle() { return &mEditedStyle; }

public slots:
    void accept() override;
    // Copies the controls into the edited style.
    void updateStyle();

private:
    void buildForm();
    void initControls();
    void loadStyle();
    QToolButton *toolButton(const QString &name, const QString &text, const QString &icon);
    void onAlignToggled(QAbstractButton *button, bool checked);

    TextStyle mEditedStyle;
    QLineEdit *mName = nullptr;
    QComboBox *mFontFamily = nullptr;
    QComboBox *mFontSize = nullptr;
    InspectorControls::SpinBox *mLineHeight = nullptr;
    ColorPickerButton *mColor = nullptr;
    QToolButton *mBold = nullptr;
    QToolButton *mItalic = nullptr;
    QToolButton *mUnderline = nullptr;
    QButtonGroup *mAlignGroup = nullptr;
    QList<QToolButton *> mAlignButtons;
};
