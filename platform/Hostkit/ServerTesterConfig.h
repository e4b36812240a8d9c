#pragma once

#include "hostkit_global.h"

#include <QFlags>
#include <QMap>
#include <QString>

// Which tests a server test runs, in order, and the messages it shows for its errors.
class HOSTKIT_EXPORT ServerTesterConfig
{
public:
    // In the order the tests run.
    enum TestCode : int {
        TestNone = 0,
        TestConnection = 1,
        TestWriteFiles = 2,
        TestHttpAccess = 4,
        TestPhp = 8,
    };
    Q_DECLARE_FLAGS(TestCodes, TestCode)

    enum TestCodeError : int {
        NoError = 0,
        ErrorConnection = 1,
        ErrorUnauthorized = 2,
        ErrorWriteFiles = 3,
        ErrorHttpAccess = 4,
        ErrorPhpNotActive = 5,
        ErrorPhpVersion = 6,
        ErrorPhpMail = 7,
        ErrorPhpSession = 8,
        ErrorCleanUp = 9,
        ErrorPhpUpload = 10,
    };

    // Every test up to mandatory must pass; the later ones up to optional run and report.
    static ServerTesterConfig testInOrderUpTo(TestCodes mandatory, TestCodes optional);

    TestCodes testCodes() const { return mTestCodes; }
    TestCodes testCodesMandatory() const { return mTestCodesMandatory; }

    void addCustomErrorMessage(TestCodeError code, const QString &message);
    // The custom message of the code; empty when the tester's own applies.
    QString customErrorMessage(TestCodeError code) const { return mCustomMessages.value(code); }

private:
    TestCodes mTestCodes;
    TestCodes mTestCodesMandatory;
    QMap<int, QString> mCustomMessages;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ServerTesterConfig::TestCodes)
