/*
 * Keeps the callbacks through which the model reaches the editor, in one shared record. The
 * setters fill the record, and the make, build and query calls read it, falling back to null, -1,
 * an empty string or no action when a callback is absent. Callbacks kept per class are looked up
 * along the object's inheritance chain, so they have to be installed before the first element
 * needs them.
 */
#include "DesignerHooks.h"

#include "DataGeneric.h"

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QObject>

namespace {

struct Hooks
{
    QHash<QByteArray, DesignerHooks::ItemMaker> makers;
    QHash<QByteArray, DesignerHooks::ItemBuilder> builders;
    QHash<QByteArray, DesignerHooks::PropertiesWidgetMaker> widgetMakers;
    DesignerHooks::ItemQueries queries;
    std::function<int()> screen;
    std::function<QString()> language;
    std::function<Page *()> page;
    DesignerHooks::HtmlRenderer renderer;
};

// Installed once at start-up, before any page is read.
Hooks &hooks()
{
    // Built on the first call, so a setter can run at any point of start-up without depending on
    // the order of static initialisation.
    static Hooks installed;
    return installed;
}

template<typename F>
F nearest(const QHash<QByteArray, F> &table, const QObject *object)
{
    if (!object)
        return F();
    // Goes from the object's own class up to its bases, so the most derived entry wins: with
    // entries for DataRowElement and DataGeneric, a DataRowJump gets the one for DataRowElement.
    for (const QMetaObject *kind = object->metaObject(); kind; kind = kind->superClass()) {
        const auto found = table.constFind(QByteArray(kind->className()));
        if (found != table.constEnd())
            return found.value();
    }
    return F();
}

} // namespace

void DesignerHooks::setItemMaker(const char *className, const ItemMaker &maker)
{
    // The name must equal what className() returns for the type, or the lookup will not find it. A
    // second call for the same class replaces the first.
    hooks().makers.insert(QByteArray(className), maker);
}

void DesignerHooks::setItemBuilder(const char *className, const ItemBuilder &builder)
{
    hooks().builders.insert(QByteArray(className), builder);
}

void DesignerHooks::setPropertiesWidgetMaker(const char *className, const PropertiesWidgetMaker &maker)
{
    hooks().widgetMakers.insert(QByteArray(className), maker);
}

void DesignerHooks::setItemQueries(const ItemQueries &queries)
{
    // Replaces all queries together; a member left empty in the argument is empty afterwards, even
    // if it was set before.
    hooks().queries = queries;
}

void DesignerHooks::setCurrentScreen(const std::function<int()> &screen)
{
    hooks().screen = screen;
}

void DesignerHooks::setCurrentLanguage(const std::function<QString()> &language)
{
    hooks().language = language;
}

void DesignerHooks::setCurrentPage(const std::function<Page *()> &page)
{
    hooks().page = page;
}

void DesignerHooks::setHtmlRenderer(const HtmlRenderer &renderer)
{
    hooks().renderer = renderer;
}

ItemGeneric *DesignerHooks::makeItem(const QObject *element)
{
    const ItemMaker maker = nearest(hooks().makers, element);
    // Calling an empty std::function throws, so the result is tested first. An empty maker
    // installed for a class also ends the search, giving null and not the base's item.
    return maker ? maker() : nullptr;
}

ItemGeneric *DesignerHooks::buildItem(DataGeneric *element)
{
    const ItemBuilder builder = nearest(hooks().builders, element);
    return builder ? builder(element) : nullptr;
}

ItemPropertiesWidget *DesignerHooks::makePropertiesWidget(const QObject *entry)
{
    const PropertiesWidgetMaker maker = nearest(hooks().widgetMakers, entry);
    return maker ? maker() : nullptr;
}

const DesignerHooks::ItemQueries &DesignerHooks::itemQueries()
{
    // Refers to the shared record, so later installs show through it; test each member before
    // calling it.
    return hooks().queries;
}

int DesignerHooks::currentScreen()
{
    // Asked anew on each call, so the answer follows the editor's current screen.
    return hooks().screen ? hooks().screen() : -1;
}

QString DesignerHooks::currentLanguage()
{
    return hooks().language ? hooks().language() : QString();
}

Page *DesignerHooks::currentPage()
{
    return hooks().page ? hooks().page() : nullptr;
}

void DesignerHooks::renderHtml(const QString &html, const QUrl &baseUrl, const QSize &size, QObject *receiver,
                               const char *slot)
{
    // Without a renderer the receiver's slot is not called from here, so a caller must not wait
    // for a pixmap.
    if (hooks().renderer)
        hooks().renderer(html, baseUrl, size, receiver, slot);
}
