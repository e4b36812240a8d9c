#pragma once

// The menu site of the menu and publication tests: the home page with the menu of three levels
// (a search box, links to the about and contact pages), the about page with a title that the
// search finds.

#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "testsupport/TestSupport.h"

inline bool placeMenuOnHome(Project *project)
{
    Page home;
    if (!home.openByKey(project, project->homePage()))
        return false;
    const QString text = QString::fromUtf8(TestSupport::readFile(
        TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("menuchromium/page_menu_three_levels.xml")));
    if (!home.layout()->fromString(text, QStringLiteral("PAGE")))
        return false;
    home.layout()->updateChildrenParent(true);
    return home.save(project);
}

// The about page's title holds the word the probe searches for.
inline bool titleAboutPage(Project *project)
{
    Page about;
    if (!about.openByKey(project, QStringLiteral("pages/about.xml")))
        return false;
    for (const QString &lang : project->langs()) {
        auto *infos = qobject_cast<PageLocalizedInfos *>(about.localizationProperties()->getLangData(lang, true));
        if (!infos)
            return false;
        infos->setTitle(QStringLiteral("The lighthouse keeper"));
    }
    return about.save(project);
}
