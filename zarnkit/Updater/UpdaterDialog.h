#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QColor>
#include <QTimer>

class Button;
class LoaderWidget;
class QDate;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QStackedWidget;

// Shows what the update checker knows: checking, up to date, server unreachable, or a newer
// version with its change log and how to install it. Where the server's installers do not run
// (ApplicationVersionChecker::installersRunHere), nothing is downloaded or offered for download.
class ZARNKIT_EXPORT UpdaterDialog : public Dialog
{
    Q_OBJECT
public:
    // With checkOnOpen (the menu's check) a check starts and the answer is shown after
    // 2000 ms; without it (start-up) the update found by an earlier run is shown at once.
    UpdaterDialog(QWidget *parent, bool checkOnOpen);
    ~UpdaterDialog() override;

private slots:
    void handleUpdate();
    void onTimerTimeout();
    void downloadFinished();
    void proposeInstall();
    void downloadUpdate();

private:
    struct Form;

    bool extractInfosChangelog(QString &version, QDate &date, QString &changes);
    void initPageChecking();
    void initPageUptodate();
    void initPageErrorConnectServer();
    void initPageDetailsUpdate();
    void tellHowToInstall();
    void showInstructions(const QString &text);
    QString style(int pixelSize, const QString &extra = QString()) const;

    Form *mForm = nullptr;
    QTimer mTimer;
    QColor mTextColor;
    bool mCheckOnOpen = false;
    LoaderWidget *mLoader = nullptr;
};
