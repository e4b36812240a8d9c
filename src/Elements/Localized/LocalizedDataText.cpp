#include "LocalizedDataText.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Text/HTMLToolBox.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QRegularExpression>

MOBJECT_REGISTER(LocalizedDataText)

namespace {

const QString CAPTURE = QStringLiteral("cap");

const QRegularExpression &linkPlaceholder()
{
    static const QRegularExpression expression(QStringLiteral("<a\\s[^>]*?(?<cap>\\[LINK\\])"));
    return expression;
}

const QRegularExpression &imagePlaceholder()
{
    static const QRegularExpression expression(QStringLiteral("<img\\s[^>]*?(?<cap>\\[IMG\\])"));
    return expression;
}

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

// Removes the first picture of the text still holding its placeholder, its tag whole.
void removeFirstImage(QString &html)
{
    const QRegularExpressionMatch match = imagePlaceholder().match(html);
    if (!match.hasMatch())
        return;
    const int end = html.indexOf(QLatin1Char('>'), match.capturedEnd(CAPTURE));
    html.remove(match.capturedStart(), (end < 0 ? html.size() : end + 1) - match.capturedStart());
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

QString LocalizedDataText::editorHtml() const
{
    QString html = mText;
    const QList<EntityLink *> linkList = links();
    for (const EntityLink *link : linkList) {
        const QString text = QStringLiteral("data-sl-link=\"") + HTMLToolBox::base64Xml(link) + QLatin1Char('"');
        StringUtils::replaceFirstOccurrence(html, linkPlaceholder(), CAPTURE, text);
    }

    const Project *project = Project::instance();
    const QList<EntityRefImageTexted *> imageList = images();
    for (const EntityRefImageTexted *image : imageList) {
        const ImageTransformation &transformation = image->transformation();
        const QString base64 = HTMLToolBox::base64Xml(image);
        const QString source =
            attribute(project ? project->keyPath(Project::ResourcesFolder, image->key()) : image->key());
        const QString tooltip = attribute(image->tooltip());
        QString text;
        if (transformation.percentMode()) {
            text = QStringLiteral("title=\"%4\" src=\"file:///%2\" alt=\"\" width=\"%3\" data-sl-image=\"%1\" "
                                  "data-sl-percent-mode=\"%5\"")
                       .arg(base64, source, percentText(transformation), tooltip, QStringLiteral("true"));
        } else {
            text = QStringLiteral("title=\"%5\" src=\"file:///%2\" alt=\"\" width=\"%3\" height=\"%4\" "
                                  "data-sl-image=\"%1\" data-sl-percent-mode=\"%6\"")
                       .arg(base64, source, QString::number(transformation.fixedSize().width()),
                            QString::number(transformation.fixedSize().height()), tooltip,
                            QStringLiteral("false"));
        }
        StringUtils::replaceFirstOccurrence(html, imagePlaceholder(), CAPTURE, stylePrefix(image) + text);
    }
    return html;
}

QString LocalizedDataText::publishedHtml(CompHtmlWriterContext *context) const
{
    QString html = mText;

    static const QRegularExpression dummyTarget(QStringLiteral("<a\\s[^>]*?(?<cap>href=\"#\"\\s)"));
    // Most texts have no such link: the literal is far cheaper to look for than the pattern.
    if (hasDummyTarget(html)) {
        QList<int> removals;
        QRegularExpressionMatchIterator it = dummyTarget.globalMatch(html);
        while (it.hasNext())
            removals << it.next().capturedStart(CAPTURE);
        for (int i = removals.size() - 1; i >= 0; --i)
            html.remove(removals.at(i), 9);
    }

    const QList<EntityLink *> linkList = links();
    for (const EntityLink *link : linkList) {
        StringUtils::replaceFirstOccurrence(html, linkPlaceholder(), CAPTURE,
                                            link->linkAttributes(context, 2, QStringList()));
    }

    const QList<EntityRefImageTexted *> imageList = images();
    for (const EntityRefImageTexted *image : imageList) {
        const ImageTransformation &transformation = image->transformation();
        const QString url = context ? context->imageUrl(image, true) : QString();
        // A picture whose file is missing and that the output does not keep is left out.
        if (context && url.isEmpty()) {
            removeFirstImage(html);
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
        StringUtils::replaceFirstOccurrence(html, imagePlaceholder(), CAPTURE, stylePrefix(image) + text);
    }
    return html;
}
