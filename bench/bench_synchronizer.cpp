// Generation runs of the real Synchronizer on the grid site, published into a local folder:
// the full run into an empty folder, the run that finds nothing changed, and the run after one
// page was saved again, each the best of a few; with the cost per page and the peak memory of
// the process.
//
//   bench_synchronizer                      1000 pages in a scratch folder
//   bench_synchronizer build <dir> <pages>  writes <dir>/site-<id> (ours) and <dir>/hugo (Hugo's)
//   bench_synchronizer run <dir>            the three runs on <dir>/site-<id>, one line each
//   bench_synchronizer generate <dir>       one publication of <dir>/site-<id>, as a process of its own
//   bench_synchronizer clean <dir>          removes the published folder and the generation log, so
//                                           that the next generate writes every file
//
// With BENCH_PHASES set, generate prints on standard error when each step of the run began, in
// milliseconds since the process started: where the serial steps leave a core idle.

#include "BenchGridSite.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The generation log lies in the application's data folder under the project folder's name: a
// name drawn from the bench folder keeps benches run at the same time in other folders apart.
QString siteFolder(const QString &dir)
{
    const QByteArray path = QFileInfo(dir).absoluteFilePath().toUtf8();
    return dir + QStringLiteral("/site-")
           + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(10));
}

QString publishedFolder(const QString &dir)
{
    return dir + QStringLiteral("/published");
}

bool build(const QString &dir, int pages)
{
    return BenchGridSite::buildProject(siteFolder(dir), pages, publishedFolder(dir))
           && BenchGridSite::buildHugoSite(dir + QStringLiteral("/hugo"), pages);
}

