/*
 * Text gathers through mText, which points either at the caller's string or, for a device, at
 * mPending. Tabs are added late: mAtLineStart marks that they are due, and the next write() or
 * writeLine() puts them in at the level then in force. A change of level therefore has to come
 * before the first write of the line it should affect.
 */
#include "IndentedTextWriter.h"

#include <QIODevice>

#include <algorithm>

IndentedTextWriter::IndentedTextWriter(QIODevice *device)
    : mDevice(device)
    , mText(&mPending)
{
}

IndentedTextWriter::IndentedTextWriter(QString *string)
    : mText(string)
{
}

IndentedTextWriter::~IndentedTextWriter()
{
    // The device must outlive the writer, as pending text is handed over here.
    flush();
}

void IndentedTextWriter::appendTabs()
{
    // The level can drop below zero, where resize() would cut off text already written.
    if (mIndentation <= 0)
        return;
    const int from = mText->size();
    mText->resize(from + mIndentation);
    std::fill(mText->begin() + from, mText->end(), QLatin1Char('\t'));
}

IndentedTextWriter &IndentedTextWriter::write(const QString &text)
{
    if (mAtLineStart) {
        appendTabs();
        mAtLineStart = false;
    }
    // A last line break is written without the next line's indentation, which comes with the
    // next write.
    const int size = text.size();
    const bool endsLine = size > 0 && text.at(size - 1) == QLatin1Char('\n');
    if (mIndentation <= 0) {
        mText->append(text);
        mAtLineStart = endsLine;
        return *this;
    }
    // At level 1, "a\nb\n" becomes "\ta\n\tb\n": the loop stops short of the last break, so no
    // tabs trail it.
    const int end = endsLine ? size - 1 : size;
    const QChar *data = text.constData();
    int from = 0;
    for (int lineBreak = text.indexOf(QLatin1Char('\n')); lineBreak >= 0 && lineBreak < end;
         lineBreak = text.indexOf(QLatin1Char('\n'), from)) {
        mText->append(data + from, lineBreak + 1 - from);
        appendTabs();
        from = lineBreak + 1;
    }
    mText->append(data + from, end - from);
    if (endsLine) {
        mText->append(QLatin1Char('\n'));
        mAtLineStart = true;
    }
    return *this;
}

void IndentedTextWriter::writeLine(std::initializer_list<QStringView> pieces)
{
    if (mAtLineStart)
        appendTabs();
    for (const QStringView piece : pieces)
        mText->append(piece.data(), int(piece.size()));
    mText->append(QLatin1Char('\n'));
    mAtLineStart = true;
}

void IndentedTextWriter::reserve(int size)
{
    mText->reserve(mText->size() + size);
}

void IndentedTextWriter::writeRaw(const QString &text)
{
    // A device takes a long text as it is, after what came before it, without a copy.
    if (mDevice && text.size() >= LongRawText) {
        // Pending text goes first to keep the output in order.
        flush();
        mDevice->write(text.toUtf8());
        return;
    }
    mText->append(text);
}

void IndentedTextWriter::newLine()
{
    // No tabs are added, so an empty line stays empty at any level.
    mText->append(QLatin1Char('\n'));
    mAtLineStart = true;
}

void IndentedTextWriter::flush()
{
    if (!mDevice || mPending.isEmpty())
        return;
    mDevice->write(mPending.toUtf8());
    mPending.clear();
}
