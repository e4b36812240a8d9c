#include "DataCompContactForm.h"

#include "FormAdvancedOptions.h"
#include "FormLabelObjectItem.h"
#include "FormLineEditObjectItem.h"
#include "FormTextAreaObjectItem.h"
#include "FormularyObject.h"
#include "LocalizedDataContactForm.h"
#include "LocalizedFormCommonItemData.h"
#include "MObject/MObjectContext.h"
#include "RecaptchaService.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Elements/DesignerHooks.h"
#include "src/Elements/GenerationHooks.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/ScriptInput/DataScriptInput.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Net/NetUtils.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QCoreApplication>

#include <utility>

MOBJECT_REGISTER(DataCompContactForm)

namespace {

void writeLine(CompHtmlWriterContext *context, const QString &line)
{
    context->write(line);
    context->newLine();
}

// Used for stored values that writeHtml() puts between attribute quotes, where a raw quote would
// end the attribute early.
QString attribute(const QString &text)
{
    return HTMLUtils::textWithoutHtmlTags(text, false);
}

// A new field of the kind labelled in the language.
template <typename Field>
Field *newField(const QString &lang, const QString &label)
{
    auto *field = new Field;
    // If the language data is absent or of another class the cast gives null, and the field is
    // returned without its label.
    if (auto *data = qobject_cast<LocalizedFormCommonItemData *>(field->getLangData(lang, true)))
        data->setLabel(label);
    return field;
}

} // namespace

// The four sub-objects are children of the component and are deleted with it, so pointers from the
// accessors must not outlive it.
DataCompContactForm::DataCompContactForm(QObject *parent)
    : DataComponentSynchronizable(parent)
    , mForm(new FormularyObject(this))
    , mAdvOptions(new FormAdvancedOptions(this))
    , mBorderWidth(new IntPropertyAccordingScreen(this))
    , mExternalMargin(new ComponentMargin(this))
{
    mBorderWidth->reset(1, true);
}

void DataCompContactForm::sync(MObjectContext *context)
{
    // The base members come first. The same calls serve reading and writing, so each key below is
    // part of the stored format: renaming one cuts existing pages off from their value.
    DataComponentSynchronizable::sync(context);
    context->sync(QStringLiteral("label_color"), mLabelColor);
    context->sync(QStringLiteral("text_checkbox_color"), mTextCheckboxColor);
    context->sync(QStringLiteral("font_size_text_checkbox"), mFontSizeTextCheckbox);
    context->sync(QStringLiteral("font_family"), mFontFamily);
    context->sync(QStringLiteral("font_size_general"), mFontSizeGeneral);
    context->sync(QStringLiteral("font_size_label"), mFontSizeLabel);
    // This is the colour of the button's text. The key has to keep this exact spelling to match
    // stored pages.
    context->sync(QStringLiteral("text_cololor"), mTextColor);
    context->sync(QStringLiteral("button_col_normal"), mButtonColNormal);
    context->sync(QStringLiteral("button_col_over"), mButtonColOver);
    context->sync(QStringLiteral("button_border_col"), mButtonBorderCol);
    context->sync(QStringLiteral("bg_color"), mBgColor);
    context->sync(QStringLiteral("border_col"), mBorderCol);
    context->sync(QStringLiteral("border_width"), mBorderWidth);
    if (context->isReadingMode()) {
        // Earlier versions kept the look as named values; they are read, never written.
        DataScriptInput inputs;
        context->sync(QStringLiteral("inputs"), &inputs);
        // Runs after the current keys were read, so older values replace them. An empty set skips
        // this step and leaves what was just read.
        if (!inputs.isEmpty())
            takeLegacyInputs(inputs);
    }
    context->sync(QStringLiteral("form"), mForm);
    context->sync(QStringLiteral("adv_options"), mAdvOptions);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
}

// Maps the old names to the current members, for example text_button_color to mTextColor. Font
// sizes, the checkbox text colour and the panel's border have no old name here and keep the values
// they already have.
void DataCompContactForm::takeLegacyInputs(const DataScriptInput &inputs)
{
    inputs.readColor(QStringLiteral("color_label"), &mLabelColor);
    inputs.readString(QStringLiteral("font_family"), &mFontFamily);
    inputs.readColor(QStringLiteral("text_button_color"), &mTextColor);
    inputs.readColor(QStringLiteral("button_color_normal"), &mButtonColNormal);
    inputs.readColor(QStringLiteral("button_color_over"), &mButtonColOver);
    inputs.readColor(QStringLiteral("button_border_color"), &mButtonBorderCol);
    inputs.readColor(QStringLiteral("bg_color"), &mBgColor);
}

