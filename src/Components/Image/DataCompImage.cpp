/*
 * Stores an image component and turns it into page markup. When the record is written, the largest
 * published size is first worked out from the column's width and the picture's file, so that it is
 * saved with the references. generateHtml() writes the border style, then an optional link around
 * a div, and leaves each img element to writeImg(). The item and the inspector work on the
 * record's own objects through its accessors.
 */
#include "DataCompImage.h"

#include "BootstrapImageRef.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Languages/LocalizedDataImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>
#include <QImageReader>

MOBJECT_REGISTER(DataCompImage)

DataCompImage::DataCompImage(QObject *parent)
    : DataComponent(parent)
    , mImages(new BootstrapImageRef(this))
    , mLink(new EntityLink(this))
    , mExternalMargin(new ComponentMargin(this))
    , mBorder(new ComponentBorder(this))
{
}

void DataCompImage::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    // This has to come before "img" is written below, or the size saved would be the one of the
    // previous write.
    if (context->isWritingMode())
        keepMaxSizeInStep(context);
    if (context->isReadingMode()) {
        // Older pages kept one picture reference under "img" itself.
        EntityRefImage older;
        context->sync(QStringLiteral("img"), &older);
        // A key found in the older form fills the normal picture and leaves the over picture
        // alone. With no key, the same "img" entry is read a second time, now as the pair.
        if (!older.key().isEmpty())
            mImages->normal()->copyDirect(&older);
        else
            context->sync(QStringLiteral("img"), mImages);
    } else {
        context->sync(QStringLiteral("img"), mImages);
    }
    context->sync(QStringLiteral("link"), mLink);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
    context->sync(QStringLiteral("border"), mBorder);
    context->sync(QStringLiteral("lazy_load"), mLazyLoad);
}

// The published size follows the widest column the picture can take.
void DataCompImage::keepMaxSizeInStep(MObjectContext *context)
{
    // Cleared first, so that every early return below leaves the flag off; it goes up only at the
    // very end.
    mSizeAwaitsFile = false;
    auto *project = qobject_cast<Project *>(globalContext(true));
    // Without a project there is no folder to find the file in, and without a normal picture
    // nothing to measure. The size held is then left as it is.
    if (!project || mImages->normal()->key().isEmpty())
        return;
    const int widest = DataBloc::widthMaxBootstrapPublication(this, project);
    if (widest <= 0)
        return;
    const QSize size = QImageReader(project->resourceContentPath(mImages->normal()->key())).size();
    if (size.isValid()) {
        // The height bound is out of reach, so the width alone decides: a 2000 x 1000 picture with
        // a widest column of 1000 comes to 1000 x 500.
        mImages->setMaxSize(ImageUtils::scaledKeepingRatio(size, QSize(widest, 99999999)));
        return;
    }
    // Without the file, the size held stands while the column asks the same width: its published
    // copy stays. At another width the size is unknown until the file reads, and no copy shows.
    if (mImages->normal()->transformation().maxSize().width() == widest)
        return;
    // A default QSize has a width of -1, which can't equal a positive column width. While the file
    // stays unreadable, later writes therefore end here again and keep the flag up.
    mImages->setMaxSize(QSize());
    mSizeAwaitsFile = true;
}

QString DataCompImage::displayName(int) const
{
    return QCoreApplication::translate("ComponentPanelWidget", "Image");
}

QSize DataCompImage::contentSize(SynchronizationContext *context) const
{
    if (mImages->isEmpty() || !context || !context->project())
        return QSize();
    // The size of the picture itself: its published name may be shortened or versioned.
    return mImages->normal()->imageSize(context->project());
}

bool DataCompImage::needsPlaceholderHeight() const
{
    return mImages->isEmpty();
}

LocalizedData *DataCompImage::newLangData() const
{
    return new LocalizedDataImage;
}

