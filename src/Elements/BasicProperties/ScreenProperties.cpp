/*
 * Maps the four Bootstrap screens to those a project publishes. Three link flags select a row of a
 * fixed table, which gives both the list of published screens and the screens that md and sm are
 * published as. The named presets are shorthands for combinations of the flags, and the merging of
 * CSS classes uses the same mapping to rewrite the classes of md and sm.
 */
#include "ScreenProperties.h"

#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QPainter>
#include <QPixmap>

namespace {

// What each combination of the three links publishes; lg and xs are always published as
// themselves.
struct LinkRow
{
    // The screen that md is published as; Md itself means that its own classes are kept.
    int mdAs;
    // The same for sm, which can follow a larger screen as well as xs.
    int smAs;
    QList<int> published;
};

const LinkRow &linkRow(bool link1, bool link2, bool link3)
{
    using S = BScreenDefinition;
    static const LinkRow rows[] = {
        {S::Md, S::Sm, {S::Lg, S::Md, S::Sm, S::Xs}}, // false false false
        {S::Md, S::Xs, {S::Lg, S::Md, S::Xs}},        // false false true
        {S::Md, S::Md, {S::Lg, S::Md, S::Xs}},        // false true  false
        {S::Xs, S::Xs, {S::Lg, S::Xs}},               // false true  true
        {S::Lg, S::Sm, {S::Lg, S::Sm, S::Xs}},        // true  false false
        {S::Lg, S::Xs, {S::Lg, S::Xs}},               // true  false true
        {S::Lg, S::Lg, {S::Lg, S::Xs}},               // true  true  false
        {S::Md, S::Sm, {S::Lg, S::Xs}},               // true  true  true
    };
    // The flags form a three-bit index with link1 as the highest bit, so the rows must keep their
    // order: true, false, true gives 4 + 1 = 5, where md follows lg and sm follows xs. The table
    // is static, so the returned reference stays valid.
    return rows[(link1 ? 4 : 0) + (link2 ? 2 : 0) + (link3 ? 1 : 0)];
}

struct Preset
{
    const char *name;
    bool link1;
    bool link2;
    bool link3;
    // Used for the label only, so it has to agree with the number of screens the three flags
    // publish.
    int screens;
};

const Preset Presets[] = {
    {"sc_2", true, true, false, 2},
    {"sc_3", true, false, false, 3},
    {"sc_4", false, false, false, 4},
};

const Preset *findPreset(const QString &name)
{
    for (const Preset &preset : Presets) {
        if (name == QLatin1String(preset.name))
            return &preset;
    }
    return nullptr;
}

QString screenKey(int screen)
{
    // Lower case, to be found in class names such as "visible-md-block".
    return bootstrapScreenName(screen, false).toLower();
}

} // namespace

ScreenProperties::ScreenProperties(QObject *parent)
    : MObject(parent)
{
}

void ScreenProperties::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("link_1"), mLink1);
    context->sync(QStringLiteral("link_2"), mLink2);
    context->sync(QStringLiteral("link_3"), mLink3);
    context->sync(QStringLiteral("auto_cascading_on_mobile"), mAutoCascadingOnMobile);
}

void ScreenProperties::setLinks(bool link1, bool link2, bool link3)
{
    mLink1 = link1;
    mLink2 = link2;
    mLink3 = link3;
}

int ScreenProperties::screenCount() const
{
    return 4 - int(mLink1) - int(mLink2) - int(mLink3);
}

int ScreenProperties::publishedScreen(int screen) const
{
    const LinkRow &row = linkRow(mLink1, mLink2, mLink3);
    switch (screen) {
    case BScreenDefinition::Md:
        return row.mdAs;
    case BScreenDefinition::Sm:
        return row.smAs;
    default:
        return screen;
    }
}

QList<int> ScreenProperties::publishedScreens() const
{
    return linkRow(mLink1, mLink2, mLink3).published;
}

bool ScreenProperties::hasLargerScreen(int screen) const
{
    const QList<int> screens = publishedScreens();
    return std::any_of(screens.cbegin(), screens.cend(), [screen](int s) { return s > screen; });
}

