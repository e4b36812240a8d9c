#pragma once

#include "src/sitelune_global.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// The modified state and the save protocol of one edited frame. The content widget is reached
// by name: an optional slot "validate()" returning bool is asked before saving, and the save
// member given to bindSaveButton() saves. The main window's title shows the modified mark while
// the flag of any frame's manager is set.
class SITELUNE_EXPORT ModifierManager : public QObject
{
    Q_OBJECT
public:
    explicit ModifierManager(QObject *parent = nullptr);
    ~ModifierManager() override;

    bool isModified() const { return mModified; }

    // Every modified() of the source sets the flag.
    void connectModifiedSource(QObject *source);
    // Records the content and its save member ("1save()" or "save()"); the button is enabled
    // exactly while the flag is set. In a FrameDialogOkCancel the button saves and closes,
    // elsewhere it saves and stays.
    void bindSaveButton(QAbstractButton *button, QWidget *frame, QObject *content, const char *saveMember);

signals:
    void modified(bool b = true);

public slots:
    void setModified(bool b = true);
    // True unless the content's validate() ran and answered false.
    bool internalValidate();
    // Validates, then saves; false, keeping the flag, when there is nothing recorded to save,
    // the content is not valid or its save failed.
    [[nodiscard]] bool internalSave();

private:
    [[nodiscard]] bool invokeSave();

    bool mModified = false;
    QPointer<QObject> mContent;
    QByteArray mSaveMember;
};
