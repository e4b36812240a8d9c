/*
 * Generates the PHP handler that receives one contact form's posts, and writes it into the
 * published site. The constructor takes a copy of the component, and handlerText() builds the
 * script from that copy by filling a template with the posted fields, the reCAPTCHA check, the
 * mail code and the user's own code. synchronize() refuses a bad identifier, builds the text and
 * commits the file. The mail code reads the posted values by index, so the loops that write and
 * read them must count the items alike.
 */
#include "EntityFormulary.h"

#include "DataCompContactForm.h"
#include "FormAdvancedOptions.h"
#include "FormCheckBoxObjectItem.h"
#include "FormCommonObjectItem.h"
#include "FormLabelObjectItem.h"
#include "FormularyObject.h"
#include "LocalizedFormCommonItemData.h"
#include "RecaptchaService.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/PhpUtil.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// A PHP string that holds one line feed.
const QString NL = QStringLiteral("\"\\n\"");

// An empty result stands for a resource that cannot be opened; callers treat it as a missing
// template and give up.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString quoted(const QString &text)
{
    return PhpUtil::formatPhpString(text);
}

QString line(const QString &text)
{
    return text + QLatin1Char('\n');
}

} // namespace

// A null component leaves the identifier empty, and then targetFiles() names no file and
// synchronize() refuses to write.
EntityFormulary::EntityFormulary(const DataCompContactForm *component, const QStringList &languages, QObject *parent)
    : EntitySynchronisable(parent)
    , mComponent(new DataCompContactForm(this))
    , mLanguages(languages)
{
    if (component) {
        // Must come before handlerText(), which reads the fields and options from this copy and
        // not from the original.
        mComponent->copyFrom(component);
        mIdentifier = component->unidComp();
        // Taken from the text itself: a label copied from another language or an undo leaves
        // the form's edit counter behind what the handler holds.
        setModificationId(modificationIdOf({handlerText(false)}));
    }
}

// An identifier of Ab12 gives sl_php/comp/Ab12/form_post.php, so each form has a folder of its
// own.
QString EntityFormulary::targetPath() const
{
    return QStringLiteral("sl_php/comp/") + mIdentifier + QStringLiteral("/form_post.php");
}

QString EntityFormulary::key() const
{
    // The languages belong to the key because the handler holds a label for each of them: en and
    // fr end the key with "_en-fr".
    return targetPath() + QLatin1Char('_') + mLanguages.join(QLatin1Char('-'));
}

int EntityFormulary::version() const
{
    return EntitySynchronisable::version() + 22;
}

QStringList EntityFormulary::targetFiles(SynchronizationContext *) const
{
    // Names no file for an identifier that synchronize() would refuse to write.
    if (!isValidIdentifier(mIdentifier))
        return {};
    return {targetPath()};
}

// At least one letter or digit is needed, and a slash or a dot makes the match fail: Ab12 passes,
// "../x" and the empty text do not.
bool EntityFormulary::isValidIdentifier(const QString &identifier)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return plain.match(identifier).hasMatch();
}

QString EntityFormulary::templateResource()
{
    return QStringLiteral(":/php_form/form_post.php");
}

QString EntityFormulary::recaptchaTemplateResource()
{
    return QStringLiteral(":/php_form/form_recaptcha.php");
}

bool EntityFormulary::synchronize(SynchronizationContext *context)
{
    // The identifier comes from the page file and names a folder of the published site.
    if (!isValidIdentifier(mIdentifier)) {
        SLLOG(LogFailure) << QStringLiteral("EntityFormulary::synchronize")
                          << QStringLiteral("contact form identifier refused, no handler written:") << mIdentifier;
        return false;
    }
    // The text is complete before the target is opened, so a missing template does not touch the
    // file.
    const QString text = handlerText(context && context->isPreview());
    if (text.isEmpty()) {
        SLLOG(LogProgrammingError) << QStringLiteral("EntityFormulary::synchronize")
                                   << QStringLiteral("handler template missing");
        return false;
    }
    OutputFile file;
    if (!openTargetFile(context, file, targetPath())) {
        SLLOG(LogFailure) << QStringLiteral("EntityFormulary::synchronize") << QStringLiteral("cannot open")
                          << targetPath() << file.errorString();
        return false;
    }
    {
        // The inner block ends the stream before commit(), so text it may still hold reaches the
        // file first.
        TextStreamUTF8 stream(&file);
        stream.writeRaw(text);
    }
    if (!file.commit()) {
        SLLOG(LogFailure) << QStringLiteral("EntityFormulary::synchronize") << QStringLiteral("cannot write")
                          << targetPath() << file.errorString();
        return false;
    }
    return true;
}

QString EntityFormulary::handlerText(bool preview) const
{
    const QString handler = readResource(templateResource());
    if (handler.isEmpty())
        return QString();
    const FormularyObject *form = mComponent->form();
    const FormAdvancedOptions *options = mComponent->advancedOptions();
    QString recaptcha;
    if (form->isRecaptchaActive()) {
        recaptcha = recaptchaBlock(preview);
        // Gives up on the whole handler: a form with the check switched on must not be written
        // without it.
        if (recaptcha.isEmpty())
            return QString();
    }
    // One pass: the user's code and labels keep any placeholder they hold.
    return StringUtils::fillTemplate(handler,
                                     {{QStringLiteral("{{POST_VALUES}}"), postValueLines()},
                                      {QStringLiteral("{{RECAPTCHA_CHECK}}"), recaptcha},
                                      {QStringLiteral("{{MAIL}}"), options->sendEmail() ? mailBlock() : QString()},
                                      {QStringLiteral("{{CUSTOM_CODE}}"), customCodeBlock()}});
}

