/*
 * Finds the first pair of pages whose output files would fall together, either for one proposed
 * page name or for a proposed set of languages. Both searches get their file names from
 * Page::languageFileName and compare them without case. The name check compares one page with each
 * other page in turn, while the language check indexes files in a hash and uses the pairwise
 * comparison only to discard clashes that the project's present languages already cause. Nothing
 * is changed in the project.
 */
#include "PageFileClash.h"

#include "Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVector>

namespace {

// The languages in which a page has a file; one unnamed language on a site without any.
QStringList fileLangs(const ProjectLocalizationProperties *languages)
{
    QStringList langs = languages ? languages->langs() : QStringList();
    // The unnamed language makes the loops over languages run once, so pages are still compared on
    // a site without languages.
    if (langs.isEmpty())
        langs << QString();
    return langs;
}

// The first file that the page key, named name, and the page otherKey, named otherName, share
// under the languages: the page's languages first, then the other's.
PageFileClash firstClash(const ProjectLocalizationProperties *languages, const QString &key, const QString &name,
                         const QString &otherKey, const QString &otherName)
{
    const QStringList langs = fileLangs(languages);
    for (const QString &lang : langs) {
        const QString file = Page::languageFileName(name, languages, lang);
        for (const QString &otherLang : langs) {
            const QString otherFile = Page::languageFileName(otherName, languages, otherLang);
            // The result is filled by position, so these values must keep the order of the fields
            // in the struct.
            if (file.compare(otherFile, Qt::CaseInsensitive) == 0)
                return PageFileClash{key, name, lang, file, otherKey, otherName, otherLang, otherFile};
        }
    }
    return PageFileClash();
}

} // namespace

PageFileClash PageFileClash::ofName(Project *project, const QString &key, const QString &name)
{
    if (!project || name.isEmpty())
        return PageFileClash();
    for (const QString &other : project->pageKeys()) {
        // A page may keep the name it already has, so its own key is no clash.
        if (other == key)
            continue;
        const QString taken = Page::outputName(other, project);
        if (taken.isEmpty())
            continue;
        const PageFileClash clash = firstClash(project->localizationProperties(), key, name, other, taken);
        if (!clash.isNull())
            return clash;
    }
    return PageFileClash();
}

PageFileClash PageFileClash::ofLanguages(Project *project, const ProjectLocalizationProperties *languages)
{
    if (!project || !languages)
        return PageFileClash();
    QVector<QPair<QString, QString>> pages;
    for (const QString &key : project->allPageKeys()) {
        const QString name = Page::wantedOutputName(project, key);
        if (!name.isEmpty())
            pages << qMakePair(key, name);
    }
    // Each file, lower case, with the first page that has it and in which language.
    QHash<QString, QPair<int, QString>> owners;
    // These are the proposed languages; the project's present ones serve only in the firstClash
    // call below.
    const QStringList langs = fileLangs(languages);
    for (int index = 0; index < pages.size(); ++index) {
        const QString &key = pages.at(index).first;
        const QString &name = pages.at(index).second;
        for (const QString &lang : langs) {
            const QString file = Page::languageFileName(name, languages, lang);
            const auto owner = owners.constFind(file.toLower());
            if (owner == owners.constEnd()) {
                // The first page to claim a file stays its owner, so a later clash is reported
                // against the earliest page in the list.
                owners.insert(file.toLower(), qMakePair(index, lang));
                continue;
            }
            const QString &otherKey = pages.at(owner->first).first;
            const QString &otherName = pages.at(owner->first).second;
            // Two languages of one page may give the same file, which is no clash between pages. A
            // pair that already meets under the present languages is passed over too, and the
            // search goes on.
            if (owner->first == index
                || !firstClash(project->localizationProperties(), otherKey, otherName, key, name).isNull())
                continue;
            const QString otherFile = Page::languageFileName(otherName, languages, owner->second);
            // The earlier page fills the first half of the result and the page being looked at the
            // second, though the local names say other for the earlier one.
            return PageFileClash{otherKey, otherName, owner->second, otherFile, key, name, lang, file};
        }
    }
    return PageFileClash();
}
