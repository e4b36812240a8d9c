/*
 * Shows an SVG whose fill colour is set by text replacement. The constructor reads the source once
 * into mSvgData; updateDatas() then recolours a copy and loads it, at construction and after each
 * setColor().
 */
#include "LoaderWidget.h"

#include "platform/log/Log.h"
#include "zarncommon/Drawing/ColorUtils.h"
#include "zarncommon/Files/FileUtils.h"

namespace {

// Must match the SVG source character for character, as the search is on raw bytes.
const char kPlaceholder[] = "fill=\"#000000\"";

QString svgPath(LoaderWidget::Type type)
{
    if (type == LoaderWidget::TypeSpinningLine)
        return QStringLiteral(":/widgetry/loader/spinning_line.svg");
    return QStringLiteral(":/widgetry/loader/chasing_arrows.svg");
}

QString fillAttributes(const QColor &color)
{
    // Opacity goes into an attribute of its own: alpha 128 gives fill-opacity 0.501961 beside the
    // opaque colour.
    if (color.alpha() == 255)
        return QStringLiteral("fill=\"%1\"").arg(ColorUtils::colorToCss(color));
    QColor opaque = color;
    opaque.setAlpha(255);
    return QStringLiteral("fill=\"%1\" fill-opacity=\"%2\"")
            .arg(ColorUtils::colorToCss(opaque), QString::number(color.alphaF(), 'g', 6));
}

} // namespace

LoaderWidget::LoaderWidget(QWidget *parent, Type type, int size)
    : QSvgWidget(parent)
    , mColor(Qt::black)
    , mSvgData(FileUtils::readFileContent(svgPath(type), true))
{
    updateDatas();
    if (size > 0)
        setFixedSize(size, size);
}

void LoaderWidget::setColor(const QColor &color)
{
    mColor = color;
    updateDatas();
}

void LoaderWidget::updateDatas()
{
    const QByteArray placeholder(kPlaceholder);
    if (!mSvgData.contains(placeholder))
        SLLOG(LogProgrammingError) << "LoaderWidget svg does not contain"
                                   << QString::fromLatin1(placeholder);

    // Replacing in a copy keeps the placeholder in mSvgData for the next colour.
    QByteArray svg = mSvgData;
    svg.replace(placeholder, fillAttributes(mColor).toLatin1());
    load(svg);
}
