/*
 * Turns the code a user pastes into the page HTML of a video. recogniseVideo() finds the address
 * and size in the code and rebuilds the address for one of three services; generateHtml() calls it
 * and writes either a responsive iframe or the code itself. The size only steers the proportions
 * of the frame, through VideoInfo::ratio(). No result of the recognition is stored: each call
 * parses the code again, so it follows the current code and host settings.
 */
#include "DataCompVideo.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

MOBJECT_REGISTER(DataCompVideo)

namespace {

QString hostSetting(const char *key, const char *fallback)
{
    // The setting is read at each call, so a changed host counts from the next recognition. The
    // fallback serves when the key is absent, not when it holds an empty text.
    return QSettings().value(QStringLiteral("VideoHosts/") + QLatin1String(key), QLatin1String(fallback)).toString();
}

bool isWebUrl(const QString &url)
{
    return url.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
           || url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

QString afterLastSlash(const QString &url)
{
    const int slash = url.lastIndexOf(QLatin1Char('/'));
    // A text without a slash and one that ends with a slash both give an empty string, which
    // recogniseVideo() takes as no id.
    return slash < 0 ? QString() : url.mid(slash + 1);
}

// The last number of every match wins.
int lastNumber(const QString &code, const QRegularExpression &expression, int fallback)
{
    // A number too large for an int reads as 0, which VideoInfo::hasSize() then rejects.
    int value = fallback;
    QRegularExpressionMatchIterator it = expression.globalMatch(code);
    while (it.hasNext())
        value = it.next().captured(1).toInt();
    return value;
}

} // namespace

DataCompVideo::DataCompVideo(QObject *parent)
    : DataComponent(parent)
    , mHtml(new HtmlCode(this))
    , mExternalMargin(new ComponentMargin(this))
{
}

void DataCompVideo::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("zone_name"), mZoneName);
    context->sync(QStringLiteral("html"), mHtml);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
}

QString DataCompVideo::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Video");
}

bool DataCompVideo::needsPlaceholderHeight() const
{
    return mHtml->isCodeEmpty();
}

QString DataCompVideo::youTubeHost()
{
    return hostSetting("youtube", "www.youtube.com");
}

QString DataCompVideo::vimeoHost()
{
    return hostSetting("vimeo", "player.vimeo.com");
}

QString DataCompVideo::dailymotionHost()
{
    return hostSetting("dailymotion", "www.dailymotion.com");
}

int DataCompVideo::recogniseVideo(const QString &code, VideoInfo &info)
{
    const QString trimmed = code.trimmed();
    // Up to the closing quote: the attributes that follow the source are not part of it.
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    // The quotes are optional, so width="640" and width=640 both give 640.
    static const QRegularExpression width(QStringLiteral("width=\"*(\\d+)\"*"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression height(QStringLiteral("height=\"*(\\d+)\"*"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString url = trimmed;
    QRegularExpressionMatchIterator it = source.globalMatch(trimmed);
    // With several src attributes the last one wins; with none, the whole trimmed text stays as
    // the address.
    while (it.hasNext())
        url = it.next().captured(1);
    // The current size is the fallback: a new VideoInfo holds -1 by -1, so a missing attribute
    // leaves the size invalid and ratio() answers 16 / 9.
    info.size.setWidth(lastNumber(trimmed, width, info.size.width()));
    info.size.setHeight(lastNumber(trimmed, height, info.size.height()));

    // A bare address passes, while markup without a quoted src stops here. The size is already in
    // info by then, even for code that is not recognised.
    if (!isWebUrl(url))
        return NotRecognised;
    if (url.contains(QLatin1String("youtu.be"), Qt::CaseInsensitive)
        || url.contains(QLatin1String("youtube"), Qt::CaseInsensitive)) {
        QString id = QUrlQuery(QUrl(url).query()).queryItemValue(QStringLiteral("v"));
        if (id.isEmpty())
            id = afterLastSlash(url);
        if (!id.isEmpty()) {
            info.url = QStringLiteral("//") + youTubeHost() + QStringLiteral("/embed/") + id;
            return YouTube;
        }
    }
    if (url.contains(QLatin1String("vimeo"), Qt::CaseInsensitive)) {
        const QString id = afterLastSlash(url);
        if (!id.isEmpty()) {
            info.url = QStringLiteral("//") + vimeoHost() + QStringLiteral("/video/") + id;
            return Vimeo;
        }
    }
    if (url.contains(QLatin1String("dailymotion"), Qt::CaseInsensitive)) {
        QString id = afterLastSlash(url);
        // The id ends at the first underscore: /video/x12_my-title gives x12.
        const int underscore = id.indexOf(QLatin1Char('_'));
        if (underscore >= 0)
            id.truncate(underscore);
        if (!id.isEmpty()) {
            info.url = QStringLiteral("//") + dailymotionHost() + QStringLiteral("/embed/video/") + id;
            return Dailymotion;
        }
    }
    return NotRecognised;
}

void DataCompVideo::generateHtml(SynchronizationContext *context, LocalizedData *, IndentedTextWriter *writer)
{
    if (!writer)
        return;
    writer->write(QStringLiteral("<div id=\"%1\">").arg(htmlId()));
    writer->newLine();
    writer->indent();
    // With empty code the outer div is still written, so the component's id stays in the page.
    if (!mHtml->isCodeEmpty()) {
        VideoInfo info;
        QString body;
        if (recogniseVideo(mHtml->codeForSite(nullptr), info) != NotRecognised) {
            // A bottom padding in percent is measured against the width, so it reserves the height
            // before the iframe loads: 640 by 360 gives 56.25, 640 by 480 gives 75.
            const QString padding = QString::number(1 / info.ratio() * 100, 'g', 4);
            body = QStringLiteral("<div class=\"embed-responsive ") + customCssClasses()
                   + QStringLiteral("\" style='padding-bottom:") + padding + QStringLiteral("%;'>\n")
                   + QStringLiteral("<iframe class=\"embed-responsive-item\"  src=\"")
                   + HTMLUtils::encodeSrcUrl(info.url) + QStringLiteral("\"  allowfullscreen></iframe>\n")
                   + QStringLiteral("</div>\n");
        } else {
            body = mHtml->codeForSite(context ? context->project() : nullptr);
        }
        HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::OpenDiv, this, context, writer, QString());
        // An empty write would still indent the line that follows.
        if (!body.isEmpty())
            writer->write(body);
        HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::CloseDiv, this, context, writer, QString());
    }
    writer->unindent();
    writer->write(QStringLiteral("</div>"));
}
