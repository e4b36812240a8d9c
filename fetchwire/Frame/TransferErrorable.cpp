/*
 * Keeps the code and text of the raise that made an error current, beside the error held by the
 * base class. errorMessage() returns that text while it still matches, and the base class's text
 * otherwise.
 */
#include "TransferErrorable.h"

#include <QFileInfo>

TransferErrorable::TransferErrorable() = default;
TransferErrorable::TransferErrorable(const TransferErrorable &other) = default;
TransferErrorable &TransferErrorable::operator=(const TransferErrorable &other) = default;
TransferErrorable::~TransferErrorable() = default;

QString TransferErrorable::errorMessage() const
{
    const ErrorableCode current = error();
    // A parent may have cleared this object's error since: the kept text then belongs to
    // no current error.
    if (hasErrorSelfError() && current == mRaisedError && !mRaisedMessage.isEmpty())
        return mRaisedMessage;
    return Errorable::errorMessage(current);
}

void TransferErrorable::raiseErrorCode(const ErrorableCode &code, const QString &message)
{
    // Read before _setError, which can change the answer: a later error must not replace the first
    // one's text.
    const bool becomesCurrent = !hasErrorSelfError();
    _setError(code);
    if (!becomesCurrent)
        return;
    mRaisedError = code;
    mRaisedMessage = message;
}

QString TransferErrorable::sourceFileName(const char *path)
{
    return QFileInfo(QString::fromUtf8(path)).fileName();
}
