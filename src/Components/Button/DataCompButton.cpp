/*
 * Renders a link button as an anchor inside a wrapper div, with colours shared by the screens and
 * size and alignment set per screen. writeComponent first writes the CSS through the context's
 * writer, then the markup from buttonHtml. The two fit together only because both build the same
 * ids: the component's own for the anchor, and that id with -halign for the wrapper. Label and
 * tooltip come from the data of the context's language.
 */
#include "DataCompButton.h"

#include "LocalizedDataButton.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Elements/DesignerHooks.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>
#include <QRegularExpression>

MOBJECT_REGISTER(DataCompButton)

namespace {

QString sizeStyle(int size)
{
    // Values 0, 1 and 3 have their own cases; 2, the constructor's default, and anything unknown
    // get the 14px style.
    switch (size) {
    case 0:
        return QStringLiteral("padding: 1px 5px;font-size: 12px;line-height: 1.5;border-radius: 3px;");
    case 1:
        return QStringLiteral("padding: 5px 10px;font-size: 12px;line-height: 1.5;border-radius: 3px;");
    case 3:
        return QStringLiteral("padding: 10px 16px;font-size: 18px;line-height: 1.33;border-radius: 6px;");
    default:
        return QStringLiteral("padding: 6px 12px;font-size: 14px;line-height:1.428571429;border-radius: 4px;");
    }
}

// The text less its complete tags; a lone bracket stays.
QString withoutTags(const QString &text)
{
    // A letter must follow the bracket, or the slash or exclamation mark after it, so in 3 < 5
    // nothing is removed.
    static const QRegularExpression tag(QStringLiteral("<[/!]?[A-Za-z][^<>]*>"));
    return QString(text).remove(tag);
}

bool sameOnScreens(const IntPropertyAccordingScreen *property)
{
    for (int screen = 1; screen < 4; ++screen) {
        if (property->value(screen, 0) != property->value(0, 0))
            return false;
    }
    return true;
}

} // namespace

DataCompButton::DataCompButton(QObject *parent)
    : DataComponent(parent)
    , mLink(new EntityLink(this))
    , mColorText(QStringLiteral("#ffffff"))
    , mColorBackground(QStringLiteral("#337ab7"))
    , mColorBorder(QStringLiteral("#2e6da4"))
    , mColorActiveBackground(QStringLiteral("#2e6da4"))
    , mSize(new IntPropertyAccordingScreen(this))
    , mHorizontalAlign(new IntPropertyAccordingScreen(this))
    , mExternalMargin(new ComponentMargin(this))
{
    mSize->reset(2, false);
    mHorizontalAlign->reset(0, false);
}

void DataCompButton::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    // The keys are the names under which saved pages hold the values, so renaming one loses that
    // value on loading.
    context->sync(QStringLiteral("link"), mLink);
    context->sync(QStringLiteral("font_family"), mFontFamily);
    context->sync(QStringLiteral("color_text"), mColorText);
    context->sync(QStringLiteral("color_bg"), mColorBackground);
    context->sync(QStringLiteral("color_border"), mColorBorder);
    context->sync(QStringLiteral("color_active_bg"), mColorActiveBackground);
    context->sync(QStringLiteral("size"), mSize);
    context->sync(QStringLiteral("h_align"), mHorizontalAlign);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
    context->sync(QStringLiteral("ft_indexed"), mFullTextIndexed);
}

void DataCompButton::initDefaultContent()
{
    // Only the current designer language gets a label; buttonHtml copes with a language that has
    // no data.
    auto *lang = qobject_cast<LocalizedDataButton *>(getOrCreateLangData(DesignerHooks::currentLanguage(), true));
    if (lang)
        lang->setLabel(QCoreApplication::translate("DataCompButton", "Button default label"));
}

QString DataCompButton::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Button");
}

LocalizedData *DataCompButton::newLangData() const
{
    return new LocalizedDataButton;
}

QString DataCompButton::buttonStyle(int screen) const
{
    // Alignment 3 stretches the anchor: it gets width 100% here, while alignStyle returns nothing
    // for it. Size 3 with alignment 3 thus gives 18px text at full width.
    return QStringLiteral("display:inline-block;") + sizeStyle(mSize->value(screen, 0))
           + (mHorizontalAlign->value(screen, 0) == 3 ? QStringLiteral("width:100%;") : QStringLiteral("width:auto;"));
}

