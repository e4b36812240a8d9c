#pragma once

#include "src/sitelune_global.h"

#include <QString>
#include <QStringList>

class LinkActionJs;
class Project;

// What a reference needs to know about the page being written to become link text.
struct SITELUNE_EXPORT LinkGenerationContext
{
    // What generateLink() answers.
    enum Mode { UrlMode = 0, TargetMode = 1, AttributesMode = 2 };

    LinkGenerationContext(Project *project, bool preview)
        : project(project)
        , preview(preview)
    {
    }

    QStringList cssClasses;
    QString pageKey;
    const LinkActionJs *jsAction = nullptr;
    // Replaces "{{lang}}" in URLs.
    QString lang;
    bool noFollow = false;
    int mode = UrlMode;
    Project *project = nullptr;
    bool preview = false;
};
