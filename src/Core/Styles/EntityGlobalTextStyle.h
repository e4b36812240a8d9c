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
    // Reads the project's styles without ever writing "styles.xml": it runs on the generation
    // thread, beside the GUI's manager.
    explicit EntityGlobalTextStyle(Project *project, QObject *parent = nullptr);

    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    static QString fileName();
    QString content() const;

private:
    TextStyleManager mManager;
};
