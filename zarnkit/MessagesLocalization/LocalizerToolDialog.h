#pragma once

#include "zarnkit/zarnkit_global.h"

#include "DataLocalizer.h"
#include "LocalizerToolInput.h"
#include "zarnkit/Dialog/Dialog.h"

#include <functional>

class LocalizerToolWidget;
class QAbstractButton;
class QDialogButtonBox;

// Runs the web-message editor modally with Save, Close, Apply and Reset and writes the files.
// Closing with unsaved edits asks whether to save them, drop them or stay.
class ZARNKIT_EXPORT LocalizerToolDialog : public Dialog
{
    Q_OBJECT
public:
    LocalizerToolDialog(QWidget *parent, LocalizerToolWidget *widget, DataLocalizer::ModeLocalizer mode,
                        const LocalizerToolInput &input);

    void loadMessages();
    [[nodiscard]] bool saveMessages();
    // Asked before each write of the messages, by whoever has to follow them (the pages that show
    // them): false keeps them unwritten, the edits pending; the check says why.
    void setWriteCheck(const std::function<bool()> &check) { mWriteCheck = check; }
    LocalizerToolWidget *messagesLocalizerWidget() const { return mWidget; }
    QDialogButtonBox *buttonBox() const { return mButtonBox; }

public slots:
    void accept() override;
    void reject() override;
    void onModified();
    void onButtonBoxClick(QAbstractButton *button);

private:
    void setModifiedState(bool modified);

    LocalizerToolWidget *mWidget = nullptr;
    QDialogButtonBox *mButtonBox = nullptr;
    DataLocalizer::ModeLocalizer mMode;
    bool mSaved = false;
    std::function<bool()> mWriteCheck;
};
