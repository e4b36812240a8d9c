/*
 * Turns an album into a slide show on the page and stores its settings. On saving, sync() first
 * works out the photo size from the bloc's published width, so that the gallery reference is
 * written with sizes that fit the settings. On generation, generateHtml() writes a hidden link
 * with the addresses of the album's page and photo list and the playing options. If there are
 * photos to show, it adds the CSS rules and an empty container. The album's files themselves come
 * from the units that synchronizableEntities() returns.
 */
#include "DataCompCarousel.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/GenerationHooks.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryGraphicProperties.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>

#include <algorithm>

MOBJECT_REGISTER(DataCompCarousel)

namespace {

// An address from the album key and the component id, safe inside a double-quoted attribute.
QString attributeUrl(const QString &url)
{
    // The HTML escaping comes last, so that it covers whatever the address encoder leaves in
    // place; the other way round, the encoder would work on HTML entities instead of the address.
    return HTMLUtils::encodeSrcUrl(url).toHtmlEscaped();
}

// Tries the language of the page being generated, then the project's first language, then "en".
// With no page context and a project in "fr" and "de", the result is "fr".
QString pageLang(SynchronizationContext *context, Project *project)
{
    if (context && context->pageSynchroContext() && !context->pageSynchroContext()->lang.isEmpty())
        return context->pageSynchroContext()->lang;
    const QStringList langs = project ? project->langs() : QStringList();
    return langs.isEmpty() ? QStringLiteral("en") : langs.first();
}

} // namespace

DataCompCarousel::DataCompCarousel(QObject *parent)
    : DataComponentSynchronizable(parent)
    , mGallery(new EntityRefGallery(this))
    , mExternalMargin(new ComponentMargin(this))
    , mFixedHeight(new IntPropertyAccordingScreen(this))
{
    // Ratio mode is off by default, so this height is what a new carousel is laid out with.
    mFixedHeight->reset(500, true);
}

void DataCompCarousel::sync(MObjectContext *context)
{
    // Has to run before the gallery is synced below, or the saved reference would carry the sizes
    // of the previous settings. Nothing is recomputed on reading, and without a project the sizes
    // stay as they are.
    if (context->isWritingMode()) {
        if (auto *project = qobject_cast<Project *>(globalContext(true)))
            prepareGalleryReference(project);
    }
    DataComponentSynchronizable::sync(context);
    context->sync(QStringLiteral("gallery"), mGallery);
    context->sync(QStringLiteral("autostart"), mAutostart);
    context->sync(QStringLiteral("cover_mode"), mCoverMode);
    context->sync(QStringLiteral("duration_interslide"), mDurationInterslide);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
    context->sync(QStringLiteral("background_color"), mBackgroundColor);
    context->sync(QStringLiteral("hide_thumbs"), mHideThumbs);
    context->sync(QStringLiteral("ratio"), mRatio);
    context->sync(QStringLiteral("ratioMode"), mRatioMode);
    context->sync(QStringLiteral("fixed_height"), mFixedHeight);
    context->sync(QStringLiteral("start_with_overlay"), mStartWithOverlay);
}

// Gives the proportions, 16 by 9 by default, and not a size in pixels.
QSize DataCompCarousel::contentSize(SynchronizationContext *) const
{
    return mRatio;
}

QString DataCompCarousel::displayName(int screen) const
{
    // Screens are numbered 0 to 3; any other number gets the base class's name.
    if (screen < 0 || screen > 3)
        return DataComponentSynchronizable::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Carousel");
}

QString DataCompCarousel::linkIdPrefix() const
{
    return cssClassName() + QStringLiteral("-link");
}

QString DataCompCarousel::linkId() const
{
    return linkIdPrefix() + QLatin1Char('-') + elementId();
}

// Both sides of the result are positive, so ratioPercent() and prepareGalleryReference() can
// divide by the width without a check of their own.
QSize DataCompCarousel::usableRatio() const
{
    if (mRatio.width() <= 0 || mRatio.height() <= 0)
        return QSize(1, 1);
    return mRatio;
}

