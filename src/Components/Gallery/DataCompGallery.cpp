/*
 * Stores which album a page component shows, with spacing and column count per screen, and turns
 * them into a grid of thumbnails that link to the photos. When writing, sync() first works out the
 * thumbnail size from the column counts and passes it to the album reference. For a generation,
 * synchronizableEntities() supplies the file units, and generateHtml() writes the spacing rules
 * and then the markup. Rules and markup meet through colContainerId() and rowId(), so both have to
 * take their ids from there.
 */
#include "DataCompGallery.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/GenerationHooks.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameGalleryManager/LocalizedGalleryImageData.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>

#include <algorithm>

MOBJECT_REGISTER(DataCompGallery)

namespace {

// Bootstrap's names of the screen sizes, indexed by the BScreenDefinition value, so their order
// has to match it from Xs to Lg.
const QStringList ScreenNames = {QStringLiteral("xs"), QStringLiteral("sm"), QStringLiteral("md"), QStringLiteral("lg")};

// The language of the page being generated wins, then the project's first language, then "en";
// either argument may be null.
QString pageLang(SynchronizationContext *context, Project *project)
{
    if (context && context->pageSynchroContext() && !context->pageSynchroContext()->lang.isEmpty())
        return context->pageSynchroContext()->lang;
    const QStringList langs = project ? project->langs() : QStringList();
    return langs.isEmpty() ? QStringLiteral("en") : langs.first();
}

} // namespace

DataCompGallery::DataCompGallery(QObject *parent)
    : DataComponentSynchronizable(parent)
    , mGallery(new EntityRefGallery(this))
    , mSpacing(new IntPropertyAccordingScreen(this))
    , mColumnCount(new IntPropertyAccordingScreen(this))
    , mExternalMargin(new ComponentMargin(this))
{
    mSpacing->reset(5, true);
    // The initial 3 matches the count that roundedColumnCount() falls back to for zero or less.
    mColumnCount->reset(3, true);
}

void DataCompGallery::sync(MObjectContext *context)
{
    if (context->isWritingMode()) {
        // The size has to be set before the reference is synced below, or the reference would be
        // written with its previous size. Without a project the size stays as it was.
        if (auto *project = qobject_cast<Project *>(globalContext(true)))
            prepareGalleryReference(project);
    }
    DataComponentSynchronizable::sync(context);
    context->sync(QStringLiteral("gallery"), mGallery);
    context->sync(QStringLiteral("spacing"), mSpacing);
    context->sync(QStringLiteral("column_count"), mColumnCount);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
    context->sync(QStringLiteral("no_indicator"), mNoIndicator);
}

int DataCompGallery::heightCalculationMode() const
{
    return 1;
}

QString DataCompGallery::displayName(int screen) const
{
    // Values outside the four screens, 0 to 3, get the name of the base class.
    if (screen < 0 || screen > 3)
        return DataComponentSynchronizable::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Gallery");
}

QString DataCompGallery::bindClass()
{
    return QStringLiteral("sl-image-gallery-tobind");
}

QString DataCompGallery::noThumbsClass()
{
    return QStringLiteral("sl-image-gallery-no-thumbs");
}

QString DataCompGallery::colContainerId() const
{
    return QStringLiteral("sl-image-gallery-col-container-") + elementId();
}

QString DataCompGallery::rowId() const
{
    return QStringLiteral("sl-image-gallery-row-") + elementId();
}

int DataCompGallery::spacing(int screen) const
{
    return mSpacing->value(screen, 0);
}

int DataCompGallery::roundedColumnCount(int count)
{
    // Both guards keep the divisions below from dividing by zero: a count of 0 would do so at
    // once, and 13 would through 12 / 13, which is 0.
    if (count <= 0)
        return 3;
    if (count > 12)
        return 12;
    // A Bootstrap row has 12 grid columns, so the count is raised to one that divides 12. For 5,
    // 12 / 5 is 2 and 12 / 2 gives 6; for 7, 12 / 7 is 1 and the result is 12. Counts of 1, 2, 3,
    // 4, 6 and 12 stay as they are.
    return 12 / (12 / count);
}

