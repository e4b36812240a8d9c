#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

class DataLocalizer;
class QLabel;

// Tells which languages hold customised messages and hands copies of their files to the user.
class ZARNKIT_EXPORT ExportFilesPanel : public QWidget
{
    Q_OBJECT
public:
    ExportFilesPanel(QWidget *parent, DataLocalizer *data);

    QLabel *messageLabel() const { return mLabel; }
    static QString exportFolder();
    // Replaces the plain files of the export folder with one ".zarnts" copy per customised
    // language; false when a copy could not be written, each one said in failed.
    [[nodiscard]] bool exportCustomizedFiles(QStringList *failed = nullptr);

public slots:
    void refresh();
    void openMessageFolder();
    void onModifiedState(bool modified);

private:
    DataLocalizer *mData = nullptr;
    QLabel *mLabel = nullptr;
    bool mModifiedState = false;
};
