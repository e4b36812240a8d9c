#pragma once

#include "src/sitelune_global.h"

#include <QString>

#include <functional>

class DataContainer_nr;
class DataGeneric;
class ItemGeneric;
class ItemPropertiesWidget;
class Page;
class QObject;
class QSize;
class QUrl;

// The designer's items and property widgets belong to the editor, which installs at start-up
// how the model reaches them: how each kind of element makes its item and each kind of menu or
// form entry its properties widget (keyed by class name; a kind without an entry of its own
// takes its nearest base's), what the model asks of an item it meets above an element while
// the designer writes a page, and the editor's current page, screen and language. Without the
// editor no item is made and none is met.
class SITELUNE_EXPORT DesignerHooks
{
public:
    using ItemMaker = std::function<ItemGeneric *()>;
    // A new item that takes over the element's data.
    using ItemBuilder = std::function<ItemGeneric *(DataGeneric *element)>;
    using PropertiesWidgetMaker = std::function<ItemPropertiesWidget *()>;

    // What the model asks of a designer item.
    struct ItemQueries
    {
        std::function<bool(const QObject *item, int screen)> isVisibleOnScreen;
        // The container item holding a bloc item or a row item; null for anything else.
        std::function<const QObject *(const QObject *item)> parentContainer;
        std::function<int(const QObject *bloc, int screen)> weight;
        std::function<QObject *(const QObject *item)> parentGeneric;
        std::function<DataContainer_nr *(const QObject *container)> containerData;
    };

    static void setItemMaker(const char *className, const ItemMaker &maker);
    static void setItemBuilder(const char *className, const ItemBuilder &builder);
    static void setPropertiesWidgetMaker(const char *className, const PropertiesWidgetMaker &maker);
    static void setItemQueries(const ItemQueries &queries);
    static void setCurrentScreen(const std::function<int()> &screen);
    static void setCurrentLanguage(const std::function<QString()> &language);
    static void setCurrentPage(const std::function<Page *()> &page);
    // Renders an HTML snippet into a pixmap of the size, handed to the receiver's slot (as SLOT()
    // gives it, taking a QPixmap): the previews of text styles and web fonts.
    using HtmlRenderer = std::function<void(const QString &html, const QUrl &baseUrl, const QSize &size,
                                            QObject *receiver, const char *slot)>;
    static void setHtmlRenderer(const HtmlRenderer &renderer);

    // Null when the editor installed nothing for the kind.
    static ItemGeneric *makeItem(const QObject *element);
    static ItemGeneric *buildItem(DataGeneric *element);
    static ItemPropertiesWidget *makePropertiesWidget(const QObject *entry);
    // Each member empty until the editor installs them.
    static const ItemQueries &itemQueries();
    // No screen (-1), no language and no page without the editor.
    static int currentScreen();
    static QString currentLanguage();
    static Page *currentPage();
    // Renders nothing without the editor.
    static void renderHtml(const QString &html, const QUrl &baseUrl, const QSize &size, QObject *receiver,
                           const char *slot);
};