int DataCompGallery::columnCount(int screen) const
{
    return roundedColumnCount(mColumnCount->value(screen, 0));
}

// One thumbnail size has to serve all published screens, so the widest cell wins: a width of 720
// with 3 columns needs 240, a width of 900 with 6 needs 150, and the size becomes 240. It never
// falls below 10. columnCount() is at least 1, so the division holds.
void DataCompGallery::prepareGalleryReference(Project *project)
{
    const ScreenProperties *screens = ScreenProperties::ofProject(project);
    // Without screen properties all four screens count as published.
    const QList<int> published = screens ? screens->publishedScreens() : QList<int>{0, 1, 2, 3};
    int size = 10;
    for (int screen : published)
        size = std::max(size, DataBloc::widthBootstrapPublication_generic(this, project, screen) / columnCount(screen));
    mGallery->setSizeThumbs(size);
}

// A component whose album key is empty makes no files.
QList<EntitySynchronisable *> DataCompGallery::synchronizableEntities(SynchronizationContext *context)
{
    // Without a run (a page summary asking whether the component makes files) the album's
    // own unit answers: every component showing an album makes that album's files.
    if (mGallery->key().isEmpty())
        return {};
    return GenerationHooks::makeUnits(this, context);
}

// Half of the spacing surrounds each cell as padding, and negative margins take the outer half
// back: sideways on the row, above and below on the container. With 10, cells get 5 px on each
// side, so neighbouring photos lie 10 px apart while the outer ones gain no extra gap.
void DataCompGallery::writeSpacingCss(SynchronizationContext *context)
{
    const QString container = QStringLiteral("#") + HTMLFormatingUtils::cssIdentifier(colContainerId());
    const QString row = QStringLiteral("#") + HTMLFormatingUtils::cssIdentifier(rowId());
    const QString cells = row + QStringLiteral(">div");
    // The external margin is written as padding, which leaves the container's margin property to
    // the negative offset below.
    HTMLFormatingUtils::writePaddingCSS(context, container, mExternalMargin);
    // QString::arg() fills the lowest-numbered marker it finds, so the lone %2 works as %1 would.
    const auto containerMargin = [](int s) { return QStringLiteral("margin: -%2px 0px;").arg(s); };
    const auto rowMargin = [](int s) { return QStringLiteral("margin:0px -%1px;").arg(s); };
    const auto cellPadding = [](int s) { return QStringLiteral("padding: %1px;").arg(s); };
    if (mSpacing->isGlobal()) {
        // One value holds for all screens, so rules without media queries are enough. Halving is
        // an integer division: a spacing of 5 gives 2 px a side, hence 4 px between photos.
        const int s = spacing(BScreenDefinition::Xs) / 2;
        HTMLFormatingUtils::addCSSRule(context, container, containerMargin(s));
        HTMLFormatingUtils::addCSSRule(context, row, rowMargin(s));
        HTMLFormatingUtils::addCSSRule(context, cells, cellPadding(s));
        return;
    }
    // The lists carry no screen number: a line's position, from Xs to Lg, is all that ties it to
    // its screen.
    QStringList containerLines, rowLines, cellLines;
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen) {
        const int s = spacing(screen) / 2;
        containerLines << containerMargin(s);
        rowLines << rowMargin(s);
        cellLines << cellPadding(s);
    }
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, container, containerLines);
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, row, rowLines);
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, cells, cellLines);
}

