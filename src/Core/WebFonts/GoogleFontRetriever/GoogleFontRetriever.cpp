#include "GoogleFontRetriever.h"

#include "GFontInfos.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The catalogue is a convenience: an unreachable or slow server gives up soon, and the next
// start tries again.
const int kTimeOutSecs = 20;

bool hasNamedFamily(const QStringList &families)
{
    return std::any_of(families.cbegin(), families.cend(), [](const QString &family) { return !family.isEmpty(); });
}

QString &sourceUrlOverride()
{
    static QString url;
    return url;
}

} // namespace

GoogleFontRetriever::GoogleFontRetriever(QObject *receiver, const char *slot, const QString &targetPath)
    : Thread(nullptr)
    , mSourceUrl(sourceUrl())
    , mTargetPath(targetPath)
{
    qRegisterMetaType<GoogleFontRetriever::ResultCheck>("GoogleFontRetriever::ResultCheck");
    if (receiver && slot)
        connect(this, SIGNAL(checkFinished(GoogleFontRetriever::ResultCheck)), receiver, slot);
    start(QThread::InheritPriority);
}

GoogleFontRetriever::~GoogleFontRetriever()
{
    stopBeforeDestruction();
}

QString GoogleFontRetriever::sourceUrl()
{
    if (!sourceUrlOverride().isEmpty())
        return sourceUrlOverride();
    return CoreApplicationUtils::hostProductWebsite() + QStringLiteral("/download/webfonts/google.json");
}

void GoogleFontRetriever::setSourceUrl(const QString &url)
{
    sourceUrlOverride() = url;
}

void GoogleFontRetriever::run()
{
    mResult = Failed;
    QByteArray data;
    {
        HTTPCurl http;
        addThreadableChild(http);
        http.setTimeOut(kTimeOutSecs);
        if (!http.getData(mSourceUrl, data)) {
            mErrorMessage = QStringLiteral("can't retrieve googlefont from server !");
            return;
        }
    }
    GFontInfos check;
    if (!check.loadJsonGFontFromBynaryDatas(data)) {
        mErrorMessage = QStringLiteral("can't parse googlefont from server !");
        return;
    }
    // Any JSON parses ({}, [], an error object): only a list of named families may replace
    // the stored catalogue, which every web font of the projects relies on.
    if (!hasNamedFamily(check.families())) {
        mErrorMessage = QStringLiteral("no font family in googlefont from server !");
        return;
    }
    // Written whole or not at all: a broken download never replaces a good catalogue.
    QDir().mkpath(QFileInfo(mTargetPath).absolutePath());
    WholeSaveFile file(mTargetPath);
    if (!file.open(QIODevice::WriteOnly)) {
        mErrorMessage = QStringLiteral("can't open ") + mTargetPath;
        return;
    }
    if (data.isEmpty()) {
        file.cancelWriting();
        mErrorMessage = QStringLiteral("can't write ") + mTargetPath;
        return;
    }
    file.write(data);
    QString reason;
    if (!FileUtils::commitSaveFile(file, &reason)) {
        mErrorMessage = QStringLiteral("can't write ") + mTargetPath + QStringLiteral(": ") + reason;
        return;
    }
    mResult = Downloaded;
}

void GoogleFontRetriever::onFinished()
{
    if (mResult == Failed)
        SLLOG(LogFailure) << mErrorMessage;
    emit checkFinished(mResult);
    deleteLater();
}
