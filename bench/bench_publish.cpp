// Publication to a loopback vsftpd: a web root of 1000 pages in two languages (two documents and
// a style sheet each); prints files and bytes per second of the full publication, then of the
// publication that follows one changed page. Run as root (the server logs in a local account).

#include "src/tests/ProjectTestHelpers.h"
#include "src/tests/SynchroTestDriver.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "platform/log/Logger.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "testsupport/PeerUser.h"
#include "testsupport/VsftpdPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int pageCount = 1000;
const QString Password = PeerUser::password();

class BenchFtpSettings : public FTPSettingsSerializable
{
public:
    explicit BenchFtpSettings(quint16 port)
    {
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = PeerUser::name();
        mPassword.setValue(Password);
        mFtpFolder = QStringLiteral("www/");
    }
};

class BenchPageUnit : public EntitySynchronisable
{
public:
    BenchPageUnit(int page, int modificationId)
    {
        setKey(QStringLiteral("pages/p%1.xml").arg(page));
        setModificationId(modificationId);
        const QString base = QStringLiteral("p%1").arg(page);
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
            const QByteArray line = (key() + QLatin1Char(' ') + QString::number(modificationId())).toUtf8() + '\n';
            out.write(line.repeated(4096 / line.size()));
            if (!out.commit())
                return false;
        }
        return true;
    }

private:
    QStringList mFiles;
};

struct Figures
{
    bool ok = false;
    qint64 files = 0;
    qint64 bytes = 0;
    qint64 ms = 0;
};

void fillContext(SynchronizationContext &context, int changedPage, bool queue)
{
    context.setMode(SynchronizationContext::PublicationMode);
    QDir().mkpath(context.rootPath());
    context.logger()->load(context.logFilePath());
    for (int i = 0; i < pageCount; ++i) {
        auto *unit = new BenchPageUnit(i, i == changedPage ? 2 : 1);
        if (queue)
            SynchroTestDriver::addEntity(context, unit);
        else
            context.registerEntity(unit);
    }
}

Figures publishOnce(Project *project, int changedPage)
{
    {
        SynchronizationContext generation(project);
        fillContext(generation, changedPage, true);
        if (SynchroTestDriver::writeQueue(generation) < 0)
            return {};
    }
    SynchronizationContext context(project);
    fillContext(context, changedPage, false);
    SynchroLogger before;
    before.load(WebPublisher::publicationLogPath(project));
    QStringList toSend;
    QStringList toRemove;
    context.logger()->differences(before, toSend, toRemove);
    Figures figures;
    for (const QString &key : toSend) {
        for (const QString &file : context.entity(key)->targetFiles(&context)) {
            ++figures.files;
            figures.bytes += QFileInfo(context.rootPath() + file).size();
        }
    }
    WebPublisher publisher;
    publisher.init(&context);
    QElapsedTimer timer;
    timer.start();
    figures.ok = publisher.publish();
    figures.ms = qMax<qint64>(1, timer.elapsed());
    return figures;
}

void print(const char *label, const Figures &figures)
{
    std::printf("%-28s %s: %lld files, %lld bytes in %lld ms: %.1f files/s, %.0f KiB/s\n", label,
                figures.ok ? "ok" : "FAILED", figures.files, figures.bytes, figures.ms,
                figures.files * 1000.0 / figures.ms, figures.bytes * 1000.0 / 1024.0 / figures.ms);
}

} // namespace

int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    // A failed run says why.
    Logger::instance().addSink([](const LogRecord &record) {
        if (record.type == LogFailure)
            std::fprintf(stderr, "%s\n", qPrintable(record.text()));
    });
    QStandardPaths::setTestModeEnabled(true);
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
    PublicationSettings settings;
    ServerSettings serverSettings;
    serverSettings.setFtpSettings(BenchFtpSettings(server.port()));
    settings.setServerSettings(serverSettings);
    settings.setFirstPublication(false);
    PublicationSettingsMgr(project.get()).save(settings);

    print("full publication", publishOnce(project.get(), -1));
    print("after one page changed", publishOnce(project.get(), pageCount / 2));
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
    return 0;
}