// For 16 by 9 this gives 9 / 16 * 100 = "56.25", and for 3 by 1 "33.33". The cast to double
// matters: in whole numbers 9 / 16 would be 0.
QString DataCompCarousel::ratioPercent() const
{
    const QSize ratio = usableRatio();
    return QString::number(double(ratio.height()) / ratio.width() * 100, 'g', 4);
}

// The thumbnail size is set in every case, the photo size only when a published width is known.
void DataCompCarousel::prepareGalleryReference(Project *project)
{
    mGallery->setSizeThumbs(50);
    const int width = DataBloc::widthMaxBootstrapPublication(this, project);
    // A bloc outside any page has no published width: the photo size it had stays.
    if (width <= 0)
        return;
    // Lower bound for the fixed-height mode: if no published screen has a height above 10, the
    // photos are made 10 high. Ratio mode overwrites it.
    int height = 10;
    // A width of 1140 at 16 by 9 gives 1140 * 9 / 16 = 641.25, cut to 641. The product is computed
    // in 64 bits so that a large ratio side cannot overflow it.
    if (mRatioMode) {
        const QSize ratio = usableRatio();
        height = int(qint64(width) * ratio.height() / ratio.width());
    } else {
        // One photo size serves all screens, so the tallest published one decides: heights of 500
        // and 300 give 500. Without screen properties, all four screens count as published.
        const ScreenProperties *screens = ScreenProperties::ofProject(project);
        const QList<int> published = screens ? screens->publishedScreens() : QList<int>{0, 1, 2, 3};
        for (int screen : published)
            height = std::max(height, mFixedHeight->value(screen, 0));
    }
    mGallery->setSizePhotos(QSize(width, height));
}

// An empty album key gives an empty list, since no album has been chosen to make files for.
QList<EntitySynchronisable *> DataCompCarousel::synchronizableEntities(SynchronizationContext *context)
{
    // Without a run (a page summary asking whether the component makes files) the album's
    // own unit answers: every component showing an album makes that album's files.
    if (mGallery->key().isEmpty())
        return {};
    return GenerationHooks::makeUnits(this, context);
}

