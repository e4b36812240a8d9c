#pragma once

#include "fetchwire/fetchwire_global.h"
#include "zarncommon/Errors/Errorable.h"

#include <QString>

// Error reporting shared by the transfer clients. A raised error keeps the message it was
// raised with, so a client's text (a limit, a server answer) is never replaced by another
// client's; the process-wide table only receives texts that are fixed for a code.
class FETCHWIRE_EXPORT TransferErrorable : public Errorable
{
public:
    using Errorable::errorMessage;
    // The message the current error was raised with, else the registered text of its code,
    // else its enumerator text.
    QString errorMessage() const;

    template<typename Enum>
    bool isCurrentError(Enum value) const
    {
        return error() == ErrorableCode(value, QString());
    }

    // Stores a text that holds for every error of that code, whoever raises it.
    template<typename Enum>
    static void registerMessage(Enum value, const QString &message)
    {
        Errorable::registerErrorMessage(ErrorableCode(value, QString()), message);
    }

protected:
    TransferErrorable();
    TransferErrorable(const TransferErrorable &other);
    TransferErrorable &operator=(const TransferErrorable &other);
    ~TransferErrorable() override;

    // Makes the error current unless one is current already (the first error stays), with
    // the raising statement's file name and line as its location.
    template<typename Enum>
    void raiseError(Enum value, const QString &enumText, const QString &message = QString(),
                    const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        raiseErrorCode(ErrorableCode(value, enumText, sourceFileName(file), line), message);
    }

private:
    void raiseErrorCode(const ErrorableCode &code, const QString &message);
    static QString sourceFileName(const char *path);

    ErrorableCode mRaisedError;
    QString mRaisedMessage;
};
