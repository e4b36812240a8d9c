#pragma once

#include "src/sitelune_global.h"

#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "zarncommon/Threads/Threadable.h"

#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>

class FTPCurl;
class FTPSettings;
class Project;
class SynchroLogJournal;
class SynchronizationContext;

// Sends the web output root of a run to the project's server: deletes what the site no longer
// holds, uploads what differs between the generation log and the server's publication log,
// records every sent unit at once (in a journal folded into the log at the end) and finally
// marks the project as published. A transfer that fails on the connection is tried again on a
// new one. Runs on the publication worker's thread.
class SITELUNE_EXPORT WebPublisher : public Threadable
{
    Q_OBJECT
public:
    explicit WebPublisher(SynchronizationContext *context = nullptr);
    ~WebPublisher() override;

    // Before each run: counters and error cleared, client of an earlier run dropped, log emptied.
    // The site as the run found it is the one counted now, or the one counted when the run began.
    void init(SynchronizationContext *context);
    void init(SynchronizationContext *context, quint64 siteChangesAtStart);
    // True when everything was sent or nothing was to be sent; false on failure or when the
    // run's thread was asked to stop (error flag not set then).
    [[nodiscard]] bool publish();

    // How long the server may stay silent before a transfer is taken for a dropped connection,
    // in milliseconds; 0 keeps the transfer client's own (a minute).
    // Taken by the client of the run at once, and by every one made after.
    void setStallTimeout(int milliseconds);

    bool hasError() const { return mError; }
    // The last run left the site unmarked as published: it changed while the run went on.
    bool siteChangedDuringRun() const { return mSiteChanged; }
    // Files the last run sent to the server and removed from it.
    int sentFileCount() const { return mSentFiles; }
    int removedFileCount() const { return mRemovedFiles; }
    // 0, or 2 when the server test of a first publication failed for another reason than a
    // server the user refused to trust.
    int errorCode() const { return mErrorCode; }
    QString publicFullAdress();

