// Publication to a loopback vsftpd of a web root of 1000 pages in two languages (two 30 KB
// documents and a style sheet each: 3000 files), beside lftp's `mirror -R` of the same folder
// to the same server: the first publication and the one where nothing changed, then ours after
// one changed page. Each side runs three times in turn, into folders of their own; prints the
// best time of ours and of lftp and their ratio. Run as root (the server logs in a local
// account); lftp comes from scripts/setup.sh.

#include "src/tests/ProjectTestHelpers.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "platform/log/Logger.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "testsupport/PeerUser.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int PageCount = 1000;
const int Rounds = 3;
const int DocumentBytes = 30 * 1024;
const int StyleBytes = 4 * 1024;
// The same value goes to the server's start, to our FTP settings and to lftp's script, so both
// sides log in to one account.
const QString Password = PeerUser::password();

// Another folder is another server: a publication log of its own.
class BenchFtpSettings : public FTPSettingsSerializable
{
public:
    BenchFtpSettings(quint16 port, const QString &folder)
    {
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = PeerUser::name();
        mPassword.setValue(Password);
        mFtpFolder = folder;
    }
};

// One page as a unit of publication without a real page behind it. The bytes it writes depend only
// on its key, its modification id and the kind of file, so a higher id changes the content while
// every size stays the same.
class BenchPageUnit : public EntitySynchronisable
{
public:
    BenchPageUnit(int page, int modificationId)
    {
        // generate() looks the unit up by this same pattern; the two must change together.
        setKey(QStringLiteral("pages/p%1.xml").arg(page));
        setModificationId(modificationId);
        const QString base = QStringLiteral("p%1").arg(page);
        // Page 7 gives p7.html, p7_en.html and sl_css/p7.css: three files a page, which is the
        // factor in the file count main() prints.
        mFiles = QStringList{base + QStringLiteral(".html"), base + QStringLiteral("_en.html"),
                             QStringLiteral("sl_css/") + base + QStringLiteral(".css")};
    }
    QStringList targetFiles(SynchronizationContext *) const override { return mFiles; }
    bool synchronize(SynchronizationContext *context) override
    {
        for (const QString &file : mFiles) {
            OutputFile out;
            if (!openTargetFile(context, out, file))
                return false;
            // The line is repeated once more than the division gives, since that rounds down, then
            // cut to size. For page 7 with id 1 it is "pages/p7.xml 1" and a line feed, 15 bytes:
            // 30720 / 15 + 1 = 2049 repeats, 30735 bytes, cut to 30720.
            const QByteArray line = (key() + QLatin1Char(' ') + QString::number(modificationId())).toUtf8() + '\n';
            const int bytes = file.endsWith(QLatin1String(".css")) ? StyleBytes : DocumentBytes;
            out.write(line.repeated(bytes / line.size() + 1).left(bytes));
            if (!out.commit())
                return false;
        }
        return true;
    }

private:
    QStringList mFiles;
};

// Registers every page with id 1, except changedPage with id 2. A changedPage of -1 equals no
// index, so nothing counts as changed.
void fillContext(SynchronizationContext &context, int changedPage)
{
    context.setMode(SynchronizationContext::PublicationMode);
    for (int i = 0; i < PageCount; ++i)
        context.registerEntity(new BenchPageUnit(i, i == changedPage ? 2 : 1));
}

// Writes the stale units and records them, the log saved once.
bool generate(Project *project, int changedPage)
{
    SynchronizationContext context(project);
    fillContext(context, changedPage);
    QDir().mkpath(context.rootPath());
    // The log has to be loaded before the loop, which asks it which units are already done.
    context.logger()->load(context.logFilePath());
    for (int i = 0; i < PageCount; ++i) {
        EntitySynchronisable *unit = context.entity(QStringLiteral("pages/p%1.xml").arg(i));
        if (context.logger()->isSynchronized(unit))
            continue;
        if (!unit->synchronize(&context))
            return false;
        // Reached only once all three files are committed. A failing unit leaves the function
        // before the save below, so the log file gets no entry from that run.
        context.logger()->setSynchronized(unit, &context);
    }
    return context.logger()->save(context.logFilePath());
}

// Milliseconds of one publication, or -1 when it failed.
qint64 publish(Project *project, int changedPage)
{
    // Pages are generated before the clock starts, so the figure covers publish() of the publisher
    // alone and not the writing of the web root.
    if (!generate(project, changedPage))
        return -1;
    // A second context, filled with the same ids, reads back the log that generate() has just
    // saved; it must therefore come after that call.
    SynchronizationContext context(project);
    fillContext(context, changedPage);
    context.logger()->load(context.logFilePath());
    WebPublisher publisher;
    publisher.init(&context);
    QElapsedTimer timer;
    timer.start();
    const bool ok = publisher.publish();
    // A run under a millisecond counts as 1, because print() takes 0 for a job that has no figure.
    return ok ? qMax<qint64>(1, timer.elapsed()) : -1;
}

