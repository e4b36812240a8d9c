/*
 * Looks up and calls methods of an object by name at run time. Names may carry the digit that Qt's
 * SIGNAL() and SLOT() put in front; the helpers strip it, along with spaces, before the
 * meta-object is asked. A failed call is logged and reported as false.
 */
#include "MetaObjectUtils.h"

#include "platform/log/Log.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

namespace {

QString withoutSpaces(const QString &text)
{
    return text.simplified().remove(QLatin1Char(' '));
}

// Strips a leading code character among codes; true when one was stripped.
bool stripCode(QString &text, const QString &codes)
{
    if (text.isEmpty() || !codes.contains(text.at(0)))
        return false;
    text.remove(0, 1);
    return true;
}

// The bare method name that QMetaObject::invokeMethod expects.
QString invocableName(const QString &text, const QString &codes)
{
    QString name = withoutSpaces(text);
    // A SLOT() text such as "1close()" becomes "close".
    if (stripCode(name, codes))
        name.remove(QStringLiteral("()"));
    return name;
}

void logInvokeFailure(const QString &name, const QObject *object)
{
    SLLOG(LogProgrammingError) << "Cannot invoke " << name << " on " << object;
}

} // namespace

bool MetaObjectUtils::hasMethod(const QObject *object, const char *signature)
{
    if (!object || !signature)
        return false;
    QString text = withoutSpaces(QString::fromLatin1(signature));
    stripCode(text, QStringLiteral("12"));
    // The comparison covers the argument types too: "1resize( int )" is looked up as
    // "resize(int)". Inherited methods are included in methodCount().
    const QByteArray wanted = text.toLatin1();
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).methodSignature() == wanted)
            return true;
    }
    return false;
}

bool MetaObjectUtils::invokeSignalOrSlot(QObject *object, const QString &name)
{
    const QString method = invocableName(name, QStringLiteral("12"));
    // For an object living in another thread the call is queued, so true then means that it was
    // posted, not that it has run.
    if (!object || !QMetaObject::invokeMethod(object, method.toLatin1().constData(), Qt::AutoConnection)) {
        logInvokeFailure(method, object);
        return false;
    }
    return true;
}

bool MetaObjectUtils::invokeSignalOrSlot(QObject *object, const char *name)
{
    return invokeSignalOrSlot(object, QString::fromLatin1(name));
}

bool MetaObjectUtils::invokeSlotReturningBoolean(QObject *object, const QString &name, bool &result)
{
    // Only the slot code is stripped; a SIGNAL() text keeps its digit and parentheses, and the
    // call fails.
    const QString method = invocableName(name, QStringLiteral("1"));
    bool answer = false;
    // A queued call could not deliver a return value, so the slot runs directly in the calling
    // thread, whichever thread the object lives in.
    if (!object
        || !QMetaObject::invokeMethod(object, method.toLatin1().constData(), Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, answer))) {
        logInvokeFailure(method, object);
        return false;
    }
    // Written only after success, so the caller's value survives a failed call.
    result = answer;
    return true;
}
