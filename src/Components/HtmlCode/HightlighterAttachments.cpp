/*
 * Marks every occurrence of an attached file's name in the edited code by matching each text block
 * against one expression built from all the names.
 */
#include "HightlighterAttachments.h"

#include <QRegularExpression>
#include <QTextCharFormat>

HightlighterAttachments::HightlighterAttachments(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
}

void HightlighterAttachments::setFileNames(const QStringList &names)
{
    if (names == mFileNames)
        return;
    mFileNames = names;
    rehighlight();
}

void HightlighterAttachments::highlightBlock(const QString &text)
{
    // The highlighter starts each block without formats, so returning here also removes the marks
    // once the list has been emptied.
    if (mFileNames.isEmpty())
        return;
    // The keys are file paths; they are matched literally so that "." or "(" in a name
    // cannot make the expression invalid or match elsewhere.
    QStringList escaped;
    for (const QString &name : qAsConst(mFileNames))
        escaped << QRegularExpression::escape(name);
    // The names become alternatives of one expression: a.png and b.js give a\.png|b\.js.
    const QRegularExpression expression(escaped.join(QLatin1Char('|')));
    if (!expression.isValid())
        return;
    QTextCharFormat format;
    format.setFontWeight(75);
    format.setForeground(QBrush(Qt::darkMagenta, Qt::SolidPattern));
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // An empty name would match with zero length; such a match ends the work on this block.
        if (match.capturedLength() == 0)
            break;
        setFormat(match.capturedStart(), match.capturedLength(), format);
    }
}
