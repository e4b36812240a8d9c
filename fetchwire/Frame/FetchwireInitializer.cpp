/*
 * Pairs curl_global_init with curl_global_cleanup through one static flag, which other code reads
 * with initialized() before it relies on libcurl. An object built when the application already
 * exists logs an error and leaves the flag alone.
 */
#include "FetchwireInitializer.h"

#include "platform/log/Log.h"

#include <QCoreApplication>

#include <curl/curl.h>

bool FetchwireInitializer::mCurlInitialized = false;

FetchwireInitializer::FetchwireInitializer()
{
    if (QCoreApplication::instance()) {
        SLLOG(LogProgrammingError)
            << "Fetchwire must be initialised before the application, because some threads "
               "(FileDownloader) may have qApp as their parent. When the application closes, "
               "Curl would be destroyed before qApp and cause a \"false\" "
               "error in the thread's interruption";
        return;
    }
    globalInit();
}

FetchwireInitializer::~FetchwireInitializer()
{
    globalDeInit();
}

bool FetchwireInitializer::initialized()
{
    return mCurlInitialized;
}

void FetchwireInitializer::globalInit()
{
    if (mCurlInitialized)
        return;
    curl_global_init(CURL_GLOBAL_ALL);
    mCurlInitialized = true;
}

void FetchwireInitializer::globalDeInit()
{
    // The destructor also runs for an object that refused to initialise, when there may be nothing
    // to clean up.
    if (!mCurlInitialized)
        return;
    curl_global_cleanup();
    mCurlInitialized = false;
}
