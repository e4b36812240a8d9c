/*
 * Stores the screens a row break applies to and decides whether the break reaches the published
 * page; DataRow::writeHtml asks before writing its clearfix.
 */
#include "DataRowJump.h"

#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "DesignerHooks.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/WebSynchronization/SynchronizationContext.h"

MOBJECT_REGISTER(DataRowJump)

DataRowJump::DataRowJump(QObject *parent)
    : DataRowElement(parent)
{
}

void DataRowJump::sync(MObjectContext *context)
{
    DataRowElement::sync(context);
    mScreenProperties.sync(context);
}

bool DataRowJump::isAllowedOnCurrentScreen()
{
    // Without the editor the current screen is -1, which is not lg, so the answer is then true.
    return DesignerHooks::currentScreen() != BScreenDefinition::Lg;
}

bool DataRowJump::isActiveForPublication(SynchronizationContext *context) const
{
    if (mScreenProperties.initScreen() == -1)
        return false;
    const ScreenProperties *screens = ScreenProperties::ofProject(context ? context->project() : nullptr);
    // Declared outside the if because screens may point to it until the end of the method.
    const ScreenProperties defaults;
    if (!screens)
        screens = &defaults;
    const QList<int> published = screens->publishedScreens();
    for (int screen : published) {
        // On a stacked xs screen the break changes nothing. With xs and md published and automatic
        // cascading on, a break active only on xs yields false, one active on md yields true.
        if (screen == BScreenDefinition::Xs && screens->autoCascadingOnMobile())
            continue;
        if (mScreenProperties.isActiveOnScreen(screen))
            return true;
    }
    return false;
}
