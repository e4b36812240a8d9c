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
// editedStyle() back once the dialog is accepted. A style of the project takes only the fields
// whose controls the user changed: one left as shown keeps its stored value, an explicit black
// or size included.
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
    // What the controls show, field by field.
    struct Controls {
        QString name;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int fontItem = -1;
        int sizeItem = -1;
        QString sizeText;
        int lineHeight = 0;
        QColor color;
        int align = 0;
    };

    void buildForm();
    void initControls();
    void loadStyle();
    QToolButton *toolButton(const QString &name, const QString &text, const QString &icon);
    void onAlignToggled(QAbstractButton *button, bool checked);
    Controls controls() const;

    TextStyle mEditedStyle;
    // Whether the edited style is one of the project's, and what its controls showed first.
    bool mStored = false;
    Controls mShown;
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
