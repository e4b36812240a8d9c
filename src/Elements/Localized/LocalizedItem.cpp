/*
 * Looks up an object's entries by language code and adds or overwrites them on request. Reads and
 * copies both go through getLangData, which creates missing entries through the subclass's
 * newLangData.
 */
#include "LocalizedItem.h"

#include "MObject/MObjectContext.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <memory>

LocalizedItem::LocalizedItem(QObject *parent)
    : MObject(parent)
{
}

void LocalizedItem::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("loc_datas"), mLocDatas);
}

LocalizedDataItem *LocalizedItem::getLangData(const QString &code, bool create)
{
    const QList<LocalizedDataItem *> entries = mLocDatas.list();
    for (LocalizedDataItem *entry : entries) {
        const QString lang = entry->lang();
        if ((lang.isEmpty() && code.isEmpty()) || lang.compare(code, Qt::CaseInsensitive) == 0)
            return entry;
    }
    if (!create)
        return nullptr;
    LocalizedDataItem *entry = newLangData();
    if (!entry)
        return nullptr;
    entry->setLang(code);
    // Until append accepts the entry it still belongs to this method, so a refused one is deleted
    // here.
    if (!mLocDatas.append(entry)) {
        delete entry;
        return nullptr;
    }
    return entry;
}

LocalizedDataItem *LocalizedItem::getContextLangData(SynchronizationContext *context, bool create)
{
    if (!context || !context->pageSynchroContext())
        return nullptr;
    return getLangData(context->pageSynchroContext()->lang, create);
}

void LocalizedItem::copyLangData(const QString &sourceCode, const QString &targetCode)
{
    LocalizedDataItem *target = getLangData(targetCode, true);
    if (!target)
        return;
    // Codes that differ only in case find the same entry, so copying "FR" to "fr" copies nothing
    // and just rewrites the code.
    LocalizedDataItem *source = getLangData(sourceCode, false);
    if (source && source != target) {
        target->copyFrom(source);
    } else if (!source) {
        const std::unique_ptr<LocalizedDataItem> fresh(newLangData());
        if (fresh)
            target->copyFrom(fresh.get());
    }
    // Set after the copy, so that the target ends with its own code whatever copyFrom brought
    // along.
    target->setLang(targetCode);
}
