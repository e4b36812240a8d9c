#pragma once

#include "ErrorableCode.h"
#include "zarncommon/zarncommon_global.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStack>

class QObject;

// Mix-in for a QObject subclass: one current error and the stack of errors recorded at or
// below it, newest first. Errorables chained with addErrorableChild() record the errors raised
// below them, with the path the error took.
class ZARNCOMMON_EXPORT Errorable
{
public:
    // The current error, else the latest recorded from below, else no error.
    ErrorableCode error() const;
    QString errorMessage() const;
    QStack<ErrorableCode> errorStack() const;
    bool hasErrorSelfError() const;
    // Clears this object, every ancestor and every descendant.
    void clearError();

    // Registered message, else the enum text, else the one-line text of the code.
    static QString errorMessage(const ErrorableCode &code);
    static QString overriddenErrorMessage(const ErrorableCode &code);

    // The message tables are shared by every thread: reach them only through these.
    // An empty message leaves an earlier registration in place.
    static void registerErrorMessage(const ErrorableCode &code, const QString &message);
    static void registerOverriddenErrorMessage(const ErrorableCode &code, const QString &message);

protected:
    Errorable();
    Errorable(const Errorable &other);
    Errorable &operator=(const Errorable &other);
    virtual ~Errorable();

    void _addErrorableChild(Errorable *child, const QString &file, int line);
    // Records the caller's source file and line as the child's name.
    void addErrorableChild(Errorable *child, const char *file = __builtin_FILE(),
                           int line = __builtin_LINE());
    void _setError(const ErrorableCode &code);

private:
    void propagateError(ErrorableCode &code);
    void clearSelfErrorPrivate();
    void clearParentsErrorPrivate();
    void clearChildrenErrorPrivate();
    Errorable *errorableParent() const;

    QPointer<QObject> mParent;
    QString mName;
    QList<QPointer<QObject>> mChildren;
    ErrorableCode mCurrentError;
    QStack<ErrorableCode> mErrorStack;

    static QMap<ErrorableCode, QString> sErrorMessages;
    static QMap<ErrorableCode, QString> sOverriddenErrorMessage;
};
