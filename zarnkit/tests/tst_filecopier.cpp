/*
 * Checks the copying of a list of files, both through the helper that shows a dialog and through
 * the worker function on its own. treeCopies writes source files with predictable contents and
 * returns the source and target pairs, and paramsFor packs these into the parameter map the worker
 * reads. CopierRunner::run starts a thread with that map, collects its progress reports and
 * returns them after the thread has ended. The tests then compare the reports, the success flag
 * and the files on disk.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarnkit/FileCopier/AsyncFilesCopierHelper.h"
#include "zarnkit/FileCopier/AsyncFilesCopierWorkerDialog.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Progress = QList<QPair<int, int>>;

namespace {

// Gives the test the worker function and runs it on a worker thread, interrupted at the
// progress report numbered interruptAt (from 0) when there is one.
class CopierRunner : public AsyncFilesCopierWorkerDialog
{
public:
    static Progress run(QVariantMap params, int interruptAt = -1, bool *succeeded = nullptr)
    {
        ThreadWorker worker;
        Progress progress;
        // The direct connection runs the lambda on the worker thread at the moment of the report.
        // An interruption is thus requested before the worker goes on to its next file; a queued
        // call would wait until the thread had ended. The list is read here after wait(), when the
        // worker no longer writes to it.
        QObject::connect(&worker, &ThreadWorker::progress, &worker,
                         [&](int value, int maximum) {
                             progress.append({value, maximum});
                             if (progress.size() - 1 == interruptAt)
                                 worker.requestInterruption();
                         },
                         Qt::DirectConnection);
        worker.setFunction(&CopierRunner::staticImportFunction);
        worker.initParam(params);
        worker.start();
        worker.wait();
        // Delivers what the worker has queued for this thread before the success flag is read.
        QCoreApplication::processEvents();
        if (succeeded)
            *succeeded = worker.succeeded();
        return progress;
    }
};

QList<AsyncCopierFileInfos> treeCopies(const QString &from, const QString &to,
                                       const QStringList &names)
{
    QList<AsyncCopierFileInfos> copies;
    for (const QString &name : names) {
        // Each file contains its own relative name, so a mix-up between files would show. Just the
        // sources are written; creating target folders such as "img/a/b" is left to the copier.
        TestSupport::writeFile(from + QLatin1Char('/') + name, name.toUtf8() + " content");
        copies.append({from + QLatin1Char('/') + name, to + QLatin1Char('/') + name});
    }
    return copies;
}

QVariantMap paramsFor(const QList<AsyncCopierFileInfos> &copies)
{
    InfoProcessingAsyncFilesCopier infos;
    infos.fileInfos = copies;
    // The worker takes the list from the "infos" entry as this very type; under another name or
    // type it would see an empty list.
    InfoProcessingAsyncFilesCopier::registerMetaType();
    return {{QStringLiteral("infos"), QVariant::fromValue(infos)}};
}

} // namespace

class TestFileCopier : public QObject
{
    Q_OBJECT

private slots:
    void copyFilesCopiesATreeBehindTheDialog();
    void workerReportsProgressAndReplacesFiles();
    void interruptionStopsBeforeTheNextFile();
    void failedCopyIsReportedAndOthersStillRun();
    void listTravelsAsARegisteredType();
};

void TestFileCopier::copyFilesCopiesATreeBehindTheDialog()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("to"));
    const QStringList names{QStringLiteral("index.html"), QStringLiteral("css/site.css"),
                            QStringLiteral("img/a/b/logo.png")};
    // Returns once the copying is done, so the files can be read straight afterwards.
    AsyncFilesCopierHelper::copyFiles(nullptr, treeCopies(dir.filePath(QStringLiteral("from")),
                                                          target, names));
    for (const QString &name : names)
        QCOMPARE(TestSupport::readFile(target + QLatin1Char('/') + name), name.toUtf8() + " content");
}

void TestFileCopier::workerReportsProgressAndReplacesFiles()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("to"));
    // The old text has 24 characters and the new one 13, so a copy that overwrote without
    // truncating would leave a tail behind.
    TestSupport::writeFile(target + QStringLiteral("/b.txt"), "an older and longer text");
    const QList<AsyncCopierFileInfos> copies = treeCopies(
        dir.filePath(QStringLiteral("from")), target,
        {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("sub/c.txt")});
    bool succeeded = false;
    // One report follows each file, counting from 1: {1, 3} means that the first of three is done.
    QCOMPARE(CopierRunner::run(paramsFor(copies), -1, &succeeded),
             Progress({{1, 3}, {2, 3}, {3, 3}}));
    QVERIFY(succeeded);
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("/b.txt")), QByteArray("b.txt content"));
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("/sub/c.txt")),
             QByteArray("sub/c.txt content"));
}

void TestFileCopier::interruptionStopsBeforeTheNextFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("to"));
    const QList<AsyncCopierFileInfos> copies = treeCopies(
        dir.filePath(QStringLiteral("from")), target,
        {QStringLiteral("1.txt"), QStringLiteral("2.txt"), QStringLiteral("3.txt")});
    // Starts as true, the opposite of what is expected, so a flag that is never set would fail the
    // test.
    bool succeeded = true;
    // The request is made during report 0, after 1.txt. That file stays in place, the other two
    // are not started, and the run counts as not succeeded.
    QCOMPARE(CopierRunner::run(paramsFor(copies), 0, &succeeded), Progress({{1, 3}}));
    QVERIFY(!succeeded);
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/1.txt")));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/2.txt")));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/3.txt")));
}

void TestFileCopier::failedCopyIsReportedAndOthersStillRun()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("to"));
    QList<AsyncCopierFileInfos> copies =
        treeCopies(dir.filePath(QStringLiteral("from")), target, {QStringLiteral("ok.txt")});
    // The missing file goes first, so the good copy can succeed only if the worker carries on
    // after a failure.
    copies.prepend({dir.filePath(QStringLiteral("from/missing.txt")), target + QStringLiteral("/missing.txt")});
    LogCapture log;
    bool succeeded = true;
    // A failed file is reported as progress too, so two files give two reports, while the run as a
    // whole counts as failed.
    QCOMPARE(CopierRunner::run(paramsFor(copies), -1, &succeeded).size(), 2);
    QVERIFY(!succeeded);
    QVERIFY(log.contains(QStringLiteral("missing.txt"), LogFailure));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/missing.txt")));
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("/ok.txt")), QByteArray("ok.txt content"));
}

void TestFileCopier::listTravelsAsARegisteredType()
{
    const int id = InfoProcessingAsyncFilesCopier::registerMetaType();
    // The type must be found by its name, under the same id that the registration returned.
    QCOMPARE(QMetaType::type("InfoProcessingAsyncFilesCopier"), id);

    // A missing entry or one of another type gives an empty list: nothing is copied.
    bool succeeded = false;
    QCOMPARE(CopierRunner::run(QVariantMap()).size(), 0);
    QCOMPARE(CopierRunner::run({{QStringLiteral("infos"), QStringLiteral("text")}}, -1, &succeeded)
                 .size(),
             0);
    // Having nothing to copy counts as success, even when the entry held a value of the wrong
    // type.
    QVERIFY(succeeded);
}

int main(int argc, char **argv)
{
    // Set before the application object, so that any standard folder used later is a test
    // location.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestFileCopier test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filecopier.moc"
