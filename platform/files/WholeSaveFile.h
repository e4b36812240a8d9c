#pragma once

#include "platform/slplatform_global.h"

#include <QSaveFile>

// A save file that replaces its file only with every byte written to it. Qt's own save file
// counts a write that a nearly full disk cut short as done, with no error, and commits the cut
// file; here what is left of such a write is written again, so that the system says why it
// fails and the file is never committed. Every save file of the program is one of these.
class SLPLATFORM_EXPORT WholeSaveFile : public QSaveFile
{
    Q_OBJECT
public:
    explicit WholeSaveFile(const QString &name, QObject *parent = nullptr);

    // Replaces the file when every byte written reached the disk, the last buffered ones
    // included; otherwise cancels, leaves the old file and gives the system's reason in error.
    [[nodiscard]] bool commitWhole(QString *error = nullptr);

    // Why the file is not whole so far, in the system's words; empty when every byte written
    // reached the disk, the buffered ones flushed to know.
    QString cutReason();

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool mCut = false;
    // Read as the write fails: a later seek of the file clears its error.
    QString mCutReason;
};
