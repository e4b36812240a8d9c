/*
 * Checks the logging library from three sides: when a message becomes a record, how values of
 * different kinds turn into text, and whether lines written by several threads at once stay whole.
 * The first two read the records back through a LogCapture that lives as long as the test, while
 * the third goes through a real file in a temporary directory.
 */
#include "platform/log/Log.h"
#include "testsupport/LogCapture.h"

#include <QtTest>

#include <QTemporaryDir>
#include <QThread>

class TestLog : public QObject
{
    Q_OBJECT
private slots:
    void itemsAreJoinedAndWrittenWhenTheLineEnds();
    void valuesOfEveryKindBecomeItems_data();
    void valuesOfEveryKindBecomeItems();
    void linesFromManyThreadsReachTheFileWhole();
};

void TestLog::itemsAreJoinedAndWrittenWhenTheLineEnds()
{
    LogCapture capture;
    {
        LogMessage message(LogFailure, "here.cpp", "void f()", 12);
        message << "unable to mkdir" << QStringLiteral("/tmp/x");
        // The message is still alive here, so nothing is recorded yet; the closing brace ends it
        // and the record appears.
        QVERIFY(capture.records().isEmpty());
    }
    const QList<LogRecord> records = capture.records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().type, int(LogFailure));
    QCOMPARE(records.first().text(), QStringLiteral("unable to mkdir /tmp/x"));
    QCOMPARE(records.first().line, 12);
    QVERIFY(capture.contains(QStringLiteral("mkdir"), LogFailure));
    QVERIFY(!capture.contains(QStringLiteral("mkdir"), LogInfo));
}

void TestLog::valuesOfEveryKindBecomeItems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number") << "number" << "42 -3 2.5";
    QTest::newRow("list") << "list" << "(a, b)";
    QTest::newRow("geometry") << "geometry" << "QPoint(1,2) QSize(3, 4)";
    QTest::newRow("bytes and variant") << "bytes" << "\xc3\xa9t\xc3\xa9 7 true";
}

void TestLog::valuesOfEveryKindBecomeItems()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    LogCapture capture;
    if (kind == QLatin1String("number"))
        SLLOG(LogInfo) << 42 << qint64(-3) << 2.5;
    else if (kind == QLatin1String("list"))
        SLLOG(LogInfo) << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    else if (kind == QLatin1String("geometry"))
        SLLOG(LogInfo) << QPoint(1, 2) << QSize(3, 4);
    else
        SLLOG(LogInfo) << QByteArray("\xc3\xa9t\xc3\xa9") << QVariant(7) << true;
    QCOMPARE(capture.texts().value(0), expected);
}

void TestLog::linesFromManyThreadsReachTheFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logs/test.log"));
    // The logs folder does not exist yet, so it has to be created along the way for the file to be
    // readable below.
    QVERIFY(Logger::instance().setLogFile(path));
    const int threads = 8;
    const int lines = 500;
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        // t is copied because the loop goes on changing it while the thread runs; lines needs no
        // capture, being a const int with a constant initializer.
        workers << QThread::create([t] {
            for (int i = 0; i < lines; ++i)
                SLLOG(LogInfo) << "thread" << t << "line" << i;
        });
        workers.last()->start();
    }
    for (QThread *w : workers) {
        // A QThread must have finished before it is deleted, so a worker that takes over a minute
        // ends the test ahead of its delete.
        QVERIFY(w->wait(60000));
        delete w;
    }
    (void)Logger::instance().setLogFile(QString());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> written = file.readAll().split('\n');
    // 8 threads of 500 lines make 4001 pieces, so a lost line or a stray line feed changes the
    // count.
    QCOMPARE(written.size(), threads * lines + 1); // last piece after the final line feed
    for (int i = 0; i < threads * lines; ++i)
        QVERIFY2(written.at(i).contains(" line "), written.at(i).constData());
}

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