// Two languages are at work: the labels are translated into the web-message language but stored
// under the editing language. Items are appended without clearing the form, so a second call would
// add the five fields again. A current project must exist; its localization properties may be
// null, which leaves the message language empty.
void DataCompContactForm::initDefaultContent()
{
    const QString lang = DesignerHooks::currentLanguage();
    const ProjectLocalizationProperties *localization = Project::instance()->localizationProperties();
    const QString messagesLang = localization ? localization->webMessagesLang(lang) : QString();
    const auto text = [&messagesLang](const char *key) {
        return LocalizedMessage::translate(QString::fromLatin1(key), messagesLang);
    };

    mForm->appendItem(newField<FormLabelObjectItem>(lang, text("Form:Label my form")));
    // The second text of each pair is the field's type, which stays the same in every language,
    // unlike the translated label.
    const std::pair<const char *, const char *> lines[] = {{"Form:Firstname field", "firstname"},
                                                           {"Form:Lastname field", "lastname"},
                                                           {"Form:Email field", "mail"}};
    for (const auto &line : lines) {
        auto *field = newField<FormLineEditObjectItem>(lang, text(line.first));
        field->setTypeField(QString::fromLatin1(line.second));
        mForm->appendItem(field);
    }
    mForm->appendItem(newField<FormTextAreaObjectItem>(lang, text("Form:My message sample")));
}

void DataCompContactForm::writeComponent(CompHtmlWriterContext *context)
{
    context->useWebResource(QStringLiteral("sl_js/sl_form.js"), WebResource::BodyEnd, WebResource::BySuffix);
    // With a screen, writeRecaptcha() draws a plain box instead of the widget, so the outside
    // script is not requested.
    if (!context->hasScreen()) {
        // Declared for every form, used or not: the page gets one script whatever it holds.
        const bool asyncDefer[] = {true, true};
        context->useWebResource(RecaptchaService::scriptUrl(), WebResource::BodyEnd, WebResource::JavaScript,
                                asyncDefer);
    }
    writeCss(context);
    writeHtml(context);
}

void DataCompContactForm::writeCss(CompHtmlWriterContext *context) const
{
    CompCSSWriter &css = context->cssWriter();
    // Scoping by id lets several forms on one page keep different looks. The selectors below start
    // with a space to reach descendants: " .header" is meant to become "#id .header", while the
    // empty selector addresses the panel itself.
    css.setPrefix(QStringLiteral("#") + HTMLFormatingUtils::cssIdentifier(htmlId()));
    const QString family = HTMLUtils::cssFontFamilyList(mFontFamily);

    css.beginBlock(QString());
    css.writeProperty(QStringLiteral("box-shadow"), QStringLiteral("none"));
    css.writePropertyColor(QStringLiteral("background-color"), mBgColor);
    css.writePropertyPx(QStringLiteral("font-size"), mFontSizeGeneral);
    css.writePropertyColor(QStringLiteral("border-color"), mBorderCol);
    // The horizontal form's groups reach 15px past the panel's 9px padding: on a screen whose
    // grid has no gutter they would make the page scroll sideways.
    css.writeProperty(QStringLiteral("overflow"), QStringLiteral("hidden"));
    css.endBlock();
    // Written outside the block because the width can differ from screen to screen; a width of 1
    // turns the pattern into "border-width:1px;".
    css.writeScreenProperty(QStringLiteral("border-width:%1px;"), mBorderWidth);

    css.beginBlock(QStringLiteral(" .btn-primary"));
    css.writeProperty(QStringLiteral("font-family"), family);
    css.writePropertyColor(QStringLiteral("background-color"), mButtonColNormal);
    css.writePropertyColor(QStringLiteral("color"), mTextColor);
    css.writePropertyColor(QStringLiteral("border-color"), mButtonBorderCol);
    css.endBlock();

    // Only the background changes under the pointer; text and border colours carry over from the
    // rule before.
    css.beginBlock(QStringLiteral(" .btn-primary:hover"));
    css.writePropertyColor(QStringLiteral("background-color"), mButtonColOver);
    css.endBlock();

    css.beginBlock(QStringLiteral(" .header"));
    css.writeProperty(QStringLiteral("font-family"), family);
    css.writePropertyColor(QStringLiteral("color"), mLabelColor);
    css.writeProperty(QStringLiteral("text-align"), QStringLiteral("center"));
    css.writePropertyPx(QStringLiteral("font-size"), mFontSizeLabel);
    css.endBlock();

    css.beginBlock(QStringLiteral(" .sl-checkbox"));
    css.writeProperty(QStringLiteral("font-family"), family);
    css.writePropertyPx(QStringLiteral("font-size"), mFontSizeTextCheckbox);
    css.writePropertyColor(QStringLiteral("color"), mTextCheckboxColor);
    css.endBlock();
    // The writer belongs to the context and is shared, so a prefix left behind would scope later
    // rules to this form.
    css.setPrefix(QString());
}

