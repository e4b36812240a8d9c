/*
 * Renders a link button whose font size, minimum height, minimum width and corner radius are pixel
 * numbers per screen, laid out with flexbox. writeComponent writes the fixed anchor rules, then
 * the per-screen ones, then the wrapper's alignment, and last the markup from buttonHtml. Rules
 * and markup meet through the component's id and the same id with -halign. The writer's prefix
 * decides which of the two elements a rule applies to, so it has to change between the groups.
 * Label and tooltip go through DataCompButton's static functions.
 */
#include "DataCompButtonV2.h"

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

MOBJECT_REGISTER(DataCompButtonV2)

namespace {

IntPropertyAccordingScreen *newScreenValue(QObject *parent, int value)
{
    auto *property = new IntPropertyAccordingScreen(parent);
    property->reset(value, false);
    return property;
}

bool sameOnScreens(const IntPropertyAccordingScreen *property)
{
    // With 16, 16, 16, 12 the loop stops at screen 3 and returns false.
    for (int screen = 1; screen < 4; ++screen) {
        if (property->value(screen, 0) != property->value(0, 0))
            return false;
    }
    return true;
}

// One plain rule for the written screen, or for the site when every screen agrees; one
// media-query rule per screen otherwise.
void writeScreenRule(CompCSSWriter &css, CompHtmlWriterContext *context, const QStringList &lines, bool uniform)
{
    // A context limited to one screen comes first, even if all screens agree, so the rule is
    // written for that screen and not for the site.
    if (context->hasScreen())
        css.writeSingleCSSquery(lines, context->screen());
    else if (uniform)
        css.writeSingleCSSquery(lines, -1);
    else
        css.writeScreenLines(lines);
}

// Builds one declaration per screen by putting the value in place of each %1: a radius of 5 gives
// border-radius:5px 5px;. The list holds four lines in screen order, whichever form
// writeScreenRule then chooses.
void writeScreenIntProperty(CompCSSWriter &css, CompHtmlWriterContext *context, const QString &pattern,
                            const IntPropertyAccordingScreen *property)
{
    QStringList lines;
    for (int screen = 0; screen < 4; ++screen)
        lines << QString(pattern).replace(QStringLiteral("%1"), QString::number(property->value(screen, 0)));
    writeScreenRule(css, context, lines, sameOnScreens(property));
}

} // namespace

// A new button starts centred (1), with 16px text, at least 30px high, no minimum width (0) and
// 5px corners.
DataCompButtonV2::DataCompButtonV2(QObject *parent)
    : DataComponent(parent)
    , mLink(new EntityLink(this))
    , mColorText(QStringLiteral("#ffffff"))
    , mColorBackground(QStringLiteral("#337ab7"))
    , mColorBorder(QStringLiteral("#2e6da4"))
    , mColorActiveBackground(QStringLiteral("#2e6da4"))
    , mColorActiveText(QStringLiteral("#ffffff"))
    , mSize(newScreenValue(this, 16))
    , mHorizontalAlign(newScreenValue(this, 1))
    , mMinHeight(newScreenValue(this, 30))
    , mMinWidth(newScreenValue(this, 0))
    , mRadius(newScreenValue(this, 5))
    , mExternalMargin(new ComponentMargin(this))
{
}

void DataCompButtonV2::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("link"), mLink);
    context->sync(QStringLiteral("font_family"), mFontFamily);
    // Must be synced before color_active_text, whose fallback copies the value read here.
    context->sync(QStringLiteral("color_text"), mColorText);
    context->sync(QStringLiteral("color_bg"), mColorBackground);
    context->sync(QStringLiteral("color_border"), mColorBorder);
    context->sync(QStringLiteral("color_active_bg"), mColorActiveBackground);
    // Pages saved before the pointer-over text colour existed keep the text colour there.
    if (!context->sync(QStringLiteral("color_active_text"), mColorActiveText) && context->isReadingMode())
        mColorActiveText = mColorText;
    context->sync(QStringLiteral("size"), mSize);
    context->sync(QStringLiteral("h_align"), mHorizontalAlign);
    context->sync(QStringLiteral("button_min_height"), mMinHeight);
    context->sync(QStringLiteral("button_min_width"), mMinWidth);
    context->sync(QStringLiteral("radius"), mRadius);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
    context->sync(QStringLiteral("ft_indexed"), mFullTextIndexed);
}

void DataCompButtonV2::initDefaultContent()
{
    // The cast succeeds for data made by newLangData; for any other type no label is set.
    auto *lang = qobject_cast<LocalizedDataButton *>(getOrCreateLangData(DesignerHooks::currentLanguage(), true));
    if (lang)
        lang->setLabel(QCoreApplication::translate("DataCompButton", "Button default label"));
}

QString DataCompButtonV2::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Button");
}

LocalizedData *DataCompButtonV2::newLangData() const
{
    return new LocalizedDataButton;
}

