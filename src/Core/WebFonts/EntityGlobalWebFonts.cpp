/*
 * Publishes the style sheet that brings in the project's web fonts. The entity owns a read-only
 * font manager, whose version at construction serves as the modification id. synchronize() runs at
 * once the work that detachedWrite() prepares for later.
 */
#include "EntityGlobalWebFonts.h"

#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"


EntityGlobalWebFonts::EntityGlobalWebFonts(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mManager(project, TextStyleManager::ReadOnly)
{
    mKey = QStringLiteral("global_webfont");
    mModificationId = mManager.version();
}

int EntityGlobalWebFonts::version() const
{
    return EntitySynchronisable::version() + 3;
}

QString EntityGlobalWebFonts::fileName()
{
    return EntityFileStatic::publishedFileName(QStringLiteral("sl_webfont_global.css"));
}

QStringList EntityGlobalWebFonts::targetFiles(SynchronizationContext *) const
{
    return {fileName()};
}

QString EntityGlobalWebFonts::content() const
{
    return mManager.css(false);
}

bool EntityGlobalWebFonts::synchronize(SynchronizationContext *context)
{
    // An empty function means that no target path could be resolved. It is tested first because
    // calling it would throw.
    const std::function<bool()> write = detachedWrite(context);
    return write && write();
}

// The catalogue is read and the style sheet written by the work, from the fonts taken here.
std::function<bool()> EntityGlobalWebFonts::detachedWrite(SynchronizationContext *context) const
{
    const QString target = OutputPath::resolve(context ? context->rootPath() : QString(), fileName());
    if (target.isEmpty())
        return {};
    const QList<WebFontManager::FontImport> imports = mManager.imports(false);
    // Captures copies of the path and the fonts, not this entity or the context, so the work does
    // not depend on their lifetime.
    return [target, imports] { return OutputFile::writeText(target, WebFontManager::css(imports)); };
}
