/*
 * Keeps four hidden flags, syncs them under one key per screen, and turns flags into class names
 * with the prefix hidden- or visible-. Both prefixes go through classesFor, which looks in the
 * page's screenClasses first and calls makeClassesFor only for a combination not yet met on that
 * page. Without a context or a page the text is made afresh on each call.
 */
#include "BootstrapVisibilityProperties.h"

#include "MObject/MObjectContext.h"
#include "ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

const QString HiddenKeys[] = {QStringLiteral("h_xs"), QStringLiteral("h_sm"), QStringLiteral("h_md"),
                              QStringLiteral("h_lg")};

QString makeClassesFor(const QString &prefix, const QMap<int, bool> &flags, SynchronizationContext *context)
{
    QStringList classes;
    // A screen absent from the map counts as false, so callers may pass a partial map.
    for (int screen = 0; screen < 4; ++screen) {
        if (flags.value(screen))
            classes << prefix + bootstrapScreenName(screen, false).toLower();
    }
    return ScreenProperties::publishedScreenClasses(classes, context);
}

// The classes of one prefix kind (a high bit of its own) for four flags, computed once a page.
QString classesFor(quint32 kind, const QString &prefix, const QMap<int, bool> &flags, SynchronizationContext *context)
{
    PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr;
    if (!page)
        return makeClassesFor(prefix, flags, context);
    // Bit n stands for screen n: xs and md set bits 0 and 2, so the low part of the code is 5.
    quint32 code = kind;
    for (int screen = 0; screen < 4; ++screen) {
        if (flags.value(screen))
            code |= 1u << screen;
    }
    auto cached = page->screenClasses.constFind(code);
    if (cached == page->screenClasses.cend())
        cached = page->screenClasses.insert(code, makeClassesFor(prefix, flags, context));
    return cached.value();
}

// The cache also holds the column classes of BlocBootstrapProperties, whose codes have bit 24 set.
// A further kind needs a bit of its own, or it would be given another kind's text.
const quint32 HiddenKind = 1u << 25;
const quint32 VisibleKind = 1u << 26;

} // namespace

BootstrapVisibilityProperties::BootstrapVisibilityProperties() = default;

BootstrapVisibilityProperties::~BootstrapVisibilityProperties() = default;

void BootstrapVisibilityProperties::copyScreen(int target, int source)
{
    if (isScreen(target) && isScreen(source))
        mHidden[target] = mHidden[source];
}

void BootstrapVisibilityProperties::sync(MObjectContext *context)
{
    for (int screen = 0; screen < 4; ++screen)
        context->sync(HiddenKeys[screen], mHidden[screen]);
    if (!context->isReadingMode())
        return;
    // Older files hid every screen up to one code.
    int hiddenUpTo = -1;
    context->sync(QStringLiteral("hide_screen"), hiddenUpTo);
    if (hiddenUpTo == -1)
        return;
    // The old code adds to the flags just read and clears none: 1 hides xs and sm. The bound of 4
    // keeps a larger code within the array.
    for (int screen = 0; screen < 4 && screen <= hiddenUpTo; ++screen)
        mHidden[screen] = true;
}

bool BootstrapVisibilityProperties::isHidden(int screen) const
{
    return isScreen(screen) && mHidden[screen];
}

// A screen outside 0..3 counts as visible, since isHidden is false for it.
bool BootstrapVisibilityProperties::isVisibleOnScreen(int screen) const
{
    return !isHidden(screen);
}

bool BootstrapVisibilityProperties::operator==(const BootstrapVisibilityProperties &other) const
{
    // Only the flags are compared; fields of a derived class, such as weights, take no part.
    return std::equal(std::begin(mHidden), std::end(mHidden), std::begin(other.mHidden));
}

void BootstrapVisibilityProperties::setHiddenFlags(const bool (&flags)[4])
{
    std::copy(std::begin(flags), std::end(flags), std::begin(mHidden));
}

QMap<int, bool> BootstrapVisibilityProperties::hiddenFlagsMap() const
{
    QMap<int, bool> flags;
    for (int screen = 0; screen < 4; ++screen)
        flags.insert(screen, mHidden[screen]);
    return flags;
}

QString BootstrapVisibilityProperties::hiddenClasses(SynchronizationContext *context) const
{
    return hiddenClassesFor(hiddenFlagsMap(), context);
}

QString BootstrapVisibilityProperties::hiddenClassesFor(const QMap<int, bool> &flags, SynchronizationContext *context)
{
    return classesFor(HiddenKind, QStringLiteral("hidden-"), flags, context);
}

QString BootstrapVisibilityProperties::visibleClassesFor(const QMap<int, bool> &flags, SynchronizationContext *context)
{
    return classesFor(VisibleKind, QStringLiteral("visible-"), flags, context);
}
