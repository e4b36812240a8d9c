/*
 * Keeps corner radii, side widths and a colour for a border, and writes them as CSS. Radii and
 * widths are two properties of the same type, so the helpers fourValues, setFourValues and
 * setGlobalValues serve both, and the properties themselves build their CSS text. The colour is
 * one for all screens and is written by styleCss.
 */
#include "ComponentBorder.h"

#include "MObject/MObjectContext.h"
#include "zarncommon/Drawing/ColorUtils.h"

namespace {

QVector<int> fourValues(const IntPropertyAccordingScreen &property, int screen)
{
    QVector<int> values;
    for (int index = 0; index < 4; ++index)
        values << property.value(screen, index);
    return values;
}

void setFourValues(IntPropertyAccordingScreen &property, int screen, const QVector<int> &values)
{
    // The write goes through the reference that value returns. A vector shorter than four fills
    // the rest with 0, as QVector::value gives 0 past the end: 4, 4 is stored as 4, 4, 0, 0.
    for (int index = 0; index < 4; ++index)
        property.value(screen, index) = values.value(index);
}

// The global entries whatever the flag says.
void setGlobalValues(IntPropertyAccordingScreen &property, const QVector<int> &values)
{
    // The flag is turned on for the write, with -1 for no screen, and then put back, so the choice
    // between global and per-screen values survives.
    const bool global = property.isGlobal();
    property.setGlobal(true);
    setFourValues(property, -1, values);
    property.setGlobal(global);
}

} // namespace

ComponentBorder::ComponentBorder(QObject *parent)
    : MObject(parent)
{
}

void ComponentBorder::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("radius"), &mRadius);
    context->sync(QStringLiteral("width"), &mWidth);
    context->sync(QStringLiteral("color"), mColor);
}

bool ComponentBorder::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const ComponentBorder *>(other);
    if (!source)
        return false;
    mRadius.copyDirect(&source->mRadius);
    mWidth.copyDirect(&source->mWidth);
    mColor = source->mColor;
    return true;
}

QVector<int> ComponentBorder::radiusValues(int screen) const
{
    return fourValues(mRadius, screen);
}

QVector<int> ComponentBorder::widthValues(int screen) const
{
    return fourValues(mWidth, screen);
}

void ComponentBorder::setRadiusValues(int screen, const QVector<int> &values)
{
    setFourValues(mRadius, screen, values);
}

void ComponentBorder::setWidthValues(int screen, const QVector<int> &values)
{
    setFourValues(mWidth, screen, values);
}

void ComponentBorder::setGlobalRadiusValues(const QVector<int> &values)
{
    setGlobalValues(mRadius, values);
}

void ComponentBorder::setGlobalWidthValues(const QVector<int> &values)
{
    setGlobalValues(mWidth, values);
}

QString ComponentBorder::radiusCss(int screen) const
{
    return mRadius.cssShorthand(screen, QStringLiteral("border-radius"));
}

QString ComponentBorder::widthCss(int screen) const
{
    return mWidth.cssShorthand(screen, QStringLiteral("border-width"));
}

QStringList ComponentBorder::radiusCssList() const
{
    return mRadius.shorthandDeclarations(QStringLiteral("border-radius"));
}

QStringList ComponentBorder::widthCssList() const
{
    return mWidth.shorthandDeclarations(QStringLiteral("border-width"));
}

QString ComponentBorder::styleCss() const
{
    // CSS draws no border while border-style is none, its initial value, so the widths take effect
    // only together with this text.
    return QStringLiteral("border-style: solid;") + QStringLiteral("border-color:%1;").arg(ColorUtils::colorToCss(mColor));
}
