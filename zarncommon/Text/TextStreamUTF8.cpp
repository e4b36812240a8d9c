/*
 * Writes UTF-8 text to a device, file or string and indents it line by line. The text operators
 * all end in the QString overload, which passes text straight to the base stream at level zero and
 * through writeTextWithIndent() otherwise. m_atLineStart carries over between indented writes, so
 * one line can be built from several of them.
 */
#include "TextStreamUTF8.h"

TextStreamUTF8::TextStreamUTF8()
{
    init();
}

TextStreamUTF8::TextStreamUTF8(QIODevice *device)
    : QTextStream(device)
{
    init();
}

TextStreamUTF8::TextStreamUTF8(FILE *fileHandle, QIODevice::OpenMode openMode)
    : QTextStream(fileHandle, openMode)
{
    init();
}

TextStreamUTF8::TextStreamUTF8(QString *string, QIODevice::OpenMode openMode)
    : QTextStream(string, openMode)
{
    init();
}

TextStreamUTF8::~TextStreamUTF8() = default;

void TextStreamUTF8::init()
{
    setCodec("UTF-8");
    setGenerateByteOrderMark(false);
    m_indentLevel = 0;
    m_atLineStart = true;
    m_indentUnit = QStringLiteral("  ");
}

TextStreamUTF8 &TextStreamUTF8::operator<<(const QString &text)
{
    if (m_indentLevel != 0)
        writeTextWithIndent(text);
    else
        QTextStream::operator<<(text);
    return *this;
}

TextStreamUTF8 &TextStreamUTF8::operator<<(const char *text)
{
    return *this << QString::fromUtf8(text);
}

TextStreamUTF8 &TextStreamUTF8::operator<<(QLatin1String text)
{
    return *this << QString(text);
}

void TextStreamUTF8::incrementIndent()
{
    ++m_indentLevel;
}

void TextStreamUTF8::decrementIndent()
{
    --m_indentLevel;
}

void TextStreamUTF8::setIncrementString(const QString &unit)
{
    m_indentUnit = unit;
}

void TextStreamUTF8::jump()
{
    *this << QStringLiteral("\n");
}

void TextStreamUTF8::writeRaw(const QString &text)
{
    QTextStream::operator<<(text);
}

void TextStreamUTF8::writeIndent()
{
    // A level of zero or below writes nothing.
    for (qint32 i = 0; i < m_indentLevel; ++i)
        QTextStream::operator<<(m_indentUnit);
}

void TextStreamUTF8::writeTextWithIndent(const QString &text)
{
    if (m_atLineStart) {
        writeIndent();
        m_atLineStart = false;
    }
    const QString lineStart = QLatin1Char('\n') + m_indentUnit.repeated(qMax(m_indentLevel, 0));
    QString out = text;
    // A final newline gets no indent after it; the next indented write adds it, at the level valid
    // by then. At level 2 with the two-space unit, "a\nb\n" becomes "    a\n    b\n".
    if (out.endsWith(QLatin1Char('\n'))) {
        out.chop(1);
        out.replace(QLatin1String("\n"), lineStart);
        out += QLatin1Char('\n');
        m_atLineStart = true;
    } else {
        out.replace(QLatin1String("\n"), lineStart);
    }
    QTextStream::operator<<(out);
}
