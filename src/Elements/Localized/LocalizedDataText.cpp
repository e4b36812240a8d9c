#include "LocalizedDataText.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Text/HTMLToolBox.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Images/ImageUtils.h"

MOBJECT_REGISTER(LocalizedDataText)

namespace {

QString attribute(const QString &text)
{
    return text.toHtmlEscaped();
}

QString percentText(const ImageTransformation &transformation)
{
    return QString::number(transformation.percentage(), 'g', 6) + QLatin1Char('%');
}

QString stylePrefix(const EntityRefImageTexted *image)
{
    if (image->style().isEmpty())
        return QString();
    return QStringLiteral("style=\"") + attribute(image->style()) + QStringLiteral("\" ");
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

// A placeholder is written as an attribute of its own; a text stored with it as the whole value of
// the tag's target attribute (href="[LINK]", src="[IMG]") takes it there too.
bool holdsPlaceholder(const QString &text, const HTMLToolBox::TagAttribute &attribute, bool isLink,
                      QLatin1String placeholder)
{
    const QStringView name = HTMLToolBox::attributeName(text, attribute);
    if (attribute.valueStart < 0)
        return name == placeholder;
    const QLatin1String target = isLink ? QLatin1String("href") : QLatin1String("src");
    return name.compare(target, Qt::CaseInsensitive) == 0 && HTMLToolBox::attributeValue(text, attribute) == placeholder;
}

// The text with its placeholders filled in one pass over its tags. The n-th "[LINK]" written as an
// attribute of an a tag takes links[n], the n-th "[IMG]" of an img tag images[n], and a null
// entry there takes the whole tag out. A placeholder spelt inside a quoted value is the user's
// text, and nothing filled in is read again; placeholders beyond the lists stay. With
// dropDummyTargets, an a tag's href="#" and the blank after it go, its link giving the target.
QString filledText(const QString &text, const QStringList &links, const QStringList &images, bool dropDummyTargets)
{
    const QLatin1String linkPlaceholder("[LINK]");
    const QLatin1String imagePlaceholder("[IMG]");
    const QLatin1String dummyTarget("href=\"#\"");
    QString html;
    html.reserve(text.size());
    int copied = 0;
    int link = 0;
    int image = 0;
    const QVector<HTMLToolBox::StartTag> tags =
        HTMLToolBox::startTags(text, {QLatin1String("a"), QLatin1String("img")});
    for (const HTMLToolBox::StartTag &tag : tags) {
        const bool isLink = text.at(tag.start + 1).toLower() == QLatin1Char('a');
        const QLatin1String placeholder = isLink ? linkPlaceholder : imagePlaceholder;
        bool filled = false;
        for (const HTMLToolBox::TagAttribute &attribute : tag.attributes) {
            if (isLink && dropDummyTargets && attribute.end < text.size() && isBlank(text.at(attribute.end))
                && QStringView(text).mid(attribute.start, attribute.end - attribute.start) == dummyTarget) {
                html += QStringView(text).mid(copied, attribute.start - copied);
                copied = attribute.end + 1;
                continue;
            }
            if (filled || !holdsPlaceholder(text, attribute, isLink, placeholder))
                continue;
            filled = true;
            const QStringList &values = isLink ? links : images;
            int &index = isLink ? link : image;
            if (index >= values.size())
                continue;
            const QString &value = values.at(index++);
            if (value.isNull()) {
                html += QStringView(text).mid(copied, tag.start - copied);
                copied = tag.end;
                break;
            }
            html += QStringView(text).mid(copied, attribute.start - copied);
            html += value;
            copied = attribute.end;
        }
    }
    html += QStringView(text).mid(copied);
    return html;
}

// Whether the text holds href="#": looked for from its rare "#", a text often having none.
bool hasDummyTarget(const QString &html)
{
    const QLatin1String target("href=\"#\"");
    for (int hash = html.indexOf(QLatin1Char('#')); hash >= 0; hash = html.indexOf(QLatin1Char('#'), hash + 1)) {
        if (hash >= 6 && QStringView(html).mid(hash - 6, 8) == target)
            return true;
    }
    return false;
}

} // namespace

LocalizedDataText::LocalizedDataText(QObject *parent)
    : LocalizedData(parent)
{
}

LocalizedDataText::~LocalizedDataText() = default;

void LocalizedDataText::sync(MObjectContext *context)
{
    LocalizedData::sync(context);
    if (context->isWritingMode())
        keepPicturesInShape();
    context->sync(QStringLiteral("txt"), mText);
    context->sync(QStringLiteral("entity_link_list"), mLinks);
    context->sync(QStringLiteral("entity_image_list"), mImages);
    context->sync(QStringLiteral("entity_style_list"), mStyles);
}

// A picture whose content was replaced by one of another shape is written at that shape: the
// content read is the one being put in place while its pages are saved for it.
void LocalizedDataText::keepPicturesInShape()
{
    const auto *project = qobject_cast<Project *>(globalContext(true));
    if (!project)
        return;
    const QList<EntityRefImageTexted *> imageList = images();
    for (EntityRefImageTexted *image : imageList) {
        if (!image->key().isEmpty())
            image->followContentShape(ImageUtils::imageSize(project->resourceContentPath(image->key())));
    }
}

QList<EntityLink *> LocalizedDataText::links() const
{
    return mLinks.list();
}

QList<EntityRefImageTexted *> LocalizedDataText::images() const
{
    return mImages.list();
}

QList<EntityTextStyle *> LocalizedDataText::styles() const
{
    return mStyles.list();
}

bool LocalizedDataText::isEmpty() const
{
    return mText.isEmpty();
}

QString LocalizedDataText::fullTextContent() const
{
    QString content;
    const QList<EntityRefImageTexted *> imageList = images();
    for (const EntityRefImageTexted *image : imageList)
        content += image->tooltip() + QLatin1Char(' ');
    const QList<EntityLink *> linkList = links();
    for (const EntityLink *link : linkList)
        content += link->tooltip() + QLatin1Char(' ');
    return content + HTMLToolBox::removeTags(mText);
}

void LocalizedDataText::setHtml(const QString &html)
{
    mText = html;
    HTMLToolBox::removeUnknownFontFamilies(mText);

    mStyles.clear();
    const QList<EntityTextStyle *> newStyles = HTMLToolBox::styleExtractorAndCleaner(mText);
    for (EntityTextStyle *style : newStyles)
        mStyles.append(style);

    mLinks.clear();
    const QList<EntityLink *> newLinks = HTMLToolBox::linksToPlaceholders(mText);
    for (EntityLink *link : newLinks)
        mLinks.append(link);

    mImages.clear();
    const QList<EntityRefImageTexted *> newImages = HTMLToolBox::imagesToPlaceholders(mText);
    for (EntityRefImageTexted *image : newImages)
        mImages.append(image);
}

QString LocalizedDataText::editorHtml(bool *ok) const
{
    bool whole = true;
    const auto base64 = [&whole](const MObject *object) {
        bool written = false;
        const QString text = HTMLToolBox::base64Xml(object, &written);
        whole = whole && written;
        return text;
    };
    QStringList linkTexts;
    const QList<EntityLink *> linkList = links();
    for (const EntityLink *link : linkList)
        linkTexts << QStringLiteral("data-sl-link=\"") + base64(link) + QLatin1Char('"');

    const Project *project = Project::instance();
    QStringList imageTexts;
    const QList<EntityRefImageTexted *> imageList = images();
    for (const EntityRefImageTexted *image : imageList) {
        const ImageTransformation &transformation = image->transformation();
        const QString data = base64(image);
        const QString source =
            attribute(project ? project->keyPath(Project::ResourcesFolder, image->key()) : image->key());
        const QString tooltip = attribute(image->tooltip());
        QString text;
        if (transformation.percentMode()) {
            text = QStringLiteral("title=\"%4\" src=\"file:///%2\" alt=\"\" width=\"%3\" data-sl-image=\"%1\" "
                                  "data-sl-percent-mode=\"%5\"")
                       .arg(data, source, percentText(transformation), tooltip, QStringLiteral("true"));
        } else {
            text = QStringLiteral("title=\"%5\" src=\"file:///%2\" alt=\"\" width=\"%3\" height=\"%4\" "
                                  "data-sl-image=\"%1\" data-sl-percent-mode=\"%6\"")
                       .arg(data, source, QString::number(transformation.fixedSize().width()),
                            QString::number(transformation.fixedSize().height()), tooltip,
                            QStringLiteral("false"));
        }
        imageTexts << stylePrefix(image) + text;
    }
    if (ok)
        *ok = whole;
    return whole ? filledText(mText, linkTexts, imageTexts, false) : QString();
}

QString LocalizedDataText::publishedHtml(CompHtmlWriterContext *context) const
{
    const QList<EntityLink *> linkList = links();
    const QList<EntityRefImageTexted *> imageList = images();
    // Most texts have no link, picture nor dummy target: they are published as stored.
    if (linkList.isEmpty() && imageList.isEmpty() && !hasDummyTarget(mText))
        return mText;

    QStringList linkTexts;
    for (const EntityLink *link : linkList)
        linkTexts << link->linkAttributes(context, 2, QStringList());

    QStringList imageTexts;
    for (const EntityRefImageTexted *image : imageList) {
        const ImageTransformation &transformation = image->transformation();
        const QString url = context ? context->imageUrl(image, true) : QString();
        // A picture whose file is missing and that the output does not keep is left out.
        if (context && url.isEmpty()) {
            imageTexts << QString();
            continue;
        }
        const QString tooltip = attribute(image->tooltip());
        QString text;
        if (transformation.percentMode()) {
            text = QStringLiteral("src=\"%1\" width=\"%2\" alt=\"%4\" title=\"%4\"")
                       .arg(url, percentText(transformation), tooltip);
        } else {
            text = QStringLiteral("src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\" title=\"%4\"")
                       .arg(url, QString::number(transformation.fixedSize().width()),
                            QString::number(transformation.fixedSize().height()), tooltip);
        }
        imageTexts << stylePrefix(image) + text;
    }
    return filledText(mText, linkTexts, imageTexts, true);
}
