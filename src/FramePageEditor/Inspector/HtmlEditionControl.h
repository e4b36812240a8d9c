#pragma once

#include "src/sitelune_global.h"

#include "src/Components/HtmlCode/HtmlCode.h"

#include <QPointer>
#include <QWidget>

class ButtonSlrc;
namespace BasicControls {
class CheckBox;
}
class ComboBox;
class Label;
namespace BasicControls {
class PlainTextEdit;
}

// The editor of a block of user HTML: the code, an on/off switch, optionally its placement
// (head or end of page) and live preview, the count of attached files, and a button that
// opens the code with its attachments in a window. Controls write straight into the bound
// record; until one is bound they edit a record of the control's own.
class SITELUNE_EXPORT HtmlEditionControl : public QWidget
{
    Q_OBJECT
public:
    explicit HtmlEditionControl(QWidget *parent = nullptr);

    void setHtmlCode(HtmlCode *code);
    HtmlCode *htmlCode() const { return mCode; }

    void setLocationVisible(bool visible);
    void setPreviewOptionVisible(bool visible);
    void setEnableCheckVisible(bool visible);
    void setPlaceholderText(const QString &text);
    void setButtonText(const QString &text);
    void setActiveText(const QString &text);
    void hidePreviewWarning();

    BasicControls::PlainTextEdit *codeEdit() const { return mEdit; }
    ButtonSlrc *windowButton() const { return mWindowButton; }
    BasicControls::CheckBox *activeCheck() const { return mActive; }
    ComboBox *locationCombo() const { return mLocation; }
    BasicControls::CheckBox *previewCheck() const { return mPreview; }
    Label *attachmentsLabel() const { return mAttachments; }
    Label *previewWarning() const { return mWarning; }

signals:
    void modified();

public slots:
    void editHtmlCodeInDialog();
    // The preview box is usable exactly while the code is enabled.
    void updateEnableState();

private:
    void updateAttachments();

    BasicControls::PlainTextEdit *mEdit = nullptr;
    ButtonSlrc *mWindowButton = nullptr;
    BasicControls::CheckBox *mActive = nullptr;
    ComboBox *mLocation = nullptr;
    BasicControls::CheckBox *mPreview = nullptr;
    Label *mAttachments = nullptr;
    Label *mWarning = nullptr;
    HtmlCode mOwnCode;
    HtmlCode *mCode = &mOwnCode;
    QString mPlaceholder;
    bool mLocationShown = false;
    bool mPreviewShown = false;
    bool mActiveShown = true;
};
