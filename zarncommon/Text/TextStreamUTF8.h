#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>
#include <QTextStream>

#include <cstdio>

// A QTextStream that always writes UTF-8 (without byte-order mark) and indents the text given to
// its own operator<< by a level the writer raises and lowers. Numbers and characters go through
// the base's operators and are written unchanged.
class ZARNCOMMON_EXPORT TextStreamUTF8 : public QTextStream
{
public:
    TextStreamUTF8();
    explicit TextStreamUTF8(QIODevice *device);
    TextStreamUTF8(FILE *fileHandle, QIODevice::OpenMode openMode = QIODevice::ReadWrite);
    TextStreamUTF8(QString *string, QIODevice::OpenMode openMode = QIODevice::ReadWrite);
    ~TextStreamUTF8() override;

    using QTextStream::operator<<;
    TextStreamUTF8 &operator<<(const QString &text);
    // Literals are read as UTF-8 and indented like any other text.
    TextStreamUTF8 &operator<<(const char *text);
    TextStreamUTF8 &operator<<(QLatin1String text);

    void incrementIndent();
    void decrementIndent();
    void setIncrementString(const QString &unit);
    void jump();
    void writeRaw(const QString &text);

private:
    void init();
    void writeIndent();
    void writeTextWithIndent(const QString &text);

    qint32 m_indentLevel = 0;
    bool m_atLineStart = true;
    QString m_indentUnit;
};
