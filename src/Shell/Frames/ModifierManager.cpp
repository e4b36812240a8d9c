/*
 * Keeps the modified flag of one frame and runs its save: validate, call the save member by name,
 * clear the flag. Each change of the flag goes out as modified(bool), which drives the save
 * button, and then updates the title's mark from a list shared by all managers.
 */
#include "ModifierManager.h"

#include "FrameDialogOkCancel.h"
#include "platform/log/Log.h"
#include "widgetry/MainWindowTitleManager.h"
#include "zarncommon/Utils/MetaObjectUtils.h"

#include <QAbstractButton>
#include <QList>
#include <QMetaMethod>

#include <algorithm>

namespace {

// The member without its slot code and blanks: "save()".
QByteArray bareSignature(const QByteArray &member)
{
    // A leading 1 or 2 is the code that Qt's SLOT and SIGNAL macros put before a signature:
    // "1save()" and "save()" both give "save()".
    QByteArray signature = member.simplified().replace(' ', QByteArray());
    if (!signature.isEmpty() && (signature.at(0) == '1' || signature.at(0) == '2'))
        signature.remove(0, 1);
    return signature;
}

// Every frame's manager, on the GUI thread: the window's mark stands while any of them holds
// changes, so a frame that closes does not take away the mark of the editor below it.
QList<const ModifierManager *> &liveManagers()
{
    static QList<const ModifierManager *> managers;
    return managers;
}

void showModificationMark()
{
    const QList<const ModifierManager *> &managers = liveManagers();
    const bool pending = std::any_of(managers.cbegin(), managers.cend(),
                                     [](const ModifierManager *manager) { return manager->isModified(); });
    MainWindowTitleManager::instance()->setModificationPending(pending);
}

} // namespace

ModifierManager::ModifierManager(QObject *parent)
    : QObject(parent)
{
    liveManagers() << this;
}

ModifierManager::~ModifierManager()
{
    // Leaves the list before the mark is worked out again, or its own flag would still count. A
    // manager without changes did not hold the mark, so nothing needs updating then.
    liveManagers().removeOne(this);
    if (mModified)
        showModificationMark();
}

void ModifierManager::setModified(bool b)
{
    mModified = b;
    emit modified(b);
    showModificationMark();
}

void ModifierManager::connectModifiedSource(QObject *source)
{
    if (!source || !connect(source, SIGNAL(modified()), this, SLOT(setModified()), Qt::UniqueConnection))
        SLLOG(LogProgrammingError) << "ModifierManager::connectModifiedSource" << "no modified() signal";
}

void ModifierManager::bindSaveButton(QAbstractButton *button, QWidget *frame, QObject *content,
                                     const char *saveMember)
{
    mContent = content;
    mSaveMember = saveMember;
    if (!button)
        return;
    // The signal only reports later changes, so the button's first state is set here.
    button->setEnabled(mModified);
    connect(this, SIGNAL(modified(bool)), button, SLOT(setEnabled(bool)), Qt::UniqueConnection);
    // accept() calls internalSave() itself, so both connections lead to the same save.
    if (qobject_cast<FrameDialogOkCancel *>(frame))
        connect(button, SIGNAL(clicked()), frame, SLOT(accept()), Qt::UniqueConnection);
    else
        connect(button, SIGNAL(clicked()), this, SLOT(internalSave()), Qt::UniqueConnection);
}

bool ModifierManager::internalValidate()
{
    if (!mContent || !MetaObjectUtils::hasMethod(mContent, "validate()"))
        return true;
    bool valid = true;
    // A validate() that could not be invoked does not block the save.
    if (!MetaObjectUtils::invokeSlotReturningBoolean(mContent, QStringLiteral("1validate()"), valid))
        return true;
    return valid;
}

bool ModifierManager::internalSave()
{
    if (!mContent || mSaveMember.isEmpty())
        return false;
    if (!internalValidate())
        return false;
    if (!invokeSave())
        return false;
    // Reached only after a successful save, so a failed one leaves the flag, the button and the
    // title's mark as they were.
    setModified(false);
    return true;
}

bool ModifierManager::invokeSave()
{
    const QByteArray signature = bareSignature(mSaveMember);
    const QMetaObject *meta = mContent->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
    // A save slot that answers bool reports its own failure: a false answer is no save.
    if (index >= 0 && meta->method(index).returnType() == QMetaType::Bool) {
        bool saved = false;
        return MetaObjectUtils::invokeSlotReturningBoolean(mContent, QString::fromLatin1("1" + signature), saved)
               && saved;
    }
    // A save member that does not return bool counts as saved once the call went through.
    return MetaObjectUtils::invokeSignalOrSlot(mContent, QString::fromLatin1("1" + signature));
}
