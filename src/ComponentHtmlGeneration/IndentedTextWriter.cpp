#include "IndentedTextWriter.h"

IndentedTextWriter::IndentedTextWriter(QIODevice *device)
    : TextStreamUTF8(device)
{
}

IndentedTextWriter::IndentedTextWriter(QString *string)
    : TextStreamUTF8(string, QIODevice::ReadWrite)
{
}

IndentedTextWriter &IndentedTextWriter::write(const QString &text)
{
    // Built in one string with room to spare: pages write thousands of pieces.
    const QString tabs(qMax(mIndentation, 0), QLatin1Char('\t'));
    QString out;
    out.reserve(text.size() + 4 * tabs.size() + 8);
    if (mAtLineStart) {
        out.append(tabs);
        mAtLineStart = false;
    }
    // A last line break is written without the next line's indentation, which comes with the
    // next write.
    const bool endsLine = text.endsWith(QLatin1Char('\n'));
    const int end = endsLine ? text.size() - 1 : text.size();
    int from = 0;
    for (int lineBreak = text.indexOf(QLatin1Char('\n')); lineBreak >= 0 && lineBreak < end;
         lineBreak = text.indexOf(QLatin1Char('\n'), from)) {
        out.append(text.midRef(from, lineBreak + 1 - from));
        out.append(tabs);
        from = lineBreak + 1;
    }
    out.append(text.midRef(from, end - from));
    if (endsLine) {
        out.append(QLatin1Char('\n'));
        mAtLineStart = true;
    }
    TextStreamUTF8::writeRaw(out);
    return *this;
}

void IndentedTextWriter::writeRaw(const QString &text)
{
    TextStreamUTF8::writeRaw(text);
}

void IndentedTextWriter::newLine()
{
    TextStreamUTF8::writeRaw(QStringLiteral("\n"));
    mAtLineStart = true;
}
