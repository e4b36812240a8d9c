/*
 * Declares a dialog that pairs a list widget for predefined languages with one for custom
 * languages and keeps a separate string list of working languages. Adding, removing and accepting
 * are slots, so signals can be connected to them directly.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QStringList>

class DataLocalizer;
class QListWidget;

// Lists the predefined languages and, when customising, edits the extra languages.
class ZARNKIT_EXPORT EditLanguageConfigDialog : public Dialog
{
    Q_OBJECT
public:
    EditLanguageConfigDialog(QWidget *parent, DataLocalizer *data);

    QListWidget *predefinedList() const { return mPredefinedList; }
    QListWidget *customList() const { return mCustomList; }
    // Returned by value: a caller that changes the result leaves the dialog's own list as it was.
    QStringList workingLangs() const { return mWorkingLangs; }

public slots:
    void addCustomLang();
    void removeCustomLang();
    void accept() override;

private:
    void rebuild();
    void rebuildCustomsItems();

    QListWidget *mPredefinedList = nullptr;
    QListWidget *mCustomList = nullptr;
    DataLocalizer *mData = nullptr;
    QStringList mPredefinedCodes;
    QStringList mWorkingLangs;
};
