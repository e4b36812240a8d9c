#include "IndentedTextWriter.h"

namespace {

QString tabs(int level)
{
    return level > 0 ? QString(level, QLatin1Char('\t')) : QString();
}

} // namespace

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
    const QString indentation = tabs(mIndentation);
    QString out;
    if (mAtLineStart) {
        out = indentation;
        mAtLineStart = false;
    }
    const QString lineBreak = QLatin1Char('\n') + indentation;
    if (text.endsWith(QLatin1Char('\n'))) {
        // The next line's indentation comes with the next write.
        QString body = text.left(text.size() - 1);
        out += body.replace(QLatin1String("\n"), lineBreak) + QLatin1Char('\n');
        mAtLineStart = true;
    } else {
        out += QString(text).replace(QLatin1String("\n"), lineBreak);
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