QString DataCompButton::alignStyle(int screen) const
{
    switch (mHorizontalAlign->value(screen, 0)) {
    case 0:
        return QStringLiteral("text-align:left;");
    case 1:
        return QStringLiteral("text-align:center;");
    case 2:
        return QStringLiteral("text-align:right;");
    default:
        return QString();
    }
}

bool DataCompButton::isUniformOnScreens() const
{
    return sameOnScreens(mSize) && sameOnScreens(mHorizontalAlign);
}

QString DataCompButton::labelForHtml(const QString &label)
{
    // Tags go first, in one pass. Removing an inner tag can leave the outer brackets forming a new
    // one, which is why the remaining brackets are then turned into entities. Ampersands stay as
    // they are, so an entity typed in the label still shows as its character.
    QString text = withoutTags(label);
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

QString DataCompButton::tooltipForAttribute(const QString &tooltip)
{
    // Unlike the label, this also escapes ampersands and double quotes; a quote would otherwise
    // end the attribute.
    return withoutTags(tooltip).toHtmlEscaped();
}

void DataCompButton::writeComponent(CompHtmlWriterContext *context)
{
    CompCSSWriter &css = context->cssWriter();
    const QString id = QLatin1Char('#') + htmlId();
    css.setPrefix(id);
    css.beginBlock(QString());
    css.writePropertyColor(QStringLiteral("color"), mColorText);
    css.writePropertyColor(QStringLiteral("background-color"), mColorBackground);
    css.writeProperty(QStringLiteral("font-family"), HTMLUtils::cssFontFamilyList(mFontFamily));
    css.writePropertyColor(QStringLiteral("border-color"), mColorBorder);
    css.endBlock();
    if (!context->hasScreen()) {
        css.beginBlock(QStringLiteral(":hover"));
        css.writePropertyColor(QStringLiteral("background-color"), mColorActiveBackground);
        css.endBlock();
    }

    QStringList buttonLines;
    QStringList alignLines;
    for (int screen = 0; screen < 4; ++screen) {
        buttonLines << buttonStyle(screen);
        alignLines << alignStyle(screen);
    }
    // Size and alignment share this choice: if only the alignment of screen 2 differs, both are
    // written as screen lines.
    const bool single = context->hasScreen() || isUniformOnScreens();
    // Used only when single is true: -1 then means no particular screen, and the four lines are
    // equal.
    const int screen = context->hasScreen() ? context->screen() : -1;
    if (single) {
        css.writeSingleCSSquery(buttonLines, screen);
        css.setPrefix(id + QStringLiteral("-halign"));
        css.writeSingleCSSquery(alignLines, screen);
    } else {
        css.writeScreenLines(buttonLines);
        css.setPrefix(id + QStringLiteral("-halign"));
        css.writeScreenLines(alignLines);
    }
    // The writer belongs to the context, so a prefix left set would carry over to whatever is
    // written next.
    css.setPrefix(QString());

    context->write(buttonHtml(context));
}

QString DataCompButton::buttonHtml(CompHtmlWriterContext *context) const
{
    // Null when the language has no button data: title and label are then skipped, but the anchor
    // is still written.
    const auto *lang = qobject_cast<LocalizedDataButton *>(getLangData(context->lang()));
    QStringList classes = {QStringLiteral("btn btn-primary"), context->componentCssClass()};
    const QString custom = customCssClasses();
    if (!custom.isEmpty())
        classes << custom;
    const QString id = htmlId();
    QString html = QStringLiteral("<div id=\"") + id + QStringLiteral("-halign\">\t<a id=\"") + id + QStringLiteral("\" ");
    // Without a link the anchor points at # and its class attribute is written here; otherwise
    // linkAttributes receives the classes.
    if (mLink->isEmpty())
        html += QStringLiteral("href=\"#\" class=\"") + classes.join(QLatin1Char(' ')) + QStringLiteral("\" ");
    else
        html += mLink->linkAttributes(context, 2, classes) + QLatin1Char(' ');
    if (lang && !lang->tooltip().isEmpty())
        html += QStringLiteral("title=\"") + tooltipForAttribute(lang->tooltip()) + QStringLiteral("\" ");
    html += QLatin1Char('>');
    if (lang)
        html += labelForHtml(lang->label());
    html += QStringLiteral("</a>\n</div>");
    return html;
}
