/*
 * Keeps a site's ordered list of languages and answers questions about it by code. Position
 * carries meaning: the first entry is the default language, so moving or removing entries can
 * change the default. Lookups go through indexOf(), and definition(), removal and both moves build
 * on its result. The flag and the list are kept together through sync().
 */
#include "ProjectLocalizationProperties.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(ProjectLocalizationProperties)

ProjectLocalizationProperties::ProjectLocalizationProperties(QObject *parent)
    : MObject(parent)
{
}

void ProjectLocalizationProperties::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("multilang_enabled"), mMultiLangEnabled);
    context->sync(QStringLiteral("lang_definitions"), mDefinitions);
}

QStringList ProjectLocalizationProperties::langs() const
{
    // The two branches differ when there are no definitions: this one returns a list with one
    // empty string, the loop below an empty list.
    if (!mMultiLangEnabled)
        return QStringList{defaultLang()};
    QStringList codes;
    for (const ProjectLocalizationItem *item : definitions())
        codes << item->code();
    return codes;
}

QString ProjectLocalizationProperties::defaultLang() const
{
    const QList<ProjectLocalizationItem *> items = definitions();
    return items.isEmpty() ? QString() : items.first()->code();
}

int ProjectLocalizationProperties::langCount() const
{
    return definitions().size();
}

QList<ProjectLocalizationItem *> ProjectLocalizationProperties::definitions() const
{
    return mDefinitions.list();
}

int ProjectLocalizationProperties::indexOf(const QString &code) const
{
    const QList<ProjectLocalizationItem *> items = definitions();
    // The scan is case-sensitive and the first match wins, so "EN" does not find "en".
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i)->code() == code)
            return i;
    }
    return -1;
}

ProjectLocalizationItem *ProjectLocalizationProperties::definition(const QString &code) const
{
    const int index = indexOf(code);
    return index < 0 ? nullptr : definitions().at(index);
}

QString ProjectLocalizationProperties::webMessagesLang(const QString &code) const
{
    const ProjectLocalizationItem *item = definition(code);
    return item ? item->webMessages() : QString();
}

void ProjectLocalizationProperties::addLang(const QString &code, const QString &webMessages)
{
    // Nothing here looks for an existing entry: with a duplicate code, lookups would reach only
    // the earlier one.
    mDefinitions.append(new ProjectLocalizationItem(code, webMessages));
}

bool ProjectLocalizationProperties::removeLang(const QString &code)
{
    ProjectLocalizationItem *item = definition(code);
    if (!item)
        return false;
    // Taken out before the delete, so that the container does not keep a pointer to a dead item.
    mDefinitions.remove(item);
    delete item;
    return true;
}

bool ProjectLocalizationProperties::moveUp(const QString &code)
{
    const int index = indexOf(code);
    // Moving entry 2 up swaps 1 and 2. Both 0 (already first) and -1 (unknown code) fail the test.
    return index > 0 && swapWithNext(index - 1);
}

bool ProjectLocalizationProperties::moveDown(const QString &code)
{
    const int index = indexOf(code);
    return index >= 0 && swapWithNext(index);
}

bool ProjectLocalizationProperties::swapWithNext(int index)
{
    QList<ProjectLocalizationItem *> items = definitions();
    // The last entry has no next one: with 3 items, index 2 gives 3 >= 3 and nothing moves.
    if (index < 0 || index + 1 >= items.size())
        return false;
    // This swaps a local copy; the container changes only in the loops below.
    items.swapItemsAt(index, index + 1);
    // The list has no move: detach every item and append them again in the new order.
    for (ProjectLocalizationItem *item : qAsConst(items))
        mDefinitions.remove(item);
    for (ProjectLocalizationItem *item : qAsConst(items))
        mDefinitions.append(item);
    return true;
}

void ProjectLocalizationProperties::reset()
{
    mMultiLangEnabled = false;
    mDefinitions.clear();
}

void ProjectLocalizationProperties::initDefaultLangs(const QString &code)
{
    mDefinitions.clear();
    QStringList known{QStringLiteral("en"), QStringLiteral("fr")};
    // "fr" gives fr then en, and "en" gives en then fr. A code outside the pair, such as "de",
    // gives de with the web messages of "en", then en.
    if (known.removeOne(code)) {
        addLang(code, code);
        addLang(known.first(), known.first());
        return;
    }
    addLang(code, QStringLiteral("en"));
    addLang(QStringLiteral("en"), QStringLiteral("en"));
}
