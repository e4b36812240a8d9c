#pragma once

#include "Hostkit/hostkit_global.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QPointer>

class GenericThread;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Runs a ServerTester on a worker thread as soon as the dialog runs, shows its progress and
// its result.
class HOSTKIT_EXPORT ServerTesterDialog : public DialogBase
{
    Q_OBJECT
public:
    ServerTesterDialog(QWidget *parent, const ServerSettings &settings, const ServerTesterConfig &config);
    ~ServerTesterDialog() override;

    int exec() override;

    // Starts a run unless one is running.
    void startTest();
    bool isRunning() const { return !mThread.isNull(); }
    bool isGlobalTestSuccess() const { return mGlobalSuccess; }
    // The message of the last failure; empty after a success.
    QString errorMessage() const { return mErrorMessage; }

signals:
    void testFinished(bool success);

private slots:
    void onInfos(const QString &text);
    void onFinished(const QVariant &result);

private:
    ServerSettings mSettings;
    ServerTesterConfig mConfig;
    QPointer<GenericThread> mThread;
    QLabel *mResult;
    QPlainTextEdit *mLog;
    QPushButton *mRetry;
    bool mGlobalSuccess = false;
    QString mErrorMessage;
};
