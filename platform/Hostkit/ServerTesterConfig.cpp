/*
 * Turns a highest test into the set of tests leading up to it, which ServerTester then runs. The
 * test values double from 1 to 8 in running order, so comparing the numbers also compares the
 * positions.
 */
#include "ServerTesterConfig.h"

namespace {

const ServerTesterConfig::TestCode AllTests[] = {
    ServerTesterConfig::TestConnection,
    ServerTesterConfig::TestWriteFiles,
    ServerTesterConfig::TestHttpAccess,
    ServerTesterConfig::TestPhp,
};

// The tests that run before and with the highest test of codes.
ServerTesterConfig::TestCodes upTo(ServerTesterConfig::TestCodes codes)
{
    ServerTesterConfig::TestCodes result;
    for (const ServerTesterConfig::TestCode test : AllTests) {
        if (test <= int(codes))
            result |= test;
    }
    return codes ? result : ServerTesterConfig::TestCodes();
}

} // namespace

ServerTesterConfig ServerTesterConfig::testInOrderUpTo(TestCodes mandatory, TestCodes optional)
{
    ServerTesterConfig config;
    config.mTestCodesMandatory = upTo(mandatory);
    // With mandatory TestWriteFiles and optional TestPhp, the mandatory set is 1 | 2 = 3 and the
    // full set is 15.
    config.mTestCodes = config.mTestCodesMandatory | upTo(optional);
    return config;
}

void ServerTesterConfig::addCustomErrorMessage(TestCodeError code, const QString &message)
{
    mCustomMessages.insert(code, message);
}