    // The folder of the project's current server, holding its publication log and marker.
    static QString publicationFolder(Project *project);
    // The same for settings already read: a run finds it once, so that its marker never lands
    // in the folder of other settings read later (the project folder gone, defaults read).
    static QString publicationFolder(Project *project, const PublicationSettings &settings);
    static QString publicationLogPath(Project *project);
    static QString publicationLogPathIn(const QString &folder);
    // Units recorded by a run that has not yet folded them into the log.
    static QString publicationJournalPath(Project *project);
    static QString publishedMarkerPath(Project *project);
    static bool isWebsitePublished(Project *project);
    // The site of the project changed: deletes the marker when present, counts the change and
    // announces it in every case. False, error naming the marker and the system's reason, when
    // the marker stays.
    [[nodiscard]] static bool removePublishedMarker(Project *project, QString *error = nullptr);
    // Writes the marker and announces it.
    [[nodiscard]] static bool writePublishedMarker(Project *project);
    // The same in a publication folder found before.
    [[nodiscard]] static bool removePublishedMarkerIn(const QString &folder, QString *error = nullptr);
    [[nodiscard]] static bool writePublishedMarkerIn(const QString &folder);
    // Changes of the site of the project in that folder so far, as removePublishedMarker() counts
    // them; a run takes the count when it begins.
    static quint64 siteChangeCount(const QString &projectFolder);
    // Writes the marker only when the site had no change since the count was taken, in one step
    // with the changes: one that comes meanwhile finds the marker written and deletes it. False
    // when it is not written; siteChanged then tells whether a change was the cause.
    [[nodiscard]] static bool writePublishedMarkerIfUnchanged(const QString &folder, const QString &projectFolder,
                                                quint64 siteChangesAtStart, bool *siteChanged);
    static QString remotePath(const QString &relativeName);
    // Reads the remote file when the server holds one. True when the answer is known: exists
    // then says whether a file is there, and content holds it. A failed check, or a failed read
    // of a file that is there, returns false with the client's error.
    static bool readRemoteFile(FTPCurl *ftp, const QString &remote, QByteArray *content, bool *exists);

signals:
    void progressMessage(const QString &mess);
    void errorMessage(const QString &mess);
    void progress(qint64 val, qint64 total);

public slots:
    void onInfoServer(const QString &info);
    void onProgressUpload(const QString &uri, qint64 transferred, qint64 contentlength);

private:
    bool checkFirstPublication();
    void createClient();
    bool stopRequested() const;
    qint64 totalSizeToSend(const QStringList &toSend) const;
    // False when a removal failed on the connection: the files left stay logged, untried.
    [[nodiscard]] bool removeFileFromServer(const QString &key);
    // The paths that the units of the generation log write, cleaned (OutputPath::cleaned()).
    QSet<QString> producedFiles() const;
    // False for a remote .htaccess that the program did not write, and for one that could not
    // be checked or read (checked false then): what cannot be read may be the user's own.
    bool isRemovalAllowed(const QString &remote, bool *checked);
    // Says why the remote .htaccess stays until the next run, while the client holds the failure.
    void reportHtaccessUnchecked(const QString &remote);
    bool sendFileToServer(const QString &key);
    // Logs in, again after a connection lost on the way; false once the failure is final or
    // the run is stopped.
    bool connectToServer();
    // The same on a new connection, after the last one was lost.
    bool reconnectToServer();
    // Sends one file, on a new connection again after a failure of the connection; false
    // once the failure is reported or the run is stopped.
    [[nodiscard]] bool putFile(const QString &local, const QString &remote);
    // Says in the log and on the card why and when the run tries again, while the client
    // still holds the failure.
    void announceRetry(int attempt);
    // False when the run was asked to stop during the pause before the next try.
    bool pauseBeforeRetry(int attempt);
    // Says on the card, once the pause is over, that the new try waits for the server's
    // answer, and how long at most.
    void announceTry(int attempt);
    // The card's text for the phase of the run, said again once a retry went through.
    void sayPhase(const QString &message);
    // A file that could not be sent in the tries, as a sentence for the user.
    QString sendingFailureText(const QString &remote, int tries) const;
    // A file that the server refused, or that could not be read here, as a sentence for the user.
    QString refusalText(const QString &remote) const;
    // Why the connection failed, as a sentence for the user; empty for a refused key or login.
    QString connectionFailureText() const;
    // Why the connection failed, whatever the cause, as the user reads it.
    QString connectionFailureSentence() const;
    // The server's key or certificate, or the login, was refused.
    bool connectionRefused() const;
    // The whole log, when no journal can hold the records; false, reported, when it cannot
    // be saved.
    [[nodiscard]] bool savePublicationLog();
    // Tells the user, once a run, why the log cannot be saved.
    void reportLogNotSaved(const QString &why);
    // Saves the log with what the journal holds (read first when replay is set), then
    // removes the journal; false when the log cannot be saved (the journal is kept).
    bool foldJournal(bool replay);
    void failConnecting();
    void failSending(const QString &message);
    // Logs the message and signals it; the transfer clients' texts never hold a password.
    void reportError(const QString &message);
    // The client's own words on its failure, for the log only.
    void logClientFailure() const;
    // The marker at the end of a run, unless the site changed since the run began.
    void markPublished();

    SynchroLogger mPublicationLog;
    QString mPublicationFolder;
    QString mPublicationLogPath;
    std::unique_ptr<SynchroLogJournal> mJournal;
    QSet<QString> mProducedFiles;
    SynchronizationContext *mContext = nullptr;
    PublicationSettings mSettings;
    FTPSettingsSerializable mFtpSettings;
    FTPCurl *mFtp = nullptr;
    qint64 mCurrentFileSize = 0;
    qint64 mTotalBytes = 0;
    qint64 mSentBytes = 0;
    QString mCurrentRemoteName = QStringLiteral("@");
    QString mPhase;
    QMutex mMutex;
    bool mError = false;
    int mErrorCode = 0;
    int mStallTimeout = 0;
    int mSentFiles = 0;
    int mRemovedFiles = 0;
    bool mLogFailureReported = false;
    quint64 mSiteChangesAtStart = 0;
    bool mSiteChanged = false;
};
