#pragma once

#include "src/sitelune_global.h"

#include <QString>

class Project;
class ProjectLocalizationProperties;

// Two pages that would have one file. A page has a file in each site language
// (Page::languageFileName); the file of one page in a language is the file of another page in a
// language, compared without case. Extensions are left out: a name is checked before its page's
// extension is chosen. Null when no two pages meet.
struct SITELUNE_EXPORT PageFileClash
{
    // The first clash of the page key, named name, with the other pages of "pages/" as the site
    // names them now, under the site's languages.
    static PageFileClash ofName(Project *project, const QString &key, const QString &name);
    // The first clash that the languages would bring between the pages, each with the name it
    // asks for, and that the site's languages do not bring.
    static PageFileClash ofLanguages(Project *project, const ProjectLocalizationProperties *languages);

    bool isNull() const { return key.isEmpty(); }

    QString key;
    QString name;
    QString lang;
    QString file;
    QString otherKey;
    QString otherName;
    QString otherLang;
    QString otherFile;
};
