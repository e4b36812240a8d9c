// Text components: a page of 200 texts with a link and an image in three languages, stored
// (the editor's clean-up) and written for each language; then the display pages of 50 text
// items built and compared with what they show. Prints the times.

#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/Localized/LocalizedDataText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int componentCount = 200;
const int itemCount = 50;
const QStringList langs = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de")};

// The first arg() replaces all three %1 markers, the second the language: index 7 in "en" gives
// "Paragraph 7 (en)", page-7 and photo_7.jpg. Each text therefore has its own link and image
// address, but the same ones in every language.
QString textOf(int index, const QString &lang)
{
    return QStringLiteral("<p>Paragraph %1 (%2) with <a href=\"https://example.org/page-%1\" title=\"tip\">a link</a>"
                          " and <strong>bold</strong> words.</p><p><img src=\"sl_images/photo_%1.jpg\" "
                          "width=\"120\" height=\"80\" alt=\"\"></p><ul><li>one</li><li>two</li></ul>")
        .arg(index)
        .arg(lang);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    // A separate object writes the project file, while the shared instance opens it, since the
    // writer contexts below are given that instance.
    if (!record.saveNewProject(folder + Project::projectFileName())
        || !Project::instance()->openProject(folder, false)) {
        std::fprintf(stderr, "cannot open a project in %s\n", qPrintable(folder));
        return 1;
    }

    std::vector<std::unique_ptr<DataCompText>> components;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < componentCount; ++i) {
        auto component = std::make_unique<DataCompText>();
        for (const QString &lang : langs) {
            // The cast is used unchecked: it relies on a text component creating LocalizedDataText
            // for each language.
            auto *text = qobject_cast<LocalizedDataText *>(component->getOrCreateLangData(lang, true));
            text->setHtml(textOf(i, lang));
        }
        components.push_back(std::move(component));
    }
    // Covers 200 components times 3 languages, 600 texts, and includes creating the components and
    // composing the HTML strings as well as setHtml().
    const qint64 stored = timer.elapsed();

    timer.restart();
    qint64 bytes = 0;
    for (const QString &lang : langs) {
        for (const auto &component : components) {
            // A fresh context for each component and language, so the sizes added below belong to
            // this one text.
            CompHtmlWriterContext context(component.get(), Project::instance(), 2, lang, QStringLiteral("pages/home.xml"));
            component->writeComponent(&context);
            // Both flushes come before the sizes are read, so that output still pending in the
            // writers is counted.
            context.flush();
            context.cssWriter().flush();
            bytes += context.html.size() + context.css.size();
        }
    }
    const qint64 written = timer.elapsed();

    // The items are created and filled before the timer restarts: only displayHtml() is measured.
    std::vector<std::unique_ptr<ItemCompText>> items;
    for (int i = 0; i < itemCount; ++i) {
        auto item = std::make_unique<ItemCompText>();
        item->setDataComponent(new DataCompText);
        auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getOrCreateLangData(QStringLiteral("en"), true));
        text->setHtml(textOf(i, QStringLiteral("en")));
        items.push_back(std::move(item));
    }
    timer.restart();
    int pageBytes = 0;
    // Summing the sizes uses every page built and gives a figure to compare between runs.
    for (const auto &item : items)
        pageBytes += item->displayHtml().size();
    const qint64 built = timer.elapsed();

    std::printf("text components: %d, languages: %d\n", componentCount, int(langs.size()));
    std::printf("stored (clean-up of links and images): %lld ms\n", stored);
    std::printf("written for every language: %lld ms (%lld characters)\n", written, bytes);
    std::printf("display pages of %d items: %lld ms (%d characters)\n", itemCount, built, pageBytes);
    // The shared instance outlives the locals of main, so it is closed here, while the scratch
    // folder still exists.
    Project::instance()->closeProject();
    return 0;
}
