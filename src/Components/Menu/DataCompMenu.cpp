/*
 * Keeps a navigation bar's entries, logo and look, and writes them as Bootstrap navbar markup with
 * matching CSS. sync moves the values to and from storage, converting older forms on reading and
 * checking the logo's shape before writing. writeComponent drives the output: styles, the opened
 * bar with entry 0 as the brand, the other entries as links or drop-downs, an optional search
 * form, then the closing tags. writeBarOpening and writeBarClosing are two halves of one
 * structure, so code between them must leave the indentation as it found it.
 */
#include "DataCompMenu.h"

#include "LocalizedMenuItemData.h"
#include "MenuObject.h"
#include "MenuObjectItem.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DesignerHooks.h"
#include "src/Elements/ScriptInput/DataScriptInput.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompMenu)

namespace {

// The a tags are composed in this class, so linkAttributes is asked for attributes to place inside
// them.
const int LinkMode = LinkGenerationContext::AttributesMode;
const char Divider[] = "<li role=\"separator\" class=\"divider\"></li>";

void writeLine(CompHtmlWriterContext *context, const QString &line)
{
    context->write(line);
    context->newLine();
}

} // namespace

DataCompMenu::DataCompMenu(QObject *parent)
    : DataComponentSynchronizable(parent)
    , mMenuData(new MenuObject(this))
    , mLogo(new EntityRefImage(this))
    , mFontFamily(QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"))
{
}

// The key strings are the storage format: after renaming one, values saved under the old name are
// no longer found.
void DataCompMenu::sync(MObjectContext *context)
{
    DataComponentSynchronizable::sync(context);
    context->sync(QStringLiteral("menu_data"), mMenuData);
    context->sync(QStringLiteral("always_on_top"), mAlwaysOnTop);
    // Has to run before logo_img is written, so that the corrected size is the one stored.
    if (context->isWritingMode())
        keepLogoInShape();
    context->sync(QStringLiteral("logo_img"), mLogo);
    context->sync(QStringLiteral("logo_spacer"), mLogoSpacer);
    context->sync(QStringLiteral("logo_size"), mLogoSize);
    context->sync(QStringLiteral("brand_in_bold"), mBrandInBold);
    context->sync(QStringLiteral("hide_brand_small_menu"), mHideBrandSmallMenu);
    context->sync(QStringLiteral("hide_brand_logo_small_menu"), mHideBrandLogoSmallMenu);
    context->sync(QStringLiteral("aot_fluid"), mAotFluid);
    syncAlignment(context);
    context->sync(QStringLiteral("custom_top_color"), mCustomTopColor);
    context->sync(QStringLiteral("background_color_alws_top"), mBackgroundColorAlwaysTop);
    context->sync(QStringLiteral("background_color"), mBackgroundColor);
    context->sync(QStringLiteral("active_color"), mActiveColor);
    context->sync(QStringLiteral("border_color"), mBorderColor);
    context->sync(QStringLiteral("border_width"), mBorderWidth);
    context->sync(QStringLiteral("border_radius"), mBorderRadius);
    context->sync(QStringLiteral("height"), mHeight);
    context->sync(QStringLiteral("submenu_color"), mSubmenuColor);
    context->sync(QStringLiteral("submenu_hover_color"), mSubmenuHoverColor);
    context->sync(QStringLiteral("font_family"), mFontFamily);
    context->sync(QStringLiteral("font_size"), mFontSize);
    context->sync(QStringLiteral("font_color"), mFontColor);
    context->sync(QStringLiteral("font_active_color"), mFontActiveColor);
    context->sync(QStringLiteral("font_hover_color"), mFontHoverColor);
    context->sync(QStringLiteral("button_background_color"), mButtonBackgroundColor);
    context->sync(QStringLiteral("button_active_color"), mButtonActiveColor);
    context->sync(QStringLiteral("button_border_color"), mButtonBorderColor);
    context->sync(QStringLiteral("button_icon_color"), mButtonIconColor);
    if (!context->isReadingMode())
        return;

    // Earlier versions kept the look as named values; they are read, never written.
    DataScriptInput inputs;
    // Read after the current keys, so that legacy values are applied on top of the members set
    // above. The holder is local and is gone once its values are taken over.
    context->sync(QStringLiteral("inputs"), &inputs);
    if (!inputs.isEmpty())
        takeLegacyInputs(inputs);
}

// The alignment is stored in two forms: centeredAdvanced, a number, and centered, a flag. Reading
// prefers the number and falls back to the flag, where true becomes 1 and false becomes 0. Writing
// stores both, so a reader that knows only the flag still gets an answer.
void DataCompMenu::syncAlignment(MObjectContext *context)
{
    if (context->isReadingMode()) {
        if (context->sync(QStringLiteral("centeredAdvanced"), mCenteredAdvanced))
            return;
        // Stays false when neither key is present, which leaves the alignment at 0.
        bool centered = false;
        context->sync(QStringLiteral("centered"), centered);
        mCenteredAdvanced = centered ? 1 : 0;
        return;
    }
    // Derived from the number at each write, so a value put into mCentered elsewhere does not
    // last. 1 gives true; 0 and 2 give false, because the flag has no way to express right
    // alignment.
    mCentered = mCenteredAdvanced != 0 && mCenteredAdvanced != 2;
    context->sync(QStringLiteral("centeredAdvanced"), mCenteredAdvanced);
    context->sync(QStringLiteral("centered"), mCentered);
}

// Maps the old names onto the present members. Several differ: radius is the border radius, and
// sub_active_color is the submenu's hover colour. The bar height, the logo and the toggle button's
// colours have no old name here and keep what the ordinary keys gave them.
void DataCompMenu::takeLegacyInputs(const DataScriptInput &inputs)
{
    inputs.readColor(QStringLiteral("bg_color"), &mBackgroundColor);
    inputs.readColor(QStringLiteral("active_color"), &mActiveColor);
    inputs.readColor(QStringLiteral("border_color"), &mBorderColor);
    inputs.readInt(QStringLiteral("border_width"), &mBorderWidth);
    inputs.readInt(QStringLiteral("radius"), &mBorderRadius);
    inputs.readColor(QStringLiteral("sub_bg_color"), &mSubmenuColor);
    inputs.readColor(QStringLiteral("sub_active_color"), &mSubmenuHoverColor);
    inputs.readString(QStringLiteral("font_family"), &mFontFamily);
    inputs.readInt(QStringLiteral("font_size"), &mFontSize);
    inputs.readColor(QStringLiteral("font_color"), &mFontColor);
    inputs.readColor(QStringLiteral("active_font_color"), &mFontActiveColor);
    inputs.readColor(QStringLiteral("hover_font_color"), &mFontHoverColor);
}

// The logo is published at twice the size it is shown at, at the shape its settings measured on
// the content: a content replaced by one of another shape is measured again, never squashed.
void DataCompMenu::keepLogoInShape()
{
    // The project locates the logo's content on disk; without a project or a logo there is nothing
    // to measure.
    const auto *project = qobject_cast<Project *>(globalContext(true));
    if (!project || mLogo->key().isEmpty())
        return;
    const QSize content = ImageUtils::imageSize(project->resourceContentPath(mLogo->key()));
    const QSize published = mLogo->transformation().maxSize();
    // An empty size on either side leaves nothing to compare. A published size that still has the
    // content's shape is kept, so saving an unchanged logo does not alter its settings.
    if (content.isEmpty() || published.isEmpty() || ImageUtils::hasShapeOf(published, content))
        return;
    // With a shown height of 40 and a content of 300 by 100, the logo is shown at 120 by 40 and
    // published at 240 by 80. A stored 80 by 80 would have squashed it.
    mLogo->setFixedSize(ImageUtils::resizeImageToHeightKeepingRatio(mLogoSize, content) * 2);
}

// The first label belongs to the brand, because the output treats entry 0 as such; the other three
// become ordinary bar entries. Labels are set for the designer's current language.
void DataCompMenu::initDefaultContent()
{
    const QString lang = DesignerHooks::currentLanguage();
    const QStringList labels = {tr("My brand"), tr("My item"), tr("My item"), tr("My item")};
    for (const QString &text : labels) {
        auto *item = new MenuObjectItem;
        // The result is used without a null test and cast statically, so getLangData called with
        // true has to return a LocalizedMenuItemData.
        static_cast<LocalizedMenuItemData *>(item->getLangData(lang, true))->setLabel(text);
        mMenuData->appendItem(item);
    }
    // Twice the shown size, as for any logo: 80 suits a logo shown 40 high.
    mLogo->setFixedSize(QSize(80, 80));
}

void DataCompMenu::resetAppearance()
{
    // A newly built menu supplies the defaults, so they are not repeated here. A new appearance
    // member needs its own line below, or a reset will pass it over. The entries in mMenuData are
    // not touched, and mCentered needs no line because syncAlignment derives it on writing.
    const DataCompMenu fresh;
    mAlwaysOnTop = fresh.mAlwaysOnTop;
    mAotFluid = fresh.mAotFluid;
    mCenteredAdvanced = fresh.mCenteredAdvanced;
    mCustomTopColor = fresh.mCustomTopColor;
    mBackgroundColorAlwaysTop = fresh.mBackgroundColorAlwaysTop;
    // fresh owns its logo reference and is destroyed when the method returns, so the content is
    // copied and never the pointer. fresh has not been through initDefaultContent, so the 80 by 80
    // size set there is not part of the copy.
    mLogo->copyDirect(fresh.mLogo);
    mLogoSize = fresh.mLogoSize;
    mLogoSpacer = fresh.mLogoSpacer;
    mBackgroundColor = fresh.mBackgroundColor;
    mActiveColor = fresh.mActiveColor;
    mBorderColor = fresh.mBorderColor;
    mBorderWidth = fresh.mBorderWidth;
    mBorderRadius = fresh.mBorderRadius;
    mHeight = fresh.mHeight;
    mBrandInBold = fresh.mBrandInBold;
    mHideBrandSmallMenu = fresh.mHideBrandSmallMenu;
    mHideBrandLogoSmallMenu = fresh.mHideBrandLogoSmallMenu;
    mSubmenuColor = fresh.mSubmenuColor;
    mSubmenuHoverColor = fresh.mSubmenuHoverColor;
    mFontFamily = fresh.mFontFamily;
    mFontSize = fresh.mFontSize;
    mFontColor = fresh.mFontColor;
    mFontActiveColor = fresh.mFontActiveColor;
    mFontHoverColor = fresh.mFontHoverColor;
    mButtonBackgroundColor = fresh.mButtonBackgroundColor;
    mButtonActiveColor = fresh.mButtonActiveColor;
    mButtonBorderColor = fresh.mButtonBorderColor;
    mButtonIconColor = fresh.mButtonIconColor;
}

bool DataCompMenu::hasLogo() const
{
    return !mLogo->key().isEmpty();
}

void DataCompMenu::writeComponent(CompHtmlWriterContext *context)
{
    // A context without a screen takes the page stylesheet at the end of the body. With a screen,
    // an editor stylesheet goes into the head instead, and screen 0 has a variant of its own.
    if (!context->hasScreen())
        context->useWebResource(QStringLiteral("sl_menu/menu.css"), WebResource::BodyEnd, WebResource::BySuffix);
    else if (context->screen() == 0)
        context->useWebResource(QStringLiteral("sl_menu/$menu-editor-xs.css"), WebResource::Head, WebResource::BySuffix);
    else
        context->useWebResource(QStringLiteral("sl_menu/$menu-editor.css"), WebResource::Head, WebResource::BySuffix);
    context->useWebResource(QStringLiteral("sl_menu/sl_menu.js"), WebResource::BodyEnd, WebResource::BySuffix);
    context->useWebResource(QStringLiteral("sl_menu/sl_search.js"), WebResource::BodyEnd, WebResource::BySuffix);

    writeCss(context);
    writeBarOpening(context);
    const QList<ItemData *> items = mMenuData->items();
    // A menu with only a brand gets no list, which avoids an empty ul.
    if (items.size() > 1) {
        writeLine(context, QStringLiteral("<ul class=\"nav navbar-nav\">"));
        context->indent();
        // Starts at 1 because writeBarOpening has already written entry 0 as the brand.
        for (int i = 1; i < items.size(); ++i) {
            auto *item = qobject_cast<MenuObjectItem *>(items.at(i));
            if (!item)
                continue;
            // Children alone decide the form: an entry with at least one becomes a drop-down, even
            // if it also has a link.
            if (item->items().isEmpty())
                writeBarEntry(context, item);
            else
                writeDropDown(context, item);
        }
        context->unindent();
        writeLine(context, QStringLiteral("</ul>"));
    }
    // The form belongs inside the collapse div, which is still open at this point.
    if (mMenuData->hasSearchEngine())
        writeSearchForm(context);
    writeBarClosing(context);
}

void DataCompMenu::writeCss(CompHtmlWriterContext *context) const
{
    // The selectors use the id as an unquoted attribute value, which CSS accepts only as a valid
    // identifier.
    const QString id = HTMLFormatingUtils::cssIdentifier(htmlId());
    CompCSSWriter &css = context->cssWriter();
    // Sets the selector and opens the block, so each call needs its own endBlock before the next
    // one. Every %1 is replaced, which ties all parts of a comma-separated list to this menu: with
    // the id m1, "[id^=%1] .dropdown-menu" becomes "[id^=m1] .dropdown-menu".
    const auto rule = [&css, &id](const char *selector) {
        css.setPrefix(QString::fromLatin1(selector).replace(QStringLiteral("%1"), id));
        css.beginBlock(QString());
    };

    rule("[id^=%1] .navbar-default");
    css.writePropertyColor(QStringLiteral("background-color"), mBackgroundColor);
    css.writePropertyColor(QStringLiteral("border-color"), mBorderColor);
    css.writePropertyPx(QStringLiteral("border-width"), mBorderWidth);
    css.writePropertyPx(QStringLiteral("border-radius"), mBorderRadius);
    // A minimum rather than a fixed height, so the bar can grow when its entries wrap or the
    // collapsed part opens.
    css.writePropertyPx(QStringLiteral("min-height"), mHeight);
    css.endBlock();

    // The current entry and an opened drop-down share one look. Hover and focus are listed as well
    // because Bootstrap styles those states with selectors of their own, which would otherwise
    // show its colours.
    rule("[id^=%1] .navbar-default .navbar-nav > .active > a, [id^=%1] .navbar-default .navbar-nav > .active > a:hover, "
         "[id^=%1] .navbar-default .navbar-nav > .active > a:focus, [id^=%1] .navbar-default .navbar-nav > .open > a, "
         "[id^=%1] .navbar-default .navbar-nav > .open > a:hover, [id^=%1] .navbar-default .navbar-nav > .open > a:focus");
    css.writePropertyColor(QStringLiteral("color"), mFontActiveColor);
    css.writePropertyColor(QStringLiteral("background-color"), mActiveColor);
    css.endBlock();

    rule("[id^=%1] .dropdown-menu");
    css.writePropertyColor(QStringLiteral("background-color"), mSubmenuColor);
    css.endBlock();

    rule("[id^=%1] .dropdown-menu > li > a:hover, [id^=%1] .dropdown-menu > li > a:focus");
    css.writePropertyColor(QStringLiteral("background-color"), mSubmenuHoverColor);
    css.endBlock();

    rule("[id^=%1] .navbar-default .navbar-brand, [id^=%1].navbar-nav li a, [id^=%1] .navbar-default .navbar-nav > li > a, "
         "[id^=%1] .navbar-default .navbar-nav .open .dropdown-menu > li > a,"
         "[id^=%1] .navbar-default .navbar-nav .open .dropdown-menu li.dropdown-header");
    css.writeProperty(QStringLiteral("font-family"), HTMLUtils::cssFontFamilyList(mFontFamily));
    css.writePropertyPx(QStringLiteral("font-size"), mFontSize);
    css.writePropertyColor(QStringLiteral("color"), mFontColor);
    css.endBlock();

    rule("[id^=%1] .navbar-default .navbar-nav .open .dropdown-menu li.divider");
    // The divider takes the text colour, so it contrasts with the submenu's background as much as
    // the labels do.
    css.writePropertyColor(QStringLiteral("background-color"), mFontColor);
    css.endBlock();

    rule("[id^=%1] .navbar-default .navbar-brand:hover, [id^=%1] .navbar-default .navbar-nav li a:hover, "
         "[id^=%1] .navbar-default .navbar-nav .open .dropdown-menu > li > a:hover");
    css.writePropertyColor(QStringLiteral("color"), mFontHoverColor);
    css.endBlock();

    rule("[id^=%1] .sl-srch-input");
    css.writePropertyPx(QStringLiteral("font-size"), mFontSize);
    css.endBlock();

    rule("[id^=%1] .navbar-default .navbar-toggle");
    css.writePropertyColor(QStringLiteral("background-color"), mButtonBackgroundColor, true);
    css.writePropertyColor(QStringLiteral("border-color"), mButtonBorderColor, true);
    css.endBlock();

    rule("[id^=%1] .navbar-default .navbar-toggle:active, [id^=%1].navbar-default .navbar-toggle:hover");
    css.writePropertyColor(QStringLiteral("background-color"), mButtonActiveColor, true);
    css.endBlock();

    rule("[id^=%1] .navbar-default .navbar-toggle .icon-bar");
    css.writePropertyColor(QStringLiteral("background-color"), mButtonIconColor);
    css.endBlock();

    // The spacer separates the logo from the brand text, so it has no use without a logo.
    if (hasLogo()) {
        rule("[id^=%1] .sl-brand-logo");
        css.writePropertyPx(QStringLiteral("padding-right"), mLogoSpacer);
        css.endBlock();
    }
    if (mCustomTopColor) {
        rule("[id^=%1].navbar-fixed-top .navbar");
        css.writePropertyColor(QStringLiteral("background-color"), mBackgroundColorAlwaysTop);
        css.endBlock();
    }
    // Leaves no prefix behind for whatever writes CSS next.
    css.setPrefix(QString());
}

void DataCompMenu::writeBarOpening(CompHtmlWriterContext *context) const
{
    QString navClasses;
    // With a screen the always-on-top classes are left out, whatever the settings say. mAotFluid
    // counts only together with mAlwaysOnTop.
    if (mAlwaysOnTop && !context->hasScreen()) {
        navClasses = QStringLiteral(" sl-always-on-top");
        if (mAotFluid)
            navClasses += QStringLiteral(" sl-aot-fluid");
    }
    // Only 1 and 2 add a class; 0 leaves the stylesheet's normal alignment.
    if (mCenteredAdvanced == 1)
        navClasses += QStringLiteral(" sl-menu-centered");
    else if (mCenteredAdvanced == 2)
        navClasses += QStringLiteral(" sl-menu-alignright");

    // Used for the outer div, for the toggle button's data-target and for the collapse div's id.
    // The last two must stay identical after their sl-collapse- prefix, or the button opens
    // nothing.
    const QString id = HTMLUtils::textWithoutHtmlTags(htmlId());
    writeLine(context, QStringLiteral("<div id=\"") + id + QStringLiteral("\" class=\"")
                           + HTMLUtils::textWithoutHtmlTags(cssClassName() + customCssClasses())
                           + QStringLiteral(" sl-menu-init\">"));
    context->indent();
    writeLine(context, QStringLiteral("<nav class=\"navbar navbar-default") + navClasses
                           + QStringLiteral("\" style=\"margin:0px;\">"));
    context->indent();
    writeLine(context, QStringLiteral("<div class=\"container-fluid\">"));
    context->indent();
    writeLine(context, QStringLiteral("<!-- Brand and toggle get grouped for better mobile display -->"));
    writeLine(context, QStringLiteral("<div class=\"navbar-header\">"));
    context->indent();
    writeLine(context, QStringLiteral("<button type=\"button\" class=\"navbar-toggle collapsed\" data-toggle=\"collapse\" "
                                      "data-target=\"#sl-collapse-")
                           + id + QStringLiteral("\" aria-expanded=\"false\">"));
    context->indent();
    for (int bar = 0; bar < 3; ++bar)
        writeLine(context, QStringLiteral("<span class=\"icon-bar\"></span>"));
    context->unindent();
    writeLine(context, QStringLiteral("</button>"));
    const QList<ItemData *> items = mMenuData->items();
    // An empty menu has no brand, yet the header and its toggle button are still written.
    if (auto *brand = items.isEmpty() ? nullptr : qobject_cast<MenuObjectItem *>(items.first()))
        writeBrand(context, brand);
    context->unindent();
    writeLine(context, QStringLiteral("</div>"));
    writeLine(context, QStringLiteral("<div class=\"collapse navbar-collapse\" id=\"sl-collapse-") + id
                           + QStringLiteral("\">"));
    // Four levels are left open here: the outer div, the nav, the container and the collapse div.
    // writeBarClosing ends them.
    context->indent();
}

void DataCompMenu::writeBrand(CompHtmlWriterContext *context, MenuObjectItem *brand) const
{
    const QString bold = mBrandInBold ? QStringLiteral("style=\"font-weight:700\"") : QString();
    writeLine(context, QStringLiteral("<a ") + brand->link()->linkAttributes(context, LinkMode, {QStringLiteral("navbar-brand")})
                           + QLatin1Char(' ') + bold + QStringLiteral(" >"));
    // The logo's key comes from the page file: its URL is escaped for the attribute. A logo
    // whose file is missing and that the output does not keep is left out.
    const QString url = hasLogo() ? HTMLUtils::textWithoutHtmlTags(context->imageUrl(mLogo, true)) : QString();
    if (!url.isEmpty()) {
        // Only the height is given, so the browser derives the width from the picture's own shape.
        // The small-menu option adds a class and does not remove the image.
        writeLine(context, QStringLiteral("<img class=\"sl-brand-logo")
                               + (mHideBrandLogoSmallMenu ? QStringLiteral(" sl-brand-logo-nop") : QString())
                               + QStringLiteral("\" alt=\"brand-logo\" style=\"display:inline-block;height:")
                               + QString::number(mLogoSize) + QStringLiteral("px;\" src=\"") + url + QStringLiteral("\">"));
    }
    // The text is written whether or not it is to be hidden in the small menu; the option only
    // adds a class.
    writeLine(context, QStringLiteral("<span ")
                           + (mHideBrandSmallMenu ? QStringLiteral("class=\"sl-brand-text-nop\"") : QString())
                           + QLatin1Char('>') + label(context, brand) + QStringLiteral("</span>"));
    writeLine(context, QStringLiteral("</a>"));
}

void DataCompMenu::writeBarEntry(CompHtmlWriterContext *context, MenuObjectItem *entry) const
{
    // An entry that links to the page being written is marked active and so picks up the active
    // colours set in writeCss.
    const bool active = entry->link()->linksToPage(context->pageKey());
    writeLine(context, QStringLiteral("<li ") + (active ? QStringLiteral("class=\"active\"") : QString())
                           + QStringLiteral("><a ") + entry->link()->linkAttributes(context, LinkMode, {})
                           + QStringLiteral(" >") + label(context, entry) + QStringLiteral("</a></li>"));
}

void DataCompMenu::writeDropDown(CompHtmlWriterContext *context, MenuObjectItem *dropDown)
{
    // Starts as if a divider had just been written, so a group standing first gets none above it.
    // The flag is a member shared with writeHeaderGroup and keeps its value from the previous
    // drop-down, so it has to be set anew here.
    mAtGroupBoundary = true;
    writeLine(context, QStringLiteral("<li class=\"dropdown\">"));
    context->indent();
    // The entry's own link is not written: its anchor only opens the list.
    writeLine(context, QStringLiteral("<a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\" role=\"button\" "
                                      "aria-haspopup=\"true\" aria-expanded=\"false\">")
                           + label(context, dropDown) + QStringLiteral(" <span class=\"caret\"></span></a>"));
    writeLine(context, QStringLiteral("<ul class=\"dropdown-menu\">"));
    context->indent();
    const QList<ItemData *> children = dropDown->items();
    for (int i = 0; i < children.size(); ++i) {
        auto *child = qobject_cast<MenuObjectItem *>(children.at(i));
        if (!child)
            continue;
        if (!child->items().isEmpty()) {
            // Last means last by position among the children, and it suppresses the divider below
            // the group.
            writeHeaderGroup(context, child, i == children.size() - 1);
            continue;
        }
        // After a plain entry, a following group has to write its own divider.
        mAtGroupBoundary = false;
        writeLine(context, QStringLiteral("<li><a ") + child->link()->linkAttributes(context, LinkMode, {})
                               + QStringLiteral(" >") + label(context, child) + QStringLiteral("</a></li>"));
    }
    context->unindent();
    writeLine(context, QStringLiteral("</ul>"));
    context->unindent();
    writeLine(context, QStringLiteral("</li>"));
}

// Writes a group inside a drop-down so that one divider separates it from each neighbour and none
// stands at the edges of the list. For a plain entry A, groups G and H, and a plain entry B, the
// output is A, divider, G, divider, H, divider, B. G writes one above because A cleared the flag,
// and one below because it is not last; H finds the flag set and writes only the one below. The
// header itself is plain text without a link.
void DataCompMenu::writeHeaderGroup(CompHtmlWriterContext *context, MenuObjectItem *header, bool last)
{
    if (mAtGroupBoundary)
        mAtGroupBoundary = false;
    else
        writeLine(context, QLatin1String(Divider));
    writeLine(context, QStringLiteral("<li class=\"dropdown-header\">") + label(context, header) + QStringLiteral("</li>"));
    context->indent();
    const QList<ItemData *> children = header->items();
    for (ItemData *each : children) {
        auto *child = qobject_cast<MenuObjectItem *>(each);
        if (!child)
            continue;
        // Nesting ends at this level: sub-items are written as links, and their own children are
        // not looked at.
        writeLine(context, QStringLiteral("<li><a class=\"dropdown-subitem\" ")
                               + child->link()->linkAttributes(context, LinkMode, {}) + QStringLiteral(" >")
                               + label(context, child) + QStringLiteral("</a></li>"));
    }
    context->unindent();
    if (!last)
        writeLine(context, QLatin1String(Divider));
    // Set even after the last group, where no divider was written; writeDropDown sets the flag
    // again before the next list.
    mAtGroupBoundary = true;
}

void DataCompMenu::writeSearchForm(CompHtmlWriterContext *context) const
{
    // The translation ends up inside a quoted attribute, so it passes through textWithoutHtmlTags
    // first.
    const QString placeholder = HTMLUtils::textWithoutHtmlTags(context->translate(QStringLiteral("Search placeholder")));
    writeLine(context, QStringLiteral("<form class=\"navbar-form navbar-right\">"));
    context->indent();
    writeLine(context, QStringLiteral("<div class=\"input-group\" >"));
    context->indent();
    writeLine(context, QStringLiteral("<input type=\"text\" class=\"form-control sl-srch-input\" placeholder=\"") + placeholder
                           + QStringLiteral("\" >"));
    writeLine(context, QStringLiteral("<div class=\"input-group-btn\"><button class=\"btn btn-default sl-srch-button\" "
                                      "type=\"submit\"><i class=\"glyphicon glyphicon-search\"></i></button></div>"));
    context->unindent();
    writeLine(context, QStringLiteral("</div>"));
    writeLine(context, QStringLiteral("<div class=\"sl-srch-results\"></div>"));
    context->unindent();
    writeLine(context, QStringLiteral("</form>"));
}

// Undoes writeBarOpening from the innermost level outwards. A wrapper added there needs its
// closing tag and unindent at the matching place here.
void DataCompMenu::writeBarClosing(CompHtmlWriterContext *context) const
{
    context->unindent();
    writeLine(context, QStringLiteral("</div><!-- /.navbar-collapse -->"));
    context->unindent();
    writeLine(context, QStringLiteral("</div><!-- /.container-fluid -->"));
    context->unindent();
    writeLine(context, QStringLiteral("</nav>"));
    context->unindent();
    writeLine(context, QStringLiteral("</div>"));
}

QString DataCompMenu::label(CompHtmlWriterContext *context, MenuObjectItem *item) const
{
    // An entry may have no label data for the output language; it is then treated like an empty
    // label. Text made only of spaces counts as empty too, so without a logo it becomes "***".
    const LocalizedMenuItemData *data = item->labelData(context->lang());
    QString text = data ? data->label() : QString();
    // A logo can stand for the brand; without one an empty entry would be invisible.
    if (text.trimmed().isEmpty() && !hasLogo())
        text = QStringLiteral("***");
    // Callers join the label to their markup as it comes, so it passes through textWithoutHtmlTags
    // here, once for all of them.
    return HTMLUtils::textWithoutHtmlTags(text);
}

bool DataCompMenu::isFullTextIndexed() const
{
    return false;
}

QString DataCompMenu::displayName(int screen) const
{
    // One translated name serves screens 0 to 3, looked up in the ComponentPanelWidget context;
    // other numbers go to the base class.
    if (screen < 0 || screen > 3)
        return DataComponentSynchronizable::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Menu");
}

bool DataCompMenu::needsPlaceholderHeight() const
{
    return false;
}
