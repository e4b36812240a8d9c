#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "TextStyleManager.h"

class Project;

// "sl_style_global.css": the rules of every text style of the project.
class SITELUNE_EXPORT EntityGlobalTextStyle : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityGlobalTextStyle(Project *project, QObject *parent = nullptr);

    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    static QString fileName();
    // The rule of one style; the id is escaped as a CSS identifier.
    static QString styleCss(const TextStyle *style, bool withAlign);
    QString content() const;

private:
    TextStyleManager mManager;
};
