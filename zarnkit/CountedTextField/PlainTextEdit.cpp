#include "PlainTextEdit.h"

#include <QTextCursor>

PlainTextEdit::PlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &PlainTextEdit::onTextChanged);
}

void PlainTextEdit::setMaxLength(int maxChar)
{
    mMaxChar = maxChar;
}

int PlainTextEdit::maxChar() const
{
    return mMaxChar;
}

QSize PlainTextEdit::sizeHint() const
{
    return QSize(QAbstractScrollArea::minimumSizeHint().width(), 20);
}

void PlainTextEdit::onTextChanged()
{
    const QString text = toPlainText();
    if (mMaxChar >= 0 && text.length() > mMaxChar) {
        QString shorter = text.left(text.length() - 1);
        // Never leave half of a surrogate pair behind.
        if (!shorter.isEmpty() && shorter.at(shorter.length() - 1).isHighSurrogate())
            shorter.chop(1);
        // Changing the text runs this slot again until the text fits.
        setPlainText(shorter);
        moveCursor(QTextCursor::End);
    }
    emit modified();
}