// Seconds of one publication run, or -1 when it failed.
double timedRun(Synchronizer &synchronizer, Project *project)
{
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QElapsedTimer timer;
    timer.start();
    synchronizer.publish(project);
    if (!finished.wait(3600 * 1000) || !synchronizer.wait())
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

qint64 folderBytes(const QString &folder, int *documents)
{
    qint64 bytes = 0;
    *documents = 0;
    QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
        ++*documents;
    }
    return bytes;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The best of a few runs: the machine's other work only ever adds time.
double best(const QList<double> &times)
{
    double fastest = -1;
    for (double time : times) {
        if (time < 0)
            return -1;
        fastest = fastest < 0 ? time : qMin(fastest, time);
    }
    return fastest;
}

bool openSite(const QString &dir, Project *project, bool imageIndex = true)
{
    if (project->openProject(siteFolder(dir), imageIndex))
        return true;
    std::fprintf(stderr, "cannot open the project\n");
    return false;
}

// Milliseconds since the process started, from its start time in /proc/self/stat.
double sinceProcessStart()
{
    static const double startSeconds = [] {
        QFile stat(QStringLiteral("/proc/self/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return 0.0;
        const QByteArray text = stat.readAll();
        // The fields after the command name, which ends at the last ')'; start time is field 22.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 19 ? fields.at(19).toDouble() / double(::sysconf(_SC_CLK_TCK)) : 0.0;
    }();
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + now.tv_nsec / 1e9 - startSeconds) * 1000;
}

class PhaseLog
{
public:
    PhaseLog()
        : mEnabled(qEnvironmentVariableIsSet("BENCH_PHASES"))
    {
    }

    // Safe from any thread: the run's signals come from its worker.
    void mark(const char *phase)
    {
        if (mEnabled)
            std::fprintf(stderr, "%8.1f ms  %s\n", sinceProcessStart(), phase);
    }

    void follow(Synchronizer *synchronizer)
    {
        if (!mEnabled)
            return;
        QObject::connect(synchronizer, &Synchronizer::synchroStarted, synchronizer,
                         [this] { mark("run started, opening its project"); }, Qt::DirectConnection);
        QObject::connect(synchronizer, &Synchronizer::progressMessage, synchronizer,
                         [this] { mark("project opened, gathering"); }, Qt::DirectConnection);
        QObject::connect(synchronizer, &Synchronizer::progress, synchronizer, [this](qint64 done, qint64 total) {
            if (done == 1)
                mark("first unit written");
            if (done == total)
                mark("last unit written, syncing and saving the log");
        }, Qt::DirectConnection);
        QObject::connect(synchronizer, &Synchronizer::generationFileFinished, synchronizer,
                         [this] { mark("generation finished"); }, Qt::DirectConnection);
    }

private:
    const bool mEnabled;
};

PhaseLog &phases()
{
    static PhaseLog log;
    return log;
}

int run(const QString &dir)
{
    Project project;
    if (!openSite(dir, &project))
        return 1;
    const int pages = project.pageKeys().size();
    Synchronizer synchronizer;

    QList<double> full;
    for (int i = 0; i < 3; ++i) {
        QDir(publishedFolder(dir)).removeRecursively();
        QDir(project.path(Project::SynchroFolder)).removeRecursively();
        full << timedRun(synchronizer, &project);
    }
    int documents = 0;
    const qint64 bytes = folderBytes(publishedFolder(dir), &documents);
    QList<double> unchanged;
    for (int i = 0; i < 5; ++i)
        unchanged << timedRun(synchronizer, &project);
    QList<double> onePage;
    for (int i = 0; i < 3; ++i) {
        Page changed;
        if (!changed.openByKey(&project, BenchGridSite::pageKey(pages / 2 + i)) || !changed.save(&project)) {
            std::fprintf(stderr, "cannot save a page again\n");
            return 1;
        }
        onePage << timedRun(synchronizer, &project);
    }
    if (best(full) < 0 || best(unchanged) < 0 || best(onePage) < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("pages: %d x 2 languages, %d documents, %.1f KB of HTML each\n", pages, documents,
                documents ? bytes / 1024.0 / documents : 0.0);
    std::printf("full: %.3f s, %.2f ms a page\n", best(full), best(full) * 1000 / pages);
    std::printf("nothing changed: %.3f s\n", best(unchanged));
    std::printf("one page changed: %.3f s\n", best(onePage));
    std::printf("peak memory: %.0f MB\n", peakMegabytes());
    return 0;
}

// One publication run, as the program makes it: the project opened, the site written, the end.
// The run reads the page summaries and builds the image index in its own copy of the project;
// the caller's copy only names the folder, as the program's open project does when the user
// publishes, so the summaries are read once.
int generate(const QString &dir)
{
    Project project;
    if (!openSite(dir, &project, false))
        return 1;
    phases().mark("bench's project opened");
    Synchronizer synchronizer;
    phases().follow(&synchronizer);
    if (timedRun(synchronizer, &project) < 0 || synchronizer.hasError()) {
        std::fprintf(stderr, "the run failed\n");
        return 1;
    }
    phases().mark("run ended");
    return 0;
}

int clean(const QString &dir)
{
    Project project;
    if (!openSite(dir, &project))
        return 1;
    // The project's own folder under the synchronisation root, which holds its log.
    const QString synchro = project.path(Project::SynchroFolder);
    if (!QDir(publishedFolder(dir)).removeRecursively() || synchro.isEmpty()
        || !QDir(QFileInfo(QDir::cleanPath(synchro)).path()).removeRecursively()) {
        std::fprintf(stderr, "cannot remove the output\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    phases().mark("main");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    phases().mark("application made");
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 3 && args.first() == QLatin1String("build")) {
        if (build(args.at(1), args.at(2).toInt()))
            return 0;
        std::fprintf(stderr, "cannot build the sites\n");
        return 1;
    }
    if (args.size() == 2 && args.first() == QLatin1String("run"))
        return run(args.at(1));
    if (args.size() == 2 && args.first() == QLatin1String("generate")) {
        const int code = generate(args.at(1));
        phases().mark("run's objects destroyed");
        return code;
    }
    if (args.size() == 2 && args.first() == QLatin1String("clean"))
        return clean(args.at(1));

    QTemporaryDir scratch;
    if (!build(scratch.path(), 1000)) {
        std::fprintf(stderr, "cannot build the sites\n");
        return 1;
    }
    return run(scratch.path());
}
