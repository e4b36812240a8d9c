/*
 * Holds a bloc's column weights on top of the hidden flags of its base class, and turns them into
 * grid class names. The weights are stored raw and corrected on reading by weight, which
 * weightsMap combines with the cascading screen. columnClasses renders that map once per page and
 * distinct setting, keeping the text in the page's screenClasses, a cache shared with the hidden
 * and visible classes.
 */
#include "BlocBootstrapProperties.h"

#include "MObject/MObjectContext.h"
#include "ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

// Older files kept one key per screen, read in this order.
const QString WeightKeys[] = {QStringLiteral("weight_xs"), QStringLiteral("weight_sm"), QStringLiteral("weight_md"),
                              QStringLiteral("weight_lg")};

} // namespace

BlocBootstrapProperties::BlocBootstrapProperties() = default;

void BlocBootstrapProperties::copyScreen(int target, int source)
{
    BootstrapVisibilityProperties::copyScreen(target, source);
    if (isScreen(target) && isScreen(source))
        mWeights[target] = mWeights[source];
}

void BlocBootstrapProperties::sync(MObjectContext *context)
{
    BootstrapVisibilityProperties::sync(context);
    const QString weightKey = QStringLiteral("weight");
    if (context->isWritingMode()) {
        QStringList weights;
        // The list runs from lg down to xs, so weights 12, 6, 4, 3 for xs to lg are saved as 3, 4,
        // 6, 12; reading mirrors this with 3 - screen.
        for (int screen = 3; screen >= 0; --screen)
            weights << QString::number(mWeights[screen]);
        context->sync(weightKey, weights);
        return;
    }
    if (!context->isReadingMode())
        return;
    QStringList weights;
    context->sync(weightKey, weights);
    if (weights.size() == 4) {
        for (int screen = 3; screen >= 0; --screen)
            mWeights[screen] = weights.at(3 - screen).toInt();
    }
    // A probe still negative means no weight_lg was read, and the old keys are skipped. Otherwise
    // they are read last and take precedence over the list.
    int probe = -1;
    context->sync(WeightKeys[3], probe);
    if (probe < 0)
        return;
    for (int screen = 3; screen >= 0; --screen)
        context->sync(WeightKeys[screen], mWeights[screen]);
}

void BlocBootstrapProperties::setWeight(int weight, int screen)
{
    if (isScreen(screen))
        mWeights[screen] = weight;
}

void BlocBootstrapProperties::setAllWeights(int weight)
{
    std::fill(std::begin(mWeights), std::end(mWeights), weight);
}

int BlocBootstrapProperties::weight(int screen) const
{
    if (!isScreen(screen))
        return 0;
    // Pages saved without weights hold 0: such a bloc spans the whole row.
    return mWeights[screen] > 0 ? mWeights[screen] : 12;
}

QMap<int, int> BlocBootstrapProperties::weightsMap(int cascading) const
{
    QMap<int, int> weights;
    // With cascading 1, xs and sm get 12 while md and lg get their own weight; -1 stacks none.
    for (int screen = 0; screen < 4; ++screen)
        weights.insert(screen, cascading >= screen ? 12 : weight(screen));
    return weights;
}

QString BlocBootstrapProperties::columnClasses(int cascading, SynchronizationContext *context) const
{
    PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr;
    // A code of 0 means the setting has no key, so the text is made without the cache.
    const quint32 code = columnClassesCode(cascading);
    if (!page || !code)
        return makeColumnClasses(cascading, context);
    auto cached = page->screenClasses.constFind(code);
    if (cached == page->screenClasses.cend())
        cached = page->screenClasses.insert(code, makeColumnClasses(cascading, context));
    return cached.value();
}

// Cascading (-1 to 3) and the four weights (0 to 12) in one number with a high bit of its
// own; 0 for values out of those ranges.
quint32 BlocBootstrapProperties::columnClassesCode(int cascading) const
{
    if (cascading < -1 || cascading > 3)
        return 0;
    // Each weight takes four bits from bit 0 up and cascading + 1 the bits from 16, so two
    // settings never share a code. Cascading 0 with weights 12, 6, 4, 3 gives 0x0101346C. Bit 24
    // keeps the code from being 0 and apart from the hidden and visible codes, which use bits 25
    // and 26.
    quint32 code = 1u << 24 | quint32(cascading + 1) << 16;
    for (int screen = 0; screen < 4; ++screen) {
        if (mWeights[screen] < 0 || mWeights[screen] > 15)
            return 0;
        code |= quint32(mWeights[screen]) << (4 * screen);
    }
    return code;
}

QString BlocBootstrapProperties::makeColumnClasses(int cascading, SynchronizationContext *context) const
{
    const QMap<int, int> weights = weightsMap(cascading);
    QStringList classes;
    for (int screen = 0; screen < 4; ++screen) {
        classes << QStringLiteral("col-") + bootstrapScreenName(screen, false).toLower() + QLatin1Char('-')
                       + QString::number(weights.value(screen));
    }
    return ScreenProperties::publishedScreenClasses(classes, context);
}
