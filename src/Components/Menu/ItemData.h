#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObjectContainer.h"
#include "src/Elements/Localized/LocalizedItem.h"

#include <QRect>

class CompHtmlWriterContext;
class ItemPropertiesWidget;
class QPainter;

// Base of the menu entries and form fields: per-language entries and child items. The item-tree
// editors keep one item at a time as text (itemXml) and rebuild the tree from their rows.
class SITELUNE_EXPORT ItemData : public LocalizedItem
{
    Q_OBJECT
public:
    // What an item-tree editor's row shows around the item it paints.
    struct RowState
    {
        bool selected = false;
        bool hovered = false;
        bool removable = false;
        bool canAddChild = false;
        QRect removeIconRect;
        QRect addIconRect;
    };

    explicit ItemData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    // The item's own languages, then the same on every child.
    void copyLangData(const QString &sourceCode, const QString &targetCode) override;

    // Called on a prototype item before its text is taken for an add button.
    virtual void prepareForLang(const QString &lang);
    // The item's markup in a generated page; the position is the item's place in its list.
    virtual QString html(CompHtmlWriterContext *context, int position) const;
    // The item's row in an item-tree editor; kinds draw their texts after calling it.
    virtual void paint(QPainter *painter, const QRect &rect, const RowState &row) const;
    // A new properties pane of the kind, owned by the caller.
    virtual ItemPropertiesWidget *newPropertiesWidget() const;

    static void drawItemText(QPainter *painter, const QRect &rect, const RowState &row, const QString &text);

    // The item alone, without its children, as a "dump" document; empty, and false in ok, when
    // it could not be written.
    QString itemXml(bool *ok);

    QList<ItemData *> items() const { return mItems.list(); }
    // Takes ownership; refused for an item already in a list.
    bool appendItem(ItemData *item) { return mItems.append(item); }
    void clearItems() { mItems.clear(); }

private:
    MObjectContainer<ItemData> mItems;
    bool mWithItems = true;
};
