#pragma once

// Components written as a page writer writes them, once per language.

#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace BenchComponents {

// Writes every component in every language on the page pageKey of the run; the number of
// HTML and CSS characters written.
template<typename Component>
qint64 writeAll(SynchronizationContext &run, const QStringList &languages, const QString &pageKey,
                const std::vector<std::unique_ptr<Component>> &components)
{
    qint64 characters = 0;
    for (const QString &lang : languages) {
        PageSynchroContext page;
        page.lang = lang;
        page.pageKey = pageKey;
        run.setPageSynchroContext(&page);
        for (const auto &component : components) {
            CompHtmlWriterContext context(component.get(), &run);
            component->writeComponent(&context);
            characters += context.html.size() + context.css.size();
        }
    }
    run.setPageSynchroContext(nullptr);
    return characters;
}

} // namespace BenchComponents
