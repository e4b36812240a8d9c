/*
 * Holds the editor's languages and panel geometry and gives each value its stored name in sync.
 * The geometry getters return references, so callers change the stored lists in place and then
 * call saveLayout.
 */
#include "LocalizerToolSettings.h"

#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "zarncommon/Files/FileUtils.h"

LocalizerToolSettings::LocalizerToolSettings()
    : Serializable(false)
    , mPreferedSourceLang(defaultLang())
    , mPreferedTargetLang(QStringLiteral("en"))
{
}

LocalizerToolSettings::~LocalizerToolSettings() = default;

QString LocalizerToolSettings::defaultLang()
{
    return QStringLiteral("en");
}

void LocalizerToolSettings::sync()
{
    // These strings name the values in the file; renaming one loses the value in settings already
    // saved.
    context()->sync(QStringLiteral("prefered_source_lang"), mPreferedSourceLang);
    context()->sync(QStringLiteral("prefered_target_lang"), mPreferedTargetLang);
    context()->sync(QStringLiteral("custom_langs"), mCustomLangs);
    context()->sync(QStringLiteral("header_listview_0"), mHeaderListView0);
    context()->sync(QStringLiteral("header_listview_1"), mHeaderListView1);
    context()->sync(QStringLiteral("splitter_0"), mSplitter0);
    context()->sync(QStringLiteral("splitter_1"), mSplitter1);
}

void LocalizerToolSettings::saveLayout()
{
    QString err;
    if (!save(QString(), &err))
        SLLOG(LogFailure) << FileUtils::unwrittenFileText(getFilepath(), err);
}

QList<int> &LocalizerToolSettings::geometryTableView(int index)
{
    // Any index other than 1 falls to the first entry, so no index is out of range.
    return index == 1 ? mHeaderListView1 : mHeaderListView0;
}

QList<int> &LocalizerToolSettings::geometrySplitter(int index)
{
    return index == 1 ? mSplitter1 : mSplitter0;
}
