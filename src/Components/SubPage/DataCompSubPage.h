#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

#include <memory>

class DataContainer;
class EntityPageInclusion;
class Page;

// The sub-page component: the rows of another page of the project written inside a bloc,
// with the container settings (row spacing, padding, background, border) of that page.
class SITELUNE_EXPORT DataCompSubPage : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompSubPage(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override;
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;

    QString subPageKey() const;
    void setSubPageKey(const QString &key);
    EntityPageInclusion *subPage() const { return mSubPage; }
    static QString wrapperCssClass() { return QStringLiteral("sl-subpage-wrapper"); }
    // The included page, read through the project's page folder only (no absolute key, no
    // ".."), and its first container; null when it does not read or has no container.
    std::unique_ptr<Page> loadIncludedContainer(SynchronizationContext *context, DataContainer **container) const;

private:
    EntityPageInclusion *mSubPage;
};
