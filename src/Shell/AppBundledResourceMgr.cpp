#include "AppBundledResourceMgr.h"

#include "zarncommon/Application/ApplicationUtils.h"

struct AppBundledResourceMgrHolder
{
    AppBundledResourceMgr manager;
};

namespace {
AppBundledResourceMgrHolder holder;
}

AppBundledResourceMgr *AppBundledResourceMgr::instance()
{
    return &holder.manager;
}

QString AppBundledResourceMgr::path(int kind) const
{
    switch (kind) {
    case PageTemplates:
        return ApplicationUtils::pathDatas() + QStringLiteral("templates/pages/");
    default:
        return QString();
    }
}
