#pragma once

// A component kind holding any references and rich text per language, for the tests of pages
// and their snapshots.

#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/LocalizedDataText.h"

#include <QDomDocument>
#include <QFile>

class DataCompRefsProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
    LocalizedData *newLangData() const override { return new LocalizedDataText; }
    void sync(MObjectContext *context) override
    {
        DataComponent::sync(context);
        context->sync(QStringLiteral("refs"), refs);
    }

    MObjectContainer<EntityRef> refs;
};

// A component kind whose per-language data is rich text with links and images (the kind of
// the fixture page with references).
class DataCompRefTextProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
    LocalizedData *newLangData() const override { return new LocalizedDataText; }
};

// A new container of the page holding one probe of the kind.
template<typename Probe = DataCompRefsProbe>
Probe *addProbe(Page *page)
{
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    auto *probe = new Probe;
    container->addRow()->elementList().append(probe);
    return probe;
}

template<typename T>
T *addRef(DataCompRefsProbe *probe, const QString &key)
{
    auto *reference = new T;
    reference->setKey(key);
    probe->refs.append(reference);
    return reference;
}

inline QString rootElementName(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QString();
    return document.documentElement().tagName();
}