// Tries three sources in turn. Without data for the page's language it returns the fixed English
// text; otherwise it takes the stored message, and if that is empty after escaping, the translated
// standard one. The result goes straight into an attribute, so each branch must return text fit
// for it.
QString DataCompContactForm::successMessage(CompHtmlWriterContext *context) const
{
    const auto *data = qobject_cast<const LocalizedDataContactForm *>(getLangData(context->lang()));
    if (!data)
        return QStringLiteral("Success!");
    const QString message = attribute(data->successMessage());
    if (!message.isEmpty())
        return message;
    // Web messages can be customised by the user: escaped as the stored message is.
    return attribute(context->translate(QStringLiteral("Form successfully sent !")));
}

// Elements are nested as panel, form, fieldset, then one group per item and a last group for the
// button. Each indent() needs its unindent(), or the output that follows is shifted.
void DataCompContactForm::writeHtml(CompHtmlWriterContext *context) const
{
    const QString unid = attribute(unidComp());
    context->write(QStringLiteral("<div id=\"") + attribute(htmlId()) + QStringLiteral("\" class=\"well well-sm ")
                   + attribute(context->componentCssClass()));
    // Follows the component class without a separator of its own, so any space between the two has
    // to come from the texts themselves.
    context->write(attribute(customCssClasses()));
    writeLine(context, QStringLiteral(" \" style=\"margin:0px\">"));
    context->indent();

    // The unique identifier goes into the form's id, so an identifier of Ab12 gives "sl-form-Ab12"
    // and two forms on a page stay apart.
    context->write(QStringLiteral("<form id=\"sl-form-") + unid + QStringLiteral("\" data-custom-success-message=\"")
                   + successMessage(context)
                   + QStringLiteral("\" class=\"form-horizontal\" method=\"post\" enctype=\"multipart/form-data\""));
    // Without a custom address the action attribute is left out altogether. simplified() trims the
    // address and turns line breaks within it into single spaces.
    if (mAdvOptions->useCustomPost())
        context->write(QStringLiteral(" action=\"") + attribute(mAdvOptions->customPost().simplified()) + QStringLiteral("\""));
    writeLine(context, QStringLiteral(" >"));
    context->indent();
    context->newLine();
    writeLine(context, QStringLiteral("<fieldset>"));
    context->indent();

    const QList<ItemData *> items = mForm->items();
    // Each item writes its own markup and receives its place in the list, so reordering the items
    // changes the index they are written with.
    for (int i = 0; i < items.size(); ++i) {
        writeLine(context, QStringLiteral("<div class=\"form-group\">"));
        context->indent();
        context->newLine();
        writeLine(context, QStringLiteral("<div class=\"col-xs-12\">"));
        context->indent();
        writeLine(context, items.at(i)->html(context, i));
        context->unindent();
        writeLine(context, QStringLiteral("</div>"));
        context->unindent();
        writeLine(context, QStringLiteral("</div>"));
    }

    writeLine(context, QStringLiteral("<div class=\"form-group\">"));
    context->indent();
    writeLine(context, QStringLiteral("<div class=\"col-xs-12 text-center\">"));
    context->indent();
    // The check is placed in the button's own group, just above the button, and therefore inside
    // the form element.
    if (mForm->isRecaptchaActive())
        writeRecaptcha(context);
    writeLine(context, QStringLiteral("<button type=\"submit\" class=\"btn btn-primary \" >")
                           + HTMLUtils::textWithoutHtmlTags(context->translate(QStringLiteral("label button Send form")), false)
                           + QStringLiteral("</button>"));
    // Closes the five elements still open, innermost first: the centred column, its group, the
    // fieldset, the form and the panel. Wrapping the button in another element means adding its
    // closing tag here.
    for (const char *closing : {"</div>", "</div>", "</fieldset>", "</form>", "</div>"}) {
        context->unindent();
        writeLine(context, QString::fromLatin1(closing));
    }
}

