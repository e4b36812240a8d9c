#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

#include <QPointer>

class Project;

// One "sl_js/slVariables_<lang>.js" per site language: the site scripts' context, the web
// messages translated into the language and the CSS selectors the scripts look for.
class SITELUNE_EXPORT EntityGlobalJsVariables : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityGlobalJsVariables(Project *project, QObject *parent = nullptr);

    QString key() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    static QString fileName(const QString &lang);
    [[nodiscard]] bool writeLanguageFile(SynchronizationContext *context, const QString &lang) const;

private:
    QStringList langs() const;

    QPointer<Project> mProject;
};
