#include "FetchwireInitializer.h"

#include "platform/log/Log.h"

#include <QCoreApplication>

#include <curl/curl.h>

bool FetchwireInitializer::mCurlInitialized = false;

FetchwireInitializer::FetchwireInitializer()
{
    if (QCoreApplication::instance()) {
        SLLOG(LogProgrammingError)
            << "Fetchwire doit etre initialise avant l'application. Ceci car certains threads "
               "(FileDownloader) peuvent avoir pour parent qApp. En cas de fermeture de "
               "l'application Curl serait detruit avant qApp et provoquerait une \"fausse\" "
               "erreur dans l'interruption du thread";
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
    if (!mCurlInitialized)
        return;
    curl_global_cleanup();
    mCurlInitialized = false;
}
