/*
 * Stores one alignment number under "align" and turns it into the CSS class of the bloc.
 * setAlign() takes any number; one outside the enum gives no class, just like the top.
 */
#include "ComponentVerticalAlign.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(ComponentVerticalAlign)

ComponentVerticalAlign::ComponentVerticalAlign(QObject *parent)
    : MObject(parent)
{
}

void ComponentVerticalAlign::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("align"), mAlign);
}

bool ComponentVerticalAlign::copyDirect(const MObject *other)
{
    // Another type leaves the alignment untouched, though the result is still true.
    if (const auto *align = qobject_cast<const ComponentVerticalAlign *>(other))
        mAlign = align->mAlign;
    return true;
}

QString ComponentVerticalAlign::cssClass() const
{
    switch (mAlign) {
    case Middle:
        return QStringLiteral("sl-valign-middle");
    case Bottom:
        return QStringLiteral("sl-valign-bottom");
    case FullHeight:
        return QStringLiteral("sl-valign-full");
    default:
        return QString();
    }
}
