/*
 * Adds a link to the labels and children of a menu item and draws the entry's row in the editor.
 * newLangData decides which kind of record the entry uses per language, which is what lets
 * labelData cast the record it gets back.
 */
#include "MenuObjectItem.h"

#include "LocalizedMenuItemData.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Elements/DesignerHooks.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QPainter>

MOBJECT_REGISTER(MenuObjectItem)

MenuObjectItem::MenuObjectItem(QObject *parent)
    : ItemData(parent)
    , mLink(new EntityLink(this))
{
}

void MenuObjectItem::sync(MObjectContext *context)
{
    ItemData::sync(context);
    context->sync(QStringLiteral("lnk"), mLink);
}

LocalizedDataItem *MenuObjectItem::newLangData() const
{
    return new LocalizedMenuItemData;
}

void MenuObjectItem::paint(QPainter *painter, const QRect &rect, const RowState &row) const
{
    ItemData::paint(painter, rect, row);
    // The cast only reaches the non-const labelData, which asks for no new record; a missing one
    // is drawn as "***".
    const LocalizedMenuItemData *record =
        const_cast<MenuObjectItem *>(this)->labelData(DesignerHooks::currentLanguage());
    const QString text = record ? record->label() : QStringLiteral("***");

    QRect textRect = rect.adjusted(5, 0, -5, 0);
    const bool removable = row.removable;
    // Keeps the text off the padlock. In a row from x 0 to 299 the text ends at 294 - 30 = 264 and
    // the padlock starts at 299 - 25 = 274.
    if (!removable)
        textRect.setRight(textRect.right() - 30);
    if (row.selected) {
        if (removable)
            textRect.setLeft(textRect.left() + row.removeIconRect.width() + 10);
        if (row.canAddChild)
            textRect.setRight(textRect.right() - row.addIconRect.width() - 10);
    }
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);

    if (!removable) {
        // The padlock marks the entry that cannot be moved or removed.
        const QPixmap padlock(QStringLiteral(":/CentralizedComponents/cadenas.png"));
        const QRect lock(rect.right() - 25, rect.center().y() - 10, 20, 20);
        DrawUtils::drawSmoothPixmap(painter, lock, padlock);
    }
}

LocalizedMenuItemData *MenuObjectItem::labelData(const QString &lang)
{
    return qobject_cast<LocalizedMenuItemData *>(getLangData(lang, false));
}
