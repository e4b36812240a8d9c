#include "EntityGlobalWebFonts.h"

#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/WebSynchronization/OutputFile.h"
#include "zarncommon/Text/TextStreamUTF8.h"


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
    OutputFile file;
    if (!openTargetFile(context, file, fileName()))
        return false;
    {
        TextStreamUTF8 stream(&file);
        stream.writeRaw(content());
    }
    return file.commit();
}
