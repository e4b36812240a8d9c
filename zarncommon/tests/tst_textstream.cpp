/*
 * Checks where an indenting QTextStream subclass puts its indent and which bytes it sends out. The
 * table-driven test writes each case as a list of step strings, replays them on a stream over a
 * QString and compares the text that results. The two other tests write through a QFile and
 * through a C file handle and compare raw bytes, which is where the UTF-8 encoding is covered.
 */
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

class TestTextStream : public QObject
{
    Q_OBJECT

private slots:
    void indentation_data();
    void indentation();
    void fileDeviceGetsUtf8WithoutBom();
    void fileHandleGetsUtf8();
};

// Each step is one call on the stream: "+" and "-" change the level, "j" jumps, "t:" writes a
// text, "c:" writes a C string literal, "r:" writes raw, "u:" sets the unit, "n:" writes a
// number and "p:" writes a text through the stream seen as a plain QTextStream.
static void runSteps(TextStreamUTF8 &stream, const QStringList &steps)
{
    // QFAIL returns from this helper only: after an unknown step the test is marked as failed, but
    // the caller still goes on to its own comparison.
    for (const QString &step : steps) {
        // Drops the two-character prefix. A bare "t:" leaves an empty text, which is still written
        // to the stream.
        const QString arg = step.mid(2);
        if (step == QLatin1String("+"))
            stream.incrementIndent();
        else if (step == QLatin1String("-"))
            stream.decrementIndent();
        else if (step == QLatin1String("j"))
            stream.jump();
        else if (step.startsWith(QLatin1String("t:")))
            stream << arg;
        else if (step.startsWith(QLatin1String("c:")))
            stream << arg.toUtf8().constData();
        else if (step.startsWith(QLatin1String("r:")))
            stream.writeRaw(arg);
        else if (step.startsWith(QLatin1String("u:")))
            stream.setIncrementString(arg);
        else if (step.startsWith(QLatin1String("n:")))
            stream << arg.toInt();
        else if (step.startsWith(QLatin1String("p:")))
            static_cast<QTextStream &>(stream) << arg;
        else
            QFAIL(qPrintable(QStringLiteral("unknown step %1").arg(step)));
    }
}

void TestTextStream::indentation_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    QTest::newRow("level 0 unchanged") << QStringList{"t:a\nb"} << "a\nb";
    QTest::newRow("level 1 lines, then line start")
        << QStringList{"+", "t:a\nb\n", "t:c"} << "  a\n  b\n  c";
    // Two levels of the two-space unit give four spaces before the line break.
    QTest::newRow("jump at level 2 indents the empty line") << QStringList{"+", "+", "j"} << "    \n";
    QTest::newRow("no indent in the middle of a line")
        << QStringList{"+", "t:x", "t:y\nz"} << "  xy\n  z";
    // Text written at level 0 does not clear the flag, so "d" gets its indent although "ab" is
    // already on the line.
    QTest::newRow("level 0 keeps the line-start flag")
        << QStringList{"t:ab", "+", "t:d\n"} << "ab  d\n";
    // Three writes give exactly one indent: the empty texts neither add a second one nor swallow
    // the one before "x".
    QTest::newRow("empty text at line start clears the flag")
        << QStringList{"+", "t:", "t:", "t:x"} << "  x";
    QTest::newRow("tab unit") << QStringList{"u:\t", "+", "+", "t:a\nb"} << "\t\ta\n\t\tb";
    QTest::newRow("unit change applies from then on")
        << QStringList{"+", "t:a\n", "u:--", "t:b\n"} << "  a\n--b\n";
    // The level goes to -1, then 0, then 1, so "b" gets one unit. A level held at 0 would end at 2
    // and give four spaces.
    QTest::newRow("negative level tracks the flag")
        << QStringList{"-", "t:a\n", "+", "+", "t:b"} << "a\n  b";
    QTest::newRow("raw leaves the flag") << QStringList{"+", "r:x\n", "t:y"} << "x\n  y";
    QTest::newRow("raw ignores the level") << QStringList{"+", "t:a", "r:\nb\n"} << "  a\nb\n";
    // The number neither gets the indent nor uses it up: "a" still receives it, in the middle of
    // the line.
    QTest::newRow("numbers go out unchanged") << QStringList{"+", "n:5", "t:a"} << "5  a";
    // The cast matters: QTextStream's operators are not virtual, so the static type decides
    // whether text is indented.
    QTest::newRow("plain QTextStream goes out unchanged")
        << QStringList{"+", "p:a\nb\n", "t:c"} << "a\nb\n  c";
    QTest::newRow("carriage return is ordinary") << QStringList{"+", "t:a\r\nb"} << "  a\r\n  b";
    QTest::newRow("C string literal is indented text")
        << QStringList{"+", QString::fromUtf8("c:é\nx")} << QString::fromUtf8("  é\n  x");
    QTest::newRow("decrement back to 0 writes unchanged")
        << QStringList{"+", "t:a\n", "-", "t:b\nc"} << "  a\nb\nc";
}

void TestTextStream::indentation()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    QString buffer;
    {
        TextStreamUTF8 stream(&buffer, QIODevice::ReadWrite);
        runSteps(stream, steps);
    }
    QCOMPARE(buffer, expected);
}

void TestTextStream::fileDeviceGetsUtf8WithoutBom()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("out.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        // QTextStream buffers its output and flushes it when destroyed, so this block has to end
        // while the file is still open.
        TextStreamUTF8 stream(&file);
        stream.incrementIndent();
        stream << QStringLiteral("a\nb\n");
        stream.decrementIndent();
        // The three characters take two, three and four bytes in UTF-8; the last one is a
        // surrogate pair in the QString, which must come out as one sequence.
        stream << QString::fromUtf8("é€😀");
    }
    file.close();

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("  a\n  b\n\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));
}

void TestTextStream::fileHandleGetsUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("handle.txt"));
    FILE *handle = std::fopen(QFile::encodeName(path).constData(), "w");
    QVERIFY(handle);
    {
        TextStreamUTF8 stream(handle, QIODevice::WriteOnly);
        stream.incrementIndent();
        stream << QString::fromUtf8("ü\n");
    }
    // The stream must be gone first, since its destructor still flushes into this handle.
    std::fclose(handle);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("  \xc3\xbc\n"));
}

QTEST_GUILESS_MAIN(TestTextStream)
#include "tst_textstream.moc"
