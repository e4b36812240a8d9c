#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

#include <QPointer>

class Project;

// The site's common PHP file "sl_php/slCommon.php": the site password's digest, the e-mail
// settings and the mail function of the contact forms, filled from a template resource.
class SITELUNE_EXPORT EntityGlobalPhp : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityGlobalPhp(Project *project, QObject *parent = nullptr);

    QString key() const override;
    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    static QString templateResource();
    // The template with its placeholders replaced. Each placeholder stands for a whole PHP
    // value. A preview gets neither the SMTP password nor the site password's digest.
    QString fillTemplate(const QString &templateText, bool preview) const;

private:
    QPointer<Project> mProject;
};
