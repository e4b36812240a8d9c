#pragma once

#include "src/sitelune_global.h"

#include "LocalizedDataItem.h"
#include "MObject/MObjectContainer.h"

class PageSynchroContext;
class SynchronizationContext;

// An object that owns one entry per site language; subclasses give the entry class.
class SITELUNE_EXPORT LocalizedItem : public MObject
{
    Q_OBJECT
public:
    explicit LocalizedItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    // Makes the entry of the target language a copy of the source language's entry, or of a
    // fresh entry when the source has none; the target keeps its language code.
    virtual void copyLangData(const QString &sourceCode, const QString &targetCode);
    // A new entry of the subclass's entry class, owned by the caller.
    virtual LocalizedDataItem *newLangData() const = 0;

    // The entry whose code matches ignoring case (two empty codes match); created and
    // appended, with the code as given, when there is none and create is set.
    LocalizedDataItem *getLangData(const QString &code, bool create);
    // The same with the language of the page being written; null outside a page.
    LocalizedDataItem *getContextLangData(SynchronizationContext *context, bool create);

    QList<LocalizedDataItem *> langDatas() const { return mLocDatas.list(); }

private:
    MObjectContainer<LocalizedDataItem> mLocDatas;
};