// With a screen it draws a fixed box of 250 by 70 pixels in place of the widget. Otherwise it
// writes the element that carries the site key, with the component's identifier in its id so that
// several forms do not clash. Only the public key goes into the page; the secret key is used by
// the PHP handler.
void DataCompContactForm::writeRecaptcha(CompHtmlWriterContext *context) const
{
    if (context->hasScreen()) {
        writeLine(context, QStringLiteral("<div align=\"center\">"));
        context->write(QStringLiteral("<div style=\"width:250px;height:70px;line-height:70px;border:1px solid lightgray;\" "
                                      "valign=center>GOOGLE reCAPTCHA</div><br>"));
        writeLine(context, QStringLiteral("</div>"));
        return;
    }
    writeLine(context, QStringLiteral("<div>"));
    context->write(QStringLiteral("<div class=\"g_recaptcha\"  id=\"g_recaptcha_") + attribute(unidComp())
                   + QStringLiteral("\" data-sitekey=\"") + attribute(mForm->recaptchaPublicKey())
                   + QStringLiteral("\"></div>"));
    context->write(QStringLiteral("<br>"));
    writeLine(context, QStringLiteral("</div>"));
}

QString DataCompContactForm::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponentSynchronizable::displayName(screen);
    // The text is looked up under the palette's translation context, so changing that context name
    // would lose its translations.
    return QCoreApplication::translate("ComponentPanelWidget", "Contact form");
}

// successMessage() casts the language data to this class; with another class it would fall back to
// its fixed text each time.
LocalizedData *DataCompContactForm::newLangData() const
{
    return new LocalizedDataContactForm;
}

QList<EntitySynchronisable *> DataCompContactForm::synchronizableEntities(SynchronizationContext *context)
{
    return GenerationHooks::makeUnits(this, context);
}

// The two kinds of failure can be told apart by the list: true with an empty list means no address
// at all, true with entries means those texts are not addresses. The list is cleared first, so
// nothing from an earlier call remains.
bool DataCompContactForm::lacksRecipient(const Project *project, QStringList *notAddresses) const
{
    if (notAddresses)
        notAddresses->clear();
    // A form that sends no mail needs no recipient, whatever its address field holds.
    if (!mAdvOptions->sendEmail())
        return false;
    QStringList addresses = recipientList(mForm->email()->key());
    // The handler falls back on the site's address only when the form has none of its own.
    if (addresses.isEmpty()) {
        // A null project or missing social settings count as a site without an address.
        const SocialSettings *social = project ? project->socialSettings() : nullptr;
        addresses = recipientList(social ? social->email() : QString());
    }
    if (addresses.isEmpty())
        return true;
    QStringList wrong;
    // One bad entry is enough to fail: a valid address followed by "bob" returns true and lists
    // "bob". A text that occurs twice is listed once.
    for (const QString &address : qAsConst(addresses)) {
        if (!NetUtils::checkEmailAdress(address) && !wrong.contains(address))
            wrong << address;
    }
    if (notAddresses)
        *notAddresses = wrong;
    return !wrong.isEmpty();
}

// Whitespace, commas and semicolons all separate, and empty parts are dropped: "a, b;;c" becomes
// "a;;b;;c" and then a, b and c. An empty or blank text gives an empty list.
QStringList DataCompContactForm::recipientList(const QString &text)
{
    // Turns line breaks and tabs into single spaces first, so the replacement below only has to
    // look for a space.
    QString list = text.simplified();
    list.replace(QLatin1Char(' '), QLatin1Char(';')).replace(QLatin1Char(','), QLatin1Char(';'));
    return list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
