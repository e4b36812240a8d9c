#pragma once

#include "src/sitelune_global.h"

#include "UrlValidityCheckLog.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTableWidget>

class UrlValidityThread;

// Every external URL of the open project, one row each, with the result of its last test.
// "Verify all urls" tests each distinct URL once, a few at a time, and shows the result on
// every row holding it; the results go into the project's check log, written when the last
// URL has reported.
//
// The table owns its threads: closing it, or the program, stops them (aborting the requests
// in progress) and waits for them.
class SITELUNE_EXPORT TableUrlWidget : public QTableWidget
{
    Q_OBJECT
public:
    enum CheckingState { Idle = 0, Checking = 1, Done = 2 };
    enum RowState { RowNotChecked = 0, RowChecking = 1, RowFailed = 2, RowValid = 3 };
    static constexpr int UrlRole = Qt::UserRole;

    explicit TableUrlWidget(QWidget *parent = nullptr);
    ~TableUrlWidget() override;

    // The whole URL of the row; empty out of range.
    QString urlAt(int row) const;
    // The first row holding exactly the URL, or -1.
    int rowOfUrl(const QString &url) const;
    QStringList urls() const;
    // The keys of the pages that held the URL when the table was filled (or edited).
    QStringList pagesHolding(const QString &url) const;
    QStringList invalidUrls() const;
    QStringList uncheckedUrls() const;
    QDateTime oldestCheckDate() const;
    int checkingState() const { return mCheckingState; }
    // False while a URL of the table is being tested.
    bool isIdle() const;
    bool hasNoUrl() const { return mNoUrl; }
    // The row state last given (RowState).
    int rowState(int row) const;
    const UrlValidityCheckLog &checkLog() const { return mLog; }

    // The row shows the URL as a row built for it would, without a check result.
    void setUrlAt(int row, const QString &url);
    void removeFromLog(const QString &url);
    void setRowState(int row, int state, const QString &message = QString());
    // Asks every running test to stop and waits until none runs; their results are dropped.
    void stopAllChecks();

public slots:
    void checkAllUrls();
    void onUrlChecked(const QString &url, bool valid, const QString &error);
    void onThreadFinished();

signals:
    void stopCheckingRequested();
    void checkingStateChanged();
    void checkingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupTable();
    void loadUrls();
    void addUrlRow(const QString &url);
    void fillUrlItem(QTableWidgetItem *item, const QString &url) const;
    // One worker testing the URLs in turn.
    void startChecking(const QStringList &urls);

    UrlValidityCheckLog mLog;
    QMap<QString, bool> mUrlsInTest;
    QMap<QString, QSet<QString>> mPagesOfUrl;
    QList<QPointer<UrlValidityThread>> mThreads;
    int mCheckingState = Idle;
    bool mNoUrl = false;
};