void DataCompGallery::generateHtml(SynchronizationContext *context, LocalizedData *, IndentedTextWriter *writer)
{
    // A null writer ends the call before any CSS is added. A null context is allowed here and
    // means no project and no preview.
    if (!writer)
        return;
    writeSpacingCss(context);
    Project *project = context ? context->project() : nullptr;
    const QString lang = pageLang(context, project);
    const bool preview = context && context->isPreview();
    GalleryObject album;
    album.load(mGallery->key(), project);
    const QString folder = GalleryTools::galleryPublishedFolder(project, mGallery->key(), unidComp());
    // Folder and file names are joined without a separator, so the published folder has to end
    // with a slash.
    const QString thumbs = folder + QStringLiteral("thumb/");

    const QString classes = customCssClasses();
    // arg() acts on the literal alone and the custom classes are appended afterwards, so a percent
    // sign in them is not taken for a marker.
    writer->write(QStringLiteral("<div id=\"%1\" class=\"row sl-image-gallery-row-container").arg(htmlId())
                  + (classes.isEmpty() ? QString() : QLatin1Char(' ') + classes) + QStringLiteral("\" >\n"));
    writer->indent();
    writer->write(QStringLiteral("<div id=\"%1\" class=\"col-xl-12\">\n").arg(colContainerId()));
    writer->indent();
    writer->write(QStringLiteral("<div id=\"%1\" class=\"row %2 %3\">\n")
                      .arg(rowId(), bindClass(), mNoIndicator ? noThumbsClass() : QString()));

    QStringList columnClasses;
    // Rounded counts divide 12 exactly: 3 columns on the md screen give col-md-4. The trailing
    // space keeps the classes apart when they are joined.
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen)
        columnClasses << QStringLiteral("col-") + ScreenNames.at(screen) + QStringLiteral("-%1 ").arg(12 / columnCount(screen));
    const QString cellClasses = ScreenProperties::publishedScreenClasses(columnClasses, context);

    for (const ImageGallery *image : GalleryTools::shownPhotos(context, album, mGallery->key(), unidComp())) {
        // With false, no record is made for a missing language; the photo then appears with empty
        // title and alt texts.
        const auto *entry = qobject_cast<const LocalizedGalleryImageData *>(
            const_cast<ImageGallery *>(image)->getLangData(lang, false));
        // Captions are the user's text: they land in attributes escaped.
        const QString title = entry ? entry->title().toHtmlEscaped() : QString();
        // Photo and thumbnail share one file name and differ only in their folder.
        const QString name = image->publishedFileName(preview);
        writer->indent();
        writer->write(QStringLiteral("<div class=\"%1\">\n").arg(cellClasses));
        writer->indent();
        // Both values go into a single arg() call: chained calls would take percent escapes in the
        // encoded address, such as %20, for markers.
        writer->write(QStringLiteral("<a href=\"%1\" title=\"%2\">\n")
                          .arg(HTMLUtils::encodeSrcUrl(folder + name).toHtmlEscaped(), title));
        writer->indent();
        // The thumbnail's address sits in data-src, which browsers do not load by themselves, so a
        // script in the page has to move it to src.
        writer->write(QStringLiteral("<img class=\"sl-image-thumb lazy\" src=\"#\" data-src=\"%1\" alt=\"%2\">\n")
                          .arg(HTMLUtils::encodeSrcUrl(thumbs + name).toHtmlEscaped(), title));
        writer->unindent();
        writer->write(QStringLiteral("</a>\n"));
        writer->unindent();
        writer->write(QStringLiteral("</div>\n"));
        writer->unindent();
    }
    writer->write(QStringLiteral("</div>\n"));
    writer->unindent();
    writer->write(QStringLiteral("</div>\n"));
    writer->unindent();
    writer->write(QStringLiteral("</div>\n"));
}

// Writes an empty viewer shell under an id different from the one in writeAlbumViewerContainer(),
// so the two do not clash in a page. Arrows and cross are written as characters, not entities, so
// the page's encoding has to be able to hold them.
void DataCompGallery::writeLightboxMarkup(IndentedTextWriter *writer)
{
    if (!writer)
        return;
    writer->write(QStringLiteral("<div id=\"sl-gallery\" class=\"blueimp-gallery blueimp-gallery-controls\">\n"));
    writer->indent();
    writer->write(QStringLiteral("<div class=\"slides\"></div>\n"));
    writer->write(QStringLiteral("<p class=\"title\">&nbsp;</p>\n"));
    writer->write(QStringLiteral("<a class=\"prev\">\u2039</a>\n"));
    writer->write(QStringLiteral("<a class=\"next\">\u203A</a>\n"));
    writer->write(QStringLiteral("<a class=\"close\">\u00D7</a>\n"));
    writer->write(QStringLiteral("<a class=\"play-pause\"></a>\n"));
    writer->write(QStringLiteral("<ol class=\"indicator\"></ol>\n"));
    writer->unindent();
    writer->write(QStringLiteral("</div>"));
}
