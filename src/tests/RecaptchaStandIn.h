#pragma once

// A stand-in of the reCAPTCHA service for the contact-form tests: a php -S of its own that
// records every request and answers the check as the service would.

#include "testsupport/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

// Records each request in "requests.log" (one JSON object a line); "token-good" passes the
// check; the script "api.js" is served from the root when a test wrote one.
const char RecaptchaStandInRouter[] = R"(<?php
$uri = $_SERVER['REQUEST_URI'];
$record = array('method' => $_SERVER['REQUEST_METHOD'], 'uri' => $uri, 'body' => file_get_contents('php://input'));
file_put_contents(__DIR__ . '/requests.log', json_encode($record) . "\n", FILE_APPEND | LOCK_EX);
if (strpos($uri, '/recaptcha/api/siteverify') === 0) {
    header('Content-Type: application/json');
    header('Access-Control-Allow-Origin: *');
    $response = isset($_POST['response']) ? $_POST['response'] : '';
    echo json_encode(array('success' => $response === 'token-good'));
    return true;
}
if (strpos($uri, '/recaptcha/api.js') === 0 && is_file(__DIR__ . '/api.js')) {
    header('Content-Type: application/javascript');
    readfile(__DIR__ . '/api.js');
    return true;
}
http_response_code(404);
return true;
)";

class RecaptchaStandIn
{
public:
    ~RecaptchaStandIn() { TestSupport::stopProcess(mProcess); }

    bool start(QString *why)
    {
        if (!mRoot.isValid()
            || !TestSupport::writeFile(mRoot.filePath(QStringLiteral("router.php")), RecaptchaStandInRouter)) {
            *why = QStringLiteral("no scratch folder for the reCAPTCHA stand-in");
            return false;
        }
        mPort = TestSupport::freePort();
        return TestSupport::startServer(mProcess, TestSupport::findProgram(QStringLiteral("php")),
                                        {QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(mPort), QStringLiteral("-t"),
                                         mRoot.path(), mRoot.filePath(QStringLiteral("router.php"))},
                                        mPort, why);
    }

    bool setScript(const QByteArray &script) { return TestSupport::writeFile(mRoot.filePath(QStringLiteral("api.js")), script); }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(mPort); }

    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> list;
        for (const QByteArray &line : TestSupport::readFile(mRoot.filePath(QStringLiteral("requests.log"))).split('\n')) {
            if (!line.isEmpty())
                list << QJsonDocument::fromJson(line).object();
        }
        return list;
    }

private:
    QTemporaryDir mRoot;
    QProcess mProcess;
    quint16 mPort = 0;
};
