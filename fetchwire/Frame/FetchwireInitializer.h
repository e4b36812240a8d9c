#pragma once

#include "fetchwire/fetchwire_global.h"

// Initialises libcurl for the whole process. Built on main()'s stack before the application
// object and destroyed after it, so that libcurl outlives every thread the application owns.
class FETCHWIRE_EXPORT FetchwireInitializer
{
public:
    FetchwireInitializer();
    ~FetchwireInitializer();

    static bool initialized();

private:
    static void globalInit();
    static void globalDeInit();

    static bool mCurlInitialized;
};
