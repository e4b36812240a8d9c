#pragma once

#include "src/sitelune_global.h"

#include <QString>
#include <QStringView>

#include <initializer_list>

class QIODevice;

// Writer of generated files: indents each line by one tab per level. Text is appended to a
// string as it comes; a device receives it as UTF-8 (without byte-order mark) on flush() and
// when the writer ends.
class SITELUNE_EXPORT IndentedTextWriter
{
public:
    // Neither the device nor the string is owned.
    explicit IndentedTextWriter(QIODevice *device);
    explicit IndentedTextWriter(QString *string);
    virtual ~IndentedTextWriter();

    IndentedTextWriter(const IndentedTextWriter &) = delete;
    IndentedTextWriter &operator=(const IndentedTextWriter &) = delete;

    IndentedTextWriter &write(const QString &text);
    // write() of the pieces joined, then newLine(), without joining them first. None of the
    // pieces may hold a line break.
    void writeLine(std::initializer_list<QStringView> pieces);
    // The text as it is: no tabs, and the line-start state is left alone.
    void writeRaw(const QString &text);
    // Room for that many more characters before the text grows again.
    void reserve(int size);
    // Callers balance them; no lower bound is enforced.
    void indent() { ++mIndentation; }
    void unindent() { --mIndentation; }
    void newLine();

    int indentation() const { return mIndentation; }

    // Hands the text gathered so far to the device; a string writer has nothing to hand.
    void flush();

private:
    void appendTabs();

    static constexpr int LongRawText = 4096;

    QIODevice *mDevice = nullptr;
    QString mPending;
    QString *mText;
    int mIndentation = 0;
    bool mAtLineStart = true;
};
