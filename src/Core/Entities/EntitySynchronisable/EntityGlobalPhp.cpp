/*
 * Fills the slCommon.php template from the program's resources with the project's mail settings
 * and password digest, and writes it as one output file. synchronize() reads the template and
 * opens the target, then fillTemplate() turns the project's values into PHP source and puts them
 * in place of the placeholders. A preview run takes the same path, but leaves out the SMTP
 * password and the global password assignment.
 */
#include "EntityGlobalPhp.h"

#include "Hostkit/Email/SendEmailSettings.h"
#include "Hostkit/EmailPhpSettings.h"
#include "Hostkit/ServerSettings.h"
#include "src/Core/Project/Project.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/PhpUtil.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

namespace {

// A PHP value whose texts are double-quoted literals that PHP reads as they are: no variable,
// no escape sequence, every character kept.
QString phpValue(const QVariant &value)
{
    // Numbers are written bare and containers by recursion, while the remaining types go out as
    // quoted text.
    switch (value.userType()) {
    case QMetaType::Bool:
        // Booleans need their own case, as toString() would give the words "true" and "false".
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
        // Fifteen digits write 0.1 as 0.1, where seventeen would give 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // A QVariantMap is walked in key order, so equal settings give equal text. A port of 25
        // and an ssl of true become ["port"=>25,"ssl"=>1].
        const QVariantMap map = value.toMap();
        QStringList entries;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries << PhpUtil::formatPhpString(it.key()) + QStringLiteral("=>") + phpValue(it.value());
        return QStringLiteral("[") + entries.join(QLatin1Char(',')) + QStringLiteral("]");
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList entries;
        for (const QVariant &item : value.toList())
            entries << phpValue(item);
        return QStringLiteral("[") + entries.join(QLatin1Char(',')) + QStringLiteral("]");
    }
    default:
        // A null value, or a type without a text form, ends up as an empty literal.
        return PhpUtil::formatPhpString(value.toString());
    }
}

QVariant emailSettingsValue(Project *project, bool preview)
{
    // This map is a local copy, so blanking the password below leaves the project's settings as
    // they are.
    QVariantMap settings = project->sendEmailSettings().toVariant().toMap();
    if (!preview)
        return settings;
    // The preview folder is offered to the local network and never runs PHP.
    QVariantMap smtp = settings.value(QStringLiteral("smtp")).toMap();
    // An existing entry is blanked and not removed, so the PHP array keeps the same keys as in a
    // real run.
    if (smtp.contains(QStringLiteral("password")))
        smtp.insert(QStringLiteral("password"), QString());
    // smtp is a copy taken out of the map, so the change counts only once it is put back.
    settings.insert(QStringLiteral("smtp"), smtp);
    return settings;
}

QString passwordAssignment(const QString &password)
{
    // Without a password there is no assignment at all, rather than the digest of an empty text.
    if (password.isEmpty())
        return QString();
    // The digest is 40 hexadecimal digits, so it can stand between PHP quotes without escaping.
    const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("$GLOBALS['password'] = \"") + QString::fromLatin1(digest) + QStringLiteral("\";");
}

QString mailHeaderLines(const EmailPhpSettings &settings)
{
    QString lines;
    // Each variable becomes one PHP statement that appends to $headers, in the order of the
    // settings. No variables give an empty text.
    for (const VariableEmailPhpSettings &variable : settings.emailVariables()) {
        lines += QStringLiteral(" $headers .= slAddToMailHeader(") + PhpUtil::formatPhpSimplifiedString(variable.name())
                 + QLatin1Char(',') + PhpUtil::formatPhpSimplifiedString(variable.value())
                 + QStringLiteral(",'[mail]');\n");
    }
    return lines;
}

} // namespace

EntityGlobalPhp::EntityGlobalPhp(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mProject(project)
{
}

QString EntityGlobalPhp::key() const
{
    return QStringLiteral("sl_php/slCommon.php");
}

int EntityGlobalPhp::version() const
{
    return EntitySynchronisable::version() + 25;
}

QStringList EntityGlobalPhp::targetFiles(SynchronizationContext *) const
{
    return {key()};
}

QString EntityGlobalPhp::templateResource()
{
    return QStringLiteral(":/php_form/slCommon.php");
}

QString EntityGlobalPhp::fillTemplate(const QString &templateText, bool preview) const
{
    if (!mProject)
        return QString();
    // This may be null, in which case the mail address and subject become empty literals and the
    // PHP stays well formed.
    const SocialSettings *social = mProject->socialSettings();

    EmailPhpSettings email = PublicationSettingsMgr(mProject).serverSettings().emailSettings();
    // Settings without variables get the defaults on this local object only, so that the header
    // loop has something to write.
    if (email.emailVariables().isEmpty())
        email.setDefaultConfig();

    // The formatted texts bring their own quotes, so the template must not quote their
    // placeholders. {{ASSIGN_PASSWORD}} and {{LOOP_VAR_HEADER}} stand for whole statements or for
    // nothing, so they belong where a statement may stand.
    const QHash<QString, QString> values{
        {QStringLiteral("{{ARRAY_EMAIL_SETTINGS}}"), phpValue(emailSettingsValue(mProject, preview))},
        {QStringLiteral("{{ASSIGN_PASSWORD}}"), preview ? QString() : passwordAssignment(mProject->globalPassword())},
        {QStringLiteral("{{REPORT_PHP_MAIL_ERROR}}"), QString()},
        {QStringLiteral("{{GLOBAL_MAIL}}"), PhpUtil::formatPhpString(social ? social->email() : QString())},
        {QStringLiteral("{{GLOBAL_MAIL_SUBJECT}}"),
         PhpUtil::formatPhpString(social ? social->defaultTitleEmail() : QString())},
        {QStringLiteral("{{DEFAULT_MAIL_SUBJECT}}"), PhpUtil::formatPhpString(EmailPhpSettings::slDefaultEmailTitle())},
        {QStringLiteral("{{LOOP_VAR_HEADER}}"), mailHeaderLines(email)},
        {QStringLiteral("{{PATTERN_MAIL}}"), PhpUtil::formatPhpString(EmailPhpSettings::pattern_email())},
        {QStringLiteral("{{ADDITIONAL_MAIL_HEADER}}"), PhpUtil::formatPhpString(email.additionnalMailHeader())}};
    // One pass: a project's text holding a placeholder is never filled again.
    return StringUtils::fillTemplate(templateText, values);
}

bool EntityGlobalPhp::synchronize(SynchronizationContext *context)
{
    // The context is required here because it decides between preview and real output.
    if (!mProject || !context)
        return false;
    // The template is read before the target is opened, so an unreadable resource ends the run
    // without touching the output.
    QFile resource(templateResource());
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    const QString templateText = QString::fromUtf8(resource.readAll());

    OutputFile file;
    if (!openTargetFile(context, file, key()))
        return false;
    {
        // The stream is gone before commit() runs, as the file must not be written to after that.
        TextStreamUTF8 stream(&file);
        stream.writeRaw(fillTemplate(templateText, context->isPreview()));
    }
    return file.commit();
}