// The nesting is link, div, picture; with an over picture a roll-over div holding both pictures
// takes the place of the single one. Nothing is written when both keys are empty or there is no
// writer.
void DataCompImage::generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer)
{
    if (mImages->isEmpty() || !writer)
        return;
    const bool rollOver = mImages->hasOverImage();
    const QString id = htmlId();
    // The border must reach the pictures themselves. A single picture carries the id, so "#id" is
    // enough; in a roll-over the id sits on the surrounding div and the selector becomes "#id
    // img".
    HTMLFormatingUtils::writeBorderCSS(context, QLatin1Char('#') + id + (rollOver ? QStringLiteral(" img") : QString()),
                                       mBorder);
    // Without a context there are no published paths, and the resource keys are written in their
    // place.
    const QString normalUrl = context ? context->publishedImagePath(mImages->normal(), true) : mImages->normal()->key();
    const QString overUrl = rollOver ? (context ? context->publishedImagePath(mImages->over(), false)
                                                : mImages->over()->key())
                                     : QString();
    const auto *imageData = qobject_cast<const LocalizedDataImage *>(langData);
    // The title ends up inside attributes, where tags have no meaning, so they are taken out.
    // Missing language data gives an empty title.
    const QString title = imageData ? HTMLUtils::textWithoutHtmlTags(imageData->title()) : QString();

    const bool linked = !mLink->isEmpty();
    if (linked) {
        writer->write(QStringLiteral("<a ") + mLink->pageLinkAttributes(context, 2) + QLatin1Char('>'));
        writer->indent();
    }
    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::OpenDiv, this, context, writer, QString());
    if (rollOver) {
        // The div takes the id here, and both writeImg() calls pass false so that the id appears
        // once in the page.
        writer->write(QStringLiteral("<div id=\"%1\" class=\"%2\">").arg(id, QStringLiteral("sl-img-rollover")));
        // The animation runs on the picture shown first only.
        writeImg(writer, title, QStringLiteral("sl-over1") + customCssClasses(), normalUrl, false);
        // The classes are joined to "sl-over2" with no separator, as with "sl-over1" above, so a
        // non-empty class string has to bring its own leading space.
        writeImg(writer, title, QStringLiteral("sl-over2") + framedClasses(cssCustom()->classes()), overUrl, false);
        writer->write(QStringLiteral("</div>"));
    } else {
        writeImg(writer, title, customCssClasses(), normalUrl, true);
    }
    writer->newLine();
    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::CloseDiv, this, context, writer, QString());
    // This mirrors the opening test through the same flag, which keeps the tag and the indentation
    // balanced.
    if (linked) {
        writer->unindent();
        writer->write(QStringLiteral("</a>"));
    }
}

void DataCompImage::writeImg(IndentedTextWriter *writer, const QString &title, const QString &classes,
                             const QString &url, bool withId) const
{
    // A picture whose file is missing and that the output does not keep is left out.
    if (url.isEmpty())
        return;
    writer->newLine();
    QString line = QStringLiteral("<img ");
    if (withId)
        line += QStringLiteral("id=\"%1\" ").arg(htmlId());
    if (!title.isEmpty())
        line += QStringLiteral("title=\"%1\" ").arg(title);
    // Unlike title, alt is written even when empty: alt="" tells browsers and screen readers that
    // the picture has no text.
    line += QStringLiteral("alt=\"%1\" ").arg(title);
    QString classList = QStringLiteral("sl-image-component ") + classes;
    const QString encoded = HTMLUtils::encodeSrcUrl(url);
    // A lazy picture holds "#" in src and its real address in data-src, so it shows once a script
    // on the page moves the address over. The "lazy" class marks such pictures.
    if (mLazyLoad) {
        classList += QStringLiteral(" lazy");
        line += QStringLiteral("class=\"%1\" src=\"%2\" data-src=\"%3\"").arg(classList, QStringLiteral("#"), encoded);
    } else {
        line += QStringLiteral("class=\"%1\" src=\"%2\"").arg(classList, encoded);
    }
    writer->write(line + QLatin1Char('>'));
    writer->newLine();
}
