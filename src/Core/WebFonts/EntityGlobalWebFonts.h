#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "WebFontManager.h"

class Project;

// "sl_webfont_global.css": the imports of the project's web fonts and the body's font.
class SITELUNE_EXPORT EntityGlobalWebFonts : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityGlobalWebFonts(Project *project, QObject *parent = nullptr);

    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;
    std::function<bool()> detachedWrite(SynchronizationContext *context) const override;

    static QString fileName();
    // Fonts the catalogue knows are imported, protocol-relative; the others are left out.
    QString content() const;

private:
    WebFontManager mManager;
};