// Writes one array_push per field in form order, which fixes the indexes mailBlock() uses.
// Headings take a place too: a heading, a text field and a checkbox get 0, 1 and 2. Items of
// another class are skipped in both methods and take no index.
QString EntityFormulary::postValueLines() const
{
    QString lines;
    int position = 0;
    for (ItemData *item : mComponent->form()->items()) {
        const auto *field = qobject_cast<FormCommonObjectItem *>(item);
        if (!field)
            continue;
        // Field names are letters, digits and "_" only: the prefix is one of the known kinds.
        lines += line(QStringLiteral("array_push($form_values_array, slRetrievePostParameter('")
                      + field->fieldName(position) + QStringLiteral("'));"));
        ++position;
    }
    return lines;
}

QString EntityFormulary::recaptchaBlock(bool preview) const
{
    const QString block = readResource(recaptchaTemplateResource());
    if (block.isEmpty())
        return QString();
    // A preview gets an empty secret, so the real key is not written into preview output.
    const QString secret = preview ? QString() : mComponent->form()->recaptchaSecretKey();
    return StringUtils::fillTemplate(
        block, {{QStringLiteral("{{SECRET}}"), quoted(secret)},
                {QStringLiteral("{{VERIFY_URL}}"), quoted(RecaptchaService::verificationUrl())}});
}

// Splits and rejoins the text so that the handler gets one separator: "a, b" becomes "a;b".
// Without an address the result is empty.
QString EntityFormulary::recipients() const
{
    return DataCompContactForm::recipientList(mComponent->form()->email()->key()).join(QLatin1Char(';'));
}

// Writes PHP that adds each field's label and value to the mail text and then sends it. The block
// carries its own PHP tags, so its place in the template has to be outside PHP code.
QString EntityFormulary::mailBlock() const
{
    QString block = line(QStringLiteral("<?php"));
    int position = 0;
    for (ItemData *item : mComponent->form()->items()) {
        const auto *field = qobject_cast<FormCommonObjectItem *>(item);
        if (!field)
            continue;
        // Reset for each field; otherwise a field with no label in the visitor's language would
        // show the label of the field before it.
        block += line(QStringLiteral("$item_label = '';"));
        for (const QString &lang : mLanguages) {
            const LocalizedFormCommonItemData *data = field->labelData(lang);
            if (!data)
                continue;
            // The condition has no braces and governs only the next statement, so nothing may be
            // written between these two lines.
            block += line(QStringLiteral("if ($lng == ") + quoted(data->lang()) + QLatin1Char(')'));
            block += line(QStringLiteral("$item_label = ") + quoted(data->label()) + QLatin1Char('.') + NL
                          + QLatin1Char(';'));
        }
        const QString value = QStringLiteral("$form_values_array[") + QString::number(position) + QLatin1Char(']');
        if (qobject_cast<const FormCheckBoxObjectItem *>(field)) {
            // Browsers post "on" for a ticked box that has no value of its own and nothing for an
            // unticked one, so only ticked boxes add their label, marked with [X].
            block += line(QStringLiteral("if (") + value + QStringLiteral(" == 'on'){"));
            block += line(QStringLiteral("$mail_content .= '[X] ';"));
            block += line(QStringLiteral("$mail_content .= $item_label;}"));
        } else if (qobject_cast<const FormLabelObjectItem *>(field)) {
            // A heading has no value to report, so only its label goes into the mail.
            block += line(QStringLiteral("$mail_content .= $item_label;"));
        } else {
            block += line(QStringLiteral("$mail_content .= $item_label;"));
            block += line(QStringLiteral("$mail_content .= ") + value + QLatin1Char('.') + NL + QLatin1Char(';'));
        }
        block += line(QStringLiteral("$mail_content .= ") + NL + QLatin1Char(';'));
        // Replies go to what the visitor typed in the mail field. With several such fields each
        // assignment replaces the one before, so the last one counts.
        if (field->fieldNamePrefix() == QLatin1String("mail"))
            block += line(QStringLiteral("$reply_to=") + value + QLatin1Char(';'));
        ++position;
    }
    block += line(QStringLiteral("$destinataire=") + quoted(recipients()) + QLatin1Char(';'));
    // simplified() takes line breaks out of the title, which keeps the mail subject on one line.
    block += line(QStringLiteral("$res = slSendMail($destinataire,") + quoted(mComponent->form()->titleMail().simplified())
                  + QStringLiteral(",$mail_content,$reply_to);"));
    block += line(QStringLiteral("$message_error=slGetError();"));
    block += line(QStringLiteral("?>"));
    return block;
}

// Adds the PHP tags itself, so the stored code is expected without them. When the option is off
// the placeholder is filled with nothing.
QString EntityFormulary::customCodeBlock() const
{
    const FormAdvancedOptions *options = mComponent->advancedOptions();
    if (!options->useCustomPhpCode())
        return QString();
    // The user's own code, as typed: it is meant to run.
    return line(QStringLiteral("<?php")) + options->phpCode() + line(QStringLiteral("?>"));
}
