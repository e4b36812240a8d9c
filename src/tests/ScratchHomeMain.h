#pragma once

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The main of a test whose application reads the user's settings while it is being built:
// every folder of the user points into a scratch home before that. withCurl sets up libcurl
// before the application object and tears it down after, as the program does.
template<typename Test>
int runInScratchHome(int argc, char *argv[], bool withCurl = false)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    std::optional<FetchwireInitializer> curl;
    if (withCurl) {
        curl.emplace();
        CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    }
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    Test test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