QStringList ScreenProperties::configurationCodes()
{
    QStringList names;
    for (const Preset &preset : Presets)
        names << QLatin1String(preset.name);
    return names;
}

void ScreenProperties::setConfiguration(const QString &code)
{
    // An unknown code leaves the links as they are.
    if (const Preset *found = findPreset(code))
        setLinks(found->link1, found->link2, found->link3);
}

QString ScreenProperties::configuration() const
{
    for (const Preset &preset : Presets) {
        if (preset.link1 == mLink1 && preset.link2 == mLink2 && preset.link3 == mLink3)
            return QLatin1String(preset.name);
    }
    // Flags that match no preset, such as link3 alone, have no code.
    return QString();
}

QString ScreenProperties::configurationLabel(const QString &code)
{
    const Preset *found = findPreset(code);
    if (!found)
        return code;
    return tr("%1 screens").arg(found->screens);
}

QPixmap ScreenProperties::configurationPreview(const QString &code)
{
    // A new object links nothing, so an unknown code previews all four screens.
    ScreenProperties properties;
    properties.setConfiguration(code);

    QPixmap pixmap(185, 50);
    ImageUtils::applyOpacity(pixmap, 0);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(pixmap.rect(), QBrush(Qt::white, Qt::Dense4Pattern));
    // Icons are 40 wide with gaps of 5: the fourth starts at 140 and ends at 180, which leaves a
    // margin of 5 in the pixmap's width of 185.
    int x = 5;
    for (int screen : properties.publishedScreens()) {
        const QPixmap icon(BScreenDefinition(screen).iconPath(0));
        painter.drawPixmap(QRect(x, 5, 40, 40), icon);
        x += 45;
    }
    return pixmap;
}

QString ScreenProperties::publishedScreenClasses(const QStringList &classes, SynchronizationContext *context)
{
    const ScreenProperties *properties = context ? ofProject(context->project()) : nullptr;
    // Without a context or project the call is logged and the classes are merged as if all four
    // screens were published.
    if (!properties) {
        SLLOG(LogProgrammingError) << QStringLiteral("ScreenProperties::publishedScreenClasses without project");
        return ScreenProperties().publishedScreenClasses(classes);
    }
    return properties->publishedScreenClasses(classes);
}

QString ScreenProperties::publishedScreenClasses(const QStringList &classes) const
{
    // QMap sorts by key, so the classes come out in order of screen number, whatever their order
    // in the list.
    QMap<int, QString> byScreen;
    for (const QString &cssClass : classes) {
        for (int screen = BScreenDefinition::Lg; screen >= BScreenDefinition::Xs; --screen) {
            // A substring test: a class that names several screens is entered for each of them,
            // and a later class for the same screen replaces the earlier one.
            if (cssClass.contains(screenKey(screen)))
                byScreen.insert(screen, cssClass);
        }
    }
    linkScreenClass(byScreen, BScreenDefinition::Md);
    linkScreenClass(byScreen, BScreenDefinition::Sm);
    const QStringList ordered = byScreen.values();
    // simplified() removes the extra blanks that empty entries leave. The closing blank lets more
    // classes follow; with no classes at all the result is a single blank.
    return ordered.join(QLatin1Char(' ')).simplified() + QLatin1Char(' ');
}

// Replaces the screen's entry with that of the screen it is published as, renamed to its own key.
// With the preset "sc_3" md follows lg, so "visible-lg-block" is entered for md as
// "visible-md-block".
void ScreenProperties::linkScreenClass(QMap<int, QString> &classes, int screen) const
{
    const int published = publishedScreen(screen);
    if (published == screen)
        return;
    // If the published screen has no class, this is empty and overwrites the linked screen's own
    // class.
    QString linked = classes.value(published);
    linked.replace(screenKey(published), screenKey(screen));
    classes.insert(screen, linked);
}

ScreenProperties *ScreenProperties::ofProject(Project *project)
{
    // Null without a project, which callers have to test for.
    return project ? project->screenProperties() : nullptr;
}