QString DataCompButtonV2::justifyStyle(int screen) const
{
    switch (mHorizontalAlign->value(screen, 0)) {
    case 0:
        return QStringLiteral("justify-content:flex-start;");
    case 1:
        return QStringLiteral("justify-content:center;");
    case 2:
        return QStringLiteral("justify-content:flex-end;");
    // Any other value gives an empty string, which writeComponent still adds, so the list keeps
    // one entry per screen.
    default:
        return QString();
    }
}

void DataCompButtonV2::writeComponent(CompHtmlWriterContext *context)
{
    CompCSSWriter &css = context->cssWriter();
    const QString id = QLatin1Char('#') + htmlId();
    css.setPrefix(id);
    // These rules do not depend on the screen. The anchor is itself a flex container, which
    // centres the label both ways inside the minimum height and width.
    css.beginBlock(QString());
    css.writePropertyColor(QStringLiteral("color"), mColorText);
    css.writePropertyColor(QStringLiteral("background-color"), mColorBackground);
    css.writeProperty(QStringLiteral("font-family"), HTMLUtils::cssFontFamilyList(mFontFamily));
    css.writePropertyColor(QStringLiteral("border-color"), mColorBorder);
    css.writeProperty(QStringLiteral("border-style"), QStringLiteral("solid"));
    css.writeProperty(QStringLiteral("border-width"), QStringLiteral("1px"));
    css.writeProperty(QStringLiteral("display"), QStringLiteral("flex"));
    css.writeProperty(QStringLiteral("align-items"), QStringLiteral("center"));
    css.writeProperty(QStringLiteral("justify-content"), QStringLiteral("center"));
    css.writeProperty(QStringLiteral("flex-shrink"), QStringLiteral("10"));
    css.writeProperty(QStringLiteral("flex-grow"), QStringLiteral("0"));
    css.writeProperty(QStringLiteral("text-decoration"), QStringLiteral("none"));
    css.endBlock();
    if (!context->hasScreen()) {
        css.beginBlock(QStringLiteral(":hover"));
        css.writePropertyColor(QStringLiteral("background-color"), mColorActiveBackground);
        css.writePropertyColor(QStringLiteral("color"), mColorActiveText);
        css.writeProperty(QStringLiteral("text-decoration"), QStringLiteral("none"));
        css.endBlock();
    }
    // Each property chooses its form alone. Outside a single-screen context, font sizes 16, 16,
    // 16, 12 with a height of 30 everywhere give one size rule per screen but a single height
    // rule.
    writeScreenIntProperty(css, context, QStringLiteral("font-size:%1px;"), mSize);
    writeScreenIntProperty(css, context, QStringLiteral("min-height:%1px;"), mMinHeight);
    writeScreenIntProperty(css, context, QStringLiteral("min-width:%1px;"), mMinWidth);
    writeScreenIntProperty(css, context, QStringLiteral("border-radius:%1px %1px;"), mRadius);

    css.setPrefix(id + QStringLiteral("-halign"));
    // Written with -1 even in a single-screen context: justify-content works only if the wrapper
    // is a flex container.
    css.writeSingleCSSquery({QStringLiteral("display:flex;")}, -1);
    QStringList justify;
    for (int screen = 0; screen < 4; ++screen)
        justify << justifyStyle(screen);
    writeScreenRule(css, context, justify, sameOnScreens(mHorizontalAlign));
    css.setPrefix(QString());

    context->write(buttonHtml(context));
}

QString DataCompButtonV2::buttonHtml(CompHtmlWriterContext *context) const
{
    // Without data for the language the link is still written, but has no title and no inner div.
    const auto *lang = qobject_cast<LocalizedDataButton *>(getLangData(context->lang()));
    // Unlike in DataCompButton, no btn classes are added here; border, display and text decoration
    // come from the rules in writeComponent.
    QStringList classes = {context->componentCssClass()};
    const QString custom = customCssClasses();
    if (!custom.isEmpty())
        classes << custom;
    const QString id = htmlId();
    QString html = QStringLiteral("<div id=\"") + id + QStringLiteral("-halign\" >\t<a id=\"") + id + QStringLiteral("\" ");
    if (mLink->isEmpty())
        html += QStringLiteral("href=\"#\" class=\"") + classes.join(QLatin1Char(' ')) + QStringLiteral("\" ");
    else
        html += mLink->linkAttributes(context, 2, classes) + QLatin1Char(' ');
    if (lang && !lang->tooltip().isEmpty())
        html += QStringLiteral("title=\"") + DataCompButton::tooltipForAttribute(lang->tooltip()) + QStringLiteral("\" ");
    html += QLatin1Char('>');
    if (lang) {
        // The padding is in em and so follows the font size: at 16px, 0.8em is 12.8px at the sides
        // and 0.2em is 3.2px above and below.
        html += QStringLiteral("<div style='padding-left:0.8em;padding-right:0.8em;padding-top:0.2em;padding-bottom:0.2em;'>")
                + DataCompButton::labelForHtml(lang->label()) + QStringLiteral("</div>");
    }
    html += QStringLiteral("</a>\n</div>");
    return html;
}
