#include "EntityGlobalTextStyle.h"

#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/WebSynchronization/OutputFile.h"
#include "zarncommon/Text/TextStreamUTF8.h"


EntityGlobalTextStyle::EntityGlobalTextStyle(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mManager(project, TextStyleManager::ReadOnly)
{
    mKey = QStringLiteral("global_style");
    mModificationId = mManager.version();
}

int EntityGlobalTextStyle::version() const
{
    return 3;
}

QString EntityGlobalTextStyle::fileName()
{
    return EntityFileStatic::publishedFileName(QStringLiteral("sl_style_global.css"));
}

QStringList EntityGlobalTextStyle::targetFiles(SynchronizationContext *) const
{
    return {fileName()};
}

QString EntityGlobalTextStyle::content() const
{
    return mManager.allCss();
}

bool EntityGlobalTextStyle::synchronize(SynchronizationContext *context)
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
