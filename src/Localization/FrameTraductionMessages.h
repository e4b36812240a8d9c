#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"

#include <QPointer>
#include <QPushButton>

class LocalizerToolWidget;

// A frame around a web-message editor, with Apply and Save buttons enabled while edits are
// unsaved. Closing with unsaved edits asks whether to save them, drop them or stay.
class SITELUNE_EXPORT FrameTraductionMessages : public FrameDialogBaseCommon
{
    Q_OBJECT
public:
    // Takes the editor and loads its messages.
    FrameTraductionMessages(QWidget *parent, LocalizerToolWidget *widget);

    LocalizerToolWidget *localizerWidget() const { return mWidget; }
    QPushButton *applyButton() const { return mApplyButton; }
    QPushButton *saveButton() const { return mSaveButton; }

public slots:
    void onModified();
    // False when the editor could not write the messages: the edits then stay pending.
    [[nodiscard]] bool saveMessages();
    void reject() override;

private:
    void setButtonsEnabled(bool enabled);

    LocalizerToolWidget *mWidget = nullptr;
    QPointer<QPushButton> mApplyButton;
    QPointer<QPushButton> mSaveButton;
};
