#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

class QPlainTextEdit;

// Read-only view of the application's log file, opened from the debug menu action and after a
// failed run; it opens on the last lines.
class ZARNKIT_EXPORT LogFileViewerDialog : public Dialog
{
    Q_OBJECT
public:
    explicit LogFileViewerDialog(QWidget *parent = nullptr);
    ~LogFileViewerDialog() override;

    QString logText() const;

public slots:
    // Reads the log file again; a missing or unreadable file shows an empty view.
    void reload();

protected:
    QSize firstSize() const override;
    void showEvent(QShowEvent *event) override;

private:
    void scrollToEnd();

    QPlainTextEdit *mText = nullptr;
};
