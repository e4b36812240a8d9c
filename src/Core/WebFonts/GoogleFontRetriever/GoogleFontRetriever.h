#pragma once

#include "src/sitelune_global.h"

#include "zarncommon/Threads/Thread.h"

#include <QString>

// Downloads the Google Fonts catalogue from the maker's server into a file, in a thread of its
// own that starts when the object is built. The result reaches the GUI thread through
// checkFinished(), emitted once; then the object deletes itself. Without a parent it is
// stopped (3000 ms) when the application quits.
class SITELUNE_EXPORT GoogleFontRetriever : public Thread
{
    Q_OBJECT
public:
    enum ResultCheck { NotRun = 0, Downloaded = 1, Failed = 2 };
    Q_ENUM(ResultCheck)

    // slot: an old-style slot signature (SLOT(...)) of receiver taking a ResultCheck, or null.
    GoogleFontRetriever(QObject *receiver, const char *slot, const QString &targetPath);
    ~GoogleFontRetriever() override;

    // The address downloaded from: the maker's catalogue unless a test serves its own.
    static QString sourceUrl();
    static void setSourceUrl(const QString &url);

signals:
    void checkFinished(GoogleFontRetriever::ResultCheck result);

public slots:
    void onFinished() override;

protected:
    void run() override;

private:
    const QString mSourceUrl;
    const QString mTargetPath;
    ResultCheck mResult = NotRun;
    QString mErrorMessage;
};
