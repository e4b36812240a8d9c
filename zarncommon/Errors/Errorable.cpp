/*
 * Passes an error raised on one object up a chain of parents and looks up texts for error codes.
 * _setError() stores the error and calls propagateError(), which climbs to the root through
 * errorableParent() collecting the path, then records the finished code at each level on the way
 * back. An object keeps its error, and refuses another, until a clearError() reaches it. The
 * message tables are static and guarded by one mutex; the per-object state has no lock.
 */
#include "Errorable.h"

#include "platform/log/Log.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QObject>

#include <mutex>

QMap<ErrorableCode, QString> Errorable::sErrorMessages;
QMap<ErrorableCode, QString> Errorable::sOverriddenErrorMessage;

namespace {

// Worker threads register and look up messages concurrently. A std::mutex rather than a
// QMutex: its locking stays visible to race checkers such as ThreadSanitizer.
std::mutex &messagesMutex()
{
    static std::mutex mutex;
    return mutex;
}

Errorable *asErrorable(QObject *object)
{
    // A cross-cast: Errorable itself is no QObject, and a null or unrelated object gives null.
    return dynamic_cast<Errorable *>(object);
}

} // namespace

Errorable::Errorable() = default;
Errorable::Errorable(const Errorable &other) = default;
Errorable &Errorable::operator=(const Errorable &other) = default;
Errorable::~Errorable() = default;

ErrorableCode Errorable::error() const
{
    if (mCurrentError.isValid())
        return mCurrentError;
    // Errors from below do not fill mCurrentError; propagateError() prepends them here, so first()
    // is the newest.
    if (!mErrorStack.isEmpty())
        return mErrorStack.first();
    return ErrorableCode();
}

QString Errorable::errorMessage() const
{
    return errorMessage(error());
}

QStack<ErrorableCode> Errorable::errorStack() const
{
    return mErrorStack;
}

bool Errorable::hasErrorSelfError() const
{
    return mCurrentError.isValid();
}

QString Errorable::errorMessage(const ErrorableCode &code)
{
    {
        const std::lock_guard<std::mutex> locker(messagesMutex());
        const auto it = sErrorMessages.constFind(code);
        if (it != sErrorMessages.constEnd())
            return it.value();
    }
    if (!code.enumText().isEmpty())
        return code.enumText();
    return code.toString(false);
}

QString Errorable::overriddenErrorMessage(const ErrorableCode &code)
{
    {
        // The lock must end with this block: errorMessage() locks the same mutex, which is not
        // recursive, and would deadlock.
        const std::lock_guard<std::mutex> locker(messagesMutex());
        const auto it = sOverriddenErrorMessage.constFind(code);
        if (it != sOverriddenErrorMessage.constEnd())
            return it.value();
    }
    return errorMessage(code);
}

void Errorable::registerErrorMessage(const ErrorableCode &code, const QString &message)
{
    if (message.isEmpty())
        return;
    const std::lock_guard<std::mutex> locker(messagesMutex());
    sErrorMessages.insert(code, message);
}

void Errorable::registerOverriddenErrorMessage(const ErrorableCode &code, const QString &message)
{
    if (message.isEmpty())
        return;
    const std::lock_guard<std::mutex> locker(messagesMutex());
    sOverriddenErrorMessage.insert(code, message);
}

void Errorable::_addErrorableChild(Errorable *child, const QString &file, int line)
{
    QObject *childObject = dynamic_cast<QObject *>(child);
    if (!childObject) {
        SLLOG(LogProgrammingError) << "###Try to had Errorable that is not QObject!!###";
        return;
    }
    // Stored as QPointer: children are not owned, and a deleted one turns null and is skipped when
    // clearing.
    mChildren.append(childObject);
    child->mParent = dynamic_cast<QObject *>(this);
    child->mName = QStringLiteral("%1:%2").arg(file).arg(line);
}

void Errorable::addErrorableChild(Errorable *child, const char *file, int line)
{
    _addErrorableChild(child, QString::fromUtf8(file), line);
}

void Errorable::_setError(const ErrorableCode &code)
{
    if (mCurrentError.isValid()) {
        SLLOG(LogProgrammingError)
            << "###An error was already raised: the parent's interruption should handle it";
        return;
    }
    mCurrentError = code;
    propagateError(mCurrentError);
}

// With a leaf under a middle object under a root, leaf and middle add their names, then the root
// adds its QObject parents' class names; only then do root, middle and leaf, in that order, store
// the code. The shared reference gives all three the complete path, and the leaf's mCurrentError
// too.
void Errorable::propagateError(ErrorableCode &code)
{
    if (Errorable *parent = errorableParent()) {
        code.addCallStep(mName);
        parent->propagateError(code);
    } else {
        code.addCallStepsNE(WidgetUtils::parentsList(dynamic_cast<QObject *>(this)));
    }
    mErrorStack.prepend(code);
}

void Errorable::clearError()
{
    clearSelfErrorPrivate();
    clearParentsErrorPrivate();
    clearChildrenErrorPrivate();
}

void Errorable::clearSelfErrorPrivate()
{
    mCurrentError = ErrorableCode();
    mErrorStack.clear();
}

// Ancestors lose their own error as well as recorded ones, while siblings of this object keep
// theirs.
void Errorable::clearParentsErrorPrivate()
{
    for (Errorable *parent = errorableParent(); parent; parent = parent->errorableParent())
        parent->clearSelfErrorPrivate();
}

void Errorable::clearChildrenErrorPrivate()
{
    for (const QPointer<QObject> &child : qAsConst(mChildren)) {
        Errorable *errorable = asErrorable(child.data());
        if (!errorable)
            continue;
        errorable->clearSelfErrorPrivate();
        errorable->clearChildrenErrorPrivate();
    }
}

Errorable *Errorable::errorableParent() const
{
    return asErrorable(mParent.data());
}
