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

    static QString fileName();
    // Protocol-relative address of a font's CSS at the web-font service.
    static QString fontCssUrl(const WebFont *font);
    // Fonts the catalogue names are imported; the others are left out.
    QString content(const QStringList &catalogue) const;

private:
    WebFontManager mManager;
};
