// Menu writer: 1 000 menus of 30 items on three levels (the brand, three bar entries, two
// drop-downs of two entries and two groups of four sub-entries), labelled in two languages and
// linking to pages; prints the time of writing each menu's HTML and CSS in both languages.

#include "BenchComponents.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/LocalizedMenuItemData.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Components/Menu/MenuObjectItem.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int menuCount = 1000;
const QStringList languages = {QStringLiteral("fr"), QStringLiteral("en")};

// Turns a page key into the file name that links use: "pages/page7.xml" in "fr" becomes
// "page7_fr.html". The two unnamed parameters are there to fit the resolver's signature.
QString pageFileName(Project *, const QString &pageKey, const QString &lang, bool)
{
    return pageKey.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0) + QLatin1Char('_') + lang
           + QStringLiteral(".html");
}

// Makes one entry with its labels, page link and children. The number is shared by reference
// across the whole menu, so each entry gets its own label and target page. Children are built
// before the call, so their numbers are lower than their parent's.
MenuObjectItem *item(int &number, const QList<MenuObjectItem *> &children = {})
{
    auto *entry = new MenuObjectItem;
    ++number;
    for (const QString &lang : languages) {
        static_cast<LocalizedMenuItemData *>(entry->getLangData(lang, true))
            ->setLabel(QStringLiteral("Entry %1 (%2)").arg(number).arg(lang));
    }
    auto *target = new EntityRefPage;
    target->setKey(QStringLiteral("pages/page%1.xml").arg(number));
    entry->link()->setType(EntityLink::PageLink);
    entry->link()->setTarget(target);
    for (MenuObjectItem *child : children)
        entry->appendItem(child);
    return entry;
}

// Builds one menu and returns its number of entries. The brand and bar entries take 1 to 4; each
// drop-down takes 2 x (1 + 4 + 1) + 1 = 13, so the total is 4 + 26 = 30.
int fill(DataCompMenu *menu)
{
    int number = 0;
    MenuObject *items = menu->menuData();
    items->appendItem(item(number));
    for (int i = 0; i < 3; ++i)
        items->appendItem(item(number));
    for (int d = 0; d < 2; ++d) {
        // Each drop-down is built from the bottom up, because item() takes finished children. In
        // the first one, entry 5 is plain, 6 to 9 are the sub-entries of group 10, 11 is plain, 12
        // to 15 belong to group 16, and the drop-down itself is 17.
        QList<MenuObjectItem *> children;
        for (int g = 0; g < 2; ++g) {
            children << item(number);
            QList<MenuObjectItem *> subs;
            for (int s = 0; s < 4; ++s)
                subs << item(number);
            children << item(number, subs);
        }
        items->appendItem(item(number, children));
    }
    // The search engine is switched on as a property of the menu, so it is not in the returned
    // count.
    menu->menuData()->setHasSearchEngine(true);
    return number;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before any menu is written, so that the page links have a function to name their files.
    EntityRefPage::setPageFileNameResolver(&pageFileName);
    Project project;
    std::vector<std::unique_ptr<DataCompMenu>> menus;
    int itemCount = 0;
    for (int i = 0; i < menuCount; ++i) {
        menus.push_back(std::make_unique<DataCompMenu>());
        // fill() returns the same count for each menu, so the last value is right for all.
        itemCount = fill(menus.back().get());
    }

    SynchronizationContext run(&project);
    run.setMode(SynchronizationContext::PublicationMode);
    QElapsedTimer timer;
    timer.start();
    // The page key given here is also the target of entry 2, the first bar entry, so each menu has
    // a link to that same page.
    const qint64 characters = BenchComponents::writeAll(run, languages, QStringLiteral("pages/page2.xml"), menus);
    const double total = timer.nsecsElapsed() / 1e6;
    // The time per menu covers both languages; it is not divided by their number.
    std::printf("%d menus of %d items in %d languages: %.1f ms in all, %.3f ms per menu (both languages), "
                "%lld HTML and CSS characters\n",
                menuCount, itemCount, int(languages.size()), total, total / menuCount, characters);
    return 0;
}
