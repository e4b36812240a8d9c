/*
 * Stores the mail settings of a publication record through one list of keyed sync calls and
 * converts them into the PHP mail settings of a server. Variables sit in a container of plain
 * MObject entries, so variableList filters them by type, and toEmailPhpSettings builds its result
 * from that filtered list. The default recipient and title stay out of the conversion;
 * PublicationSettingsMgr takes them into the project's social settings instead.
 */
#include "EmailSettings.h"

#include "EmailVariableSettings.h"
#include "Hostkit/VariableEmailPhpSettings.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityMail.h"

MOBJECT_REGISTER(EmailSettings)

EmailSettings::EmailSettings(QObject *parent)
    : MObject(parent)
    , mDefaultEmail(new EntityMail(this))
{
}

void EmailSettings::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("initialized_by_user"), mInitializedByUser);
    context->sync(QStringLiteral("email_variables"), mEmailVariables);
    context->sync(QStringLiteral("default_email"), mDefaultEmail);
    context->sync(QStringLiteral("default_title_email"), mDefaultTitleEmail);
    // The key keeps the spelling of every stored file.
    context->sync(QStringLiteral("additionnnal_mail_header"), mAdditionnalMailHeader);
    context->sync(QStringLiteral("disable_php_mail_warning"), mDisablePhpMailWarning);
}

QList<EmailVariableSettings *> EmailSettings::variableList() const
{
    QList<EmailVariableSettings *> variables;
    for (MObject *object : mEmailVariables.list()) {
        // An entry of another class casts to null and is skipped, so callers never meet a null
        // pointer.
        if (auto *variable = qobject_cast<EmailVariableSettings *>(object))
            variables << variable;
    }
    return variables;
}

void EmailSettings::appendVariable(EmailVariableSettings *variable)
{
    mEmailVariables.append(variable);
}

void EmailSettings::clearVariables()
{
    mEmailVariables.clear();
}

QString EmailSettings::defaultEmailAddress() const
{
    return mDefaultEmail->key();
}

EmailPhpSettings EmailSettings::toEmailPhpSettings() const
{
    EmailPhpSettings settings;
    settings.setInitialized(mInitializedByUser);
    QList<VariableEmailPhpSettings> variables;
    // Follows the container's order, so variables stored as A, B are handed over as A, B.
    for (const EmailVariableSettings *variable : variableList())
        variables << VariableEmailPhpSettings(variable->name(), variable->value());
    settings.setEmailVariables(variables);
    settings.setAdditionnalMailHeader(mAdditionnalMailHeader);
    settings.setPhpMailWarning(mDisablePhpMailWarning);
    return settings;
}