// Milliseconds of lftp's mirror of the folder into the remote one, or -1. The commands go
// through standard input, so that the password is on no command line.
qint64 lftpMirror(const QString &lftp, quint16 port, const QString &local, const QString &remote)
{
    // With fail-exit a failed command ends lftp with an error code, which the exit check below
    // relies on. The reverse mirror uploads, leaving out names that begin with a dollar sign.
    const QByteArray script = QStringLiteral("set ftp:ssl-allow no\nset cmd:fail-exit yes\n"
                                             "open -u \"%1,%2\" -p %3 127.0.0.1\n"
                                             "mirror -R --exclude-glob $* \"%4\" \"%5\"\nbye\n")
                                  .arg(PeerUser::name(), Password)
                                  .arg(port)
                                  .arg(local, remote)
                                  .toUtf8();
    QProcess process;
    QElapsedTimer timer;
    // The clock starts before the process does, so lftp's figure includes its start and login.
    timer.start();
    process.start(lftp, QStringList());
    if (!process.waitForStarted())
        return -1;
    process.write(script);
    process.closeWriteChannel();
    // Gives up after 600000 ms, ten minutes; a timeout and a non-zero exit code both count as a
    // failure.
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "lftp: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    return qMax<qint64>(1, timer.elapsed());
}

// publish() is given no target: it depends on the settings saved here for the project. They stay
// in force until the next call, so this must run before a round's first publication.
bool useServerFolder(Project *project, quint16 port, const QString &folder)
{
    PublicationSettings settings;
    ServerSettings serverSettings;
    serverSettings.setFtpSettings(BenchFtpSettings(port, folder));
    settings.setServerSettings(serverSettings);
    settings.setFirstPublication(false);
    return PublicationSettingsMgr(project).save(settings);
}

// The best of the figures, -1 when one failed.
qint64 best(const QList<qint64> &figures)
{
    // Here -1 means no figure yet, so an empty list also yields -1. Figures of 1200, 900 and 1000
    // give 900; a single -1 among them makes the whole job failed.
    qint64 found = -1;
    for (const qint64 ms : figures) {
        if (ms < 0)
            return -1;
        found = found < 0 ? ms : qMin(found, ms);
    }
    return found;
}

QString seconds(qint64 ms)
{
    return ms < 0 ? QStringLiteral("failed") : QString::number(ms / 1000.0, 'f', 3) + QStringLiteral(" s");
}

// The ratio is our time over lftp's: 1500 ms against 3000 ms prints 0.50, and below 1 ours is
// faster. It becomes a dash when either side failed or theirs is 0, the mark for a job lftp does
// not run.
void print(const char *job, qint64 ours, qint64 theirs)
{
    const QString ratio = ours > 0 && theirs > 0 ? QString::number(double(ours) / theirs, 'f', 2) : QStringLiteral("-");
    std::printf("%-36s %12s %12s %8s\n", job, qPrintable(seconds(ours)),
                theirs == 0 ? "-" : qPrintable(seconds(theirs)), qPrintable(ratio));
}

} // namespace

int main(int argc, char **argv)
{
    // Declared first and so destroyed last, after the project and everything else that may still
    // use it.
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    // A failed run says why.
    Logger::instance().addSink([](const LogRecord &record) {
        if (record.type == LogFailure)
            std::fprintf(stderr, "%s\n", qPrintable(record.text()));
    });
    // Sends Qt's standard locations to test folders, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    const QString lftp = TestSupport::findProgram(QStringLiteral("lftp"));
    if (lftp.isEmpty()) {
        std::fprintf(stderr, "lftp is not installed (run scripts/setup.sh)\n");
        return 1;
    }
    QTemporaryDir scratch;
    const QString login = scratch.filePath(QStringLiteral("login"));
    VsftpdPeer server;
    QString why;
    if (!server.start(VsftpdPeer::Plain, scratch.path(), login, Password, nullptr, &why)) {
        std::fprintf(stderr, "vsftpd: %s\n", qPrintable(why));
        return 1;
    }
    auto project = openNewProject(scratch);
    if (!project)
        return 1;
    const QString webRoot = project->path(Project::WebHtmlFolder);
    const quint16 port = server.port();

    QList<qint64> first;
    QList<qint64> lftpFirst;
    QList<qint64> unchanged;
    QList<qint64> lftpUnchanged;
    // The order within a round matters. Our first publication also generates the web root that
    // lftp then mirrors; the second pair repeats both jobs against folders already filled, which
    // gives the unchanged case. A new round takes new remote folders, www1/ and lftp1 after www0/
    // and lftp0.
    for (int round = 0; round < Rounds; ++round) {
        const QString folder = QStringLiteral("www%1/").arg(round);
        const QString lftpFolder = QStringLiteral("lftp%1").arg(round);
        if (!useServerFolder(project.get(), port, folder))
            return 1;
        first << publish(project.get(), -1);
        lftpFirst << lftpMirror(lftp, port, webRoot, lftpFolder);
        unchanged << publish(project.get(), -1);
        lftpUnchanged << lftpMirror(lftp, port, webRoot, lftpFolder);
    }
    std::printf("%d files of a web root of %d pages in two languages, loopback vsftpd, best of %d\n",
                PageCount * 3, PageCount, Rounds);
    std::printf("%-36s %12s %12s %8s\n", "job", "ours", "lftp", "ratio");
    print("first publication", best(first), best(lftpFirst));
    print("nothing changed", best(unchanged), best(lftpUnchanged));
    // Page 500 gets id 2, so its three files are written anew. This runs once, not best of three,
    // into the last round's folder www2/, where the other pages are already published.
    print("one page changed", publish(project.get(), PageCount / 2), 0);
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
    return 0;
}