// The language data is ignored, because the language is taken from the page context or the
// project. The link is written even for an album with no photos to show; only the rules and the
// container are skipped. The slide duration is kept in seconds and written in milliseconds, 5
// becoming 5000, and is widened to 64 bits before the multiplication.
void DataCompCarousel::generateHtml(SynchronizationContext *context, LocalizedData *, IndentedTextWriter *writer)
{
    if (!writer)
        return;
    Project *project = context ? context->project() : nullptr;
    const QString lang = pageLang(context, project);
    GalleryObject album;
    album.load(mGallery->key(), project);
    const QString folder = GalleryTools::galleryPublishedFolder(project, mGallery->key(), unidComp());
    // Named by the bytes that the album's unit writes there.
    const QString json = HTMLFormatingUtils::contentStampedPath(folder + GalleryTools::jsonFileName(lang),
                                                                GenerationHooks::albumJson(this, context, lang));
    const QString page = folder + GalleryTools::htmlFileName(lang);
    // Any stored mode other than Contain is treated as Cover.
    const QString mode = ComponentBackground::displayModeName(mCoverMode == Contain ? 1 : 0);
    const auto boolText = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };

    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::OpenDiv, this, context, writer, QString());
    // One pass of arg(): an encoded address holding "%" is not read as a placeholder.
    writer->write(QStringLiteral("<a id=\"%1\" href=\"%2\" data-gal=\"%3\" data-gal-display-mode=\"%4\" "
                                 "data-gal-autostart=\"%5\" data-gal-startwithoverlay=\"%6\" data-gal-duration=\"%7\" "
                                 "style=\"display:none;\">Carousel Link</a>\n")
                      .arg(linkId(), attributeUrl(page), attributeUrl(json), mode, boolText(mAutostart),
                           boolText(mStartWithOverlay), QString::number(qint64(mDurationInterslide) * 1000)));
    if (!GalleryTools::shownPhotos(context, album, mGallery->key(), unidComp()).isEmpty()) {
        const QString id = QStringLiteral("#") + HTMLFormatingUtils::cssIdentifier(htmlId());
        // With a bottom banner the title moves to the lower edge and the indicator to the top. The
        // "auto" on the opposite edge releases an offset set by another stylesheet, which would
        // otherwise compete with the new one.
        if (album.graphicProperties().bannerPosition() == GalleryGraphicProperties::BannerBottom) {
            HTMLFormatingUtils::addCSSRule(context, id + QStringLiteral(" .title"), QStringLiteral("top:auto !important;"));
            HTMLFormatingUtils::addCSSRule(context, id + QStringLiteral(" .title"), QStringLiteral("bottom:0px;"));
            HTMLFormatingUtils::addCSSRule(context, id + QStringLiteral(" .indicator"), QStringLiteral("bottom:auto;"));
            HTMLFormatingUtils::addCSSRule(context, id + QStringLiteral(" .indicator"), QStringLiteral("top:15px;"));
        }
        HTMLFormatingUtils::addCSSRule(context, id,
                                       QStringLiteral("background-color:%1;").arg(HTMLUtils::colorToCss(mBackgroundColor)));
        writeRatioCss(context);
        if (mHideThumbs)
            HTMLFormatingUtils::addCSSRule(context, id + QStringLiteral(" ol.indicator"), QStringLiteral("display:none;"));
        // The blueimp Gallery stylesheet hides its container by default; "!important" lets this
        // rule win, so that the carousel shows within the page.
        HTMLFormatingUtils::addCSSRule(context, id, QStringLiteral("display:block !important;"));
        writeCarouselMarkup(writer);
    }
    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::CloseDiv, this, context, writer, QString());
}

// The box gets its height from bottom padding. CSS measures a percentage padding against the width
// of the containing block, so 56.25% keeps 16 by 9 at any width. In fixed mode the height is
// written per screen through media queries.
void DataCompCarousel::writeRatioCss(SynchronizationContext *context)
{
    const QString id = QStringLiteral("#") + HTMLFormatingUtils::cssIdentifier(htmlId());
    if (mRatioMode) {
        HTMLFormatingUtils::addCSSRule(context, id, QStringLiteral("padding-bottom: %1%;").arg(ratioPercent()));
        return;
    }
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, id, mFixedHeight->cssDeclarations(QStringLiteral("padding-bottom")));
}

// Writes only the empty frame, whose class names are the ones the blueimp Gallery script looks for
// when it fills in slides, title and indicator. Its id is the one the CSS rules above select.
void DataCompCarousel::writeCarouselMarkup(IndentedTextWriter *writer) const
{
    // The class attribute is left open, ending in a space, so that the custom classes can follow;
    // the closing quote is written after them.
    writer->write(QStringLiteral("<div id=\"%1\" class=\"blueimp-gallery blueimp-gallery-carousel ").arg(htmlId()));
    const QString classes = customCssClasses();
    if (!classes.isEmpty())
        writer->write(classes);
    writer->write(QStringLiteral("\">\n"));
    writer->indent();
    writer->write(QStringLiteral("<div class=\"slides\"></div>\n"));
    writer->write(QStringLiteral("<div class=\"title\">&nbsp;</div>\n"));
    writer->write(QStringLiteral("<a class=\"prev\">\u2039</a>\n"));
    writer->write(QStringLiteral("<a class=\"next\">\u203A</a>\n"));
    writer->write(QStringLiteral("<a class=\"play-pause\"></a>\n"));
    writer->write(QStringLiteral("<ol class=\"indicator\"></ol>\n"));
    writer->unindent();
    writer->write(QStringLiteral("</div>\n"));
}
