/*
 * Checks the web files the program ships in two ways. A data-driven test reads named files from
 * the program's data folder and looks for a marker text in each; its table joins a fixed list with
 * rows derived from the social network codes. A second test walks the web resources of the source
 * tree instead, and has node and php check the syntax of the scripts it finds there. The two tests
 * share no changing state, so either can run alone.
 */
#include "src/FrameSocial/SocialBaseData.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

namespace {

// Initialised before main() runs, so programDataDir() has to work without an application object.
// No separator is added here: its result has to end with one.
const QString ResourcesDir = TestSupport::programDataDir() + QStringLiteral("web_resources");

} // namespace

class TestWebResources : public QObject
{
    Q_OBJECT
private slots:
    void namedResourceIsThere_data();
    void namedResourceIsThere();
    void ownScriptsAndHelpersParse();
};

void TestWebResources::namedResourceIsThere_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("marker");
    // An empty marker asks only that the file exist and have content. Where a marker holds a
    // version, replacing the library fails its row until the marker follows.
    const QList<QPair<QString, QString>> rows = {
        {"all/sl_bootstrap/css/bootstrap.min.css", "Bootstrap v3.4.1"},
        {"all/sl_bootstrap/fonts/glyphicons-halflings-regular.woff2", ""},
        {"all/sl_bootstrap/js/jquery.min.js", "jQuery v3"},
        {"all/sl_bootstrap/js/bootstrap.min.js", "Bootstrap v3.4.1"},
        {"all/sl_general.css", ""},
        {"all/sl_animate/animate.min.css", "animate.css"},
        {"all/sl_animate/wow.min.js", "WOW"},
        {"all/sl_share/sl-share.css", ".sl-sharebar"},
        {"all/sl_share/sl-share.js", "sl-button-sharebar"},
        {"all/sl_gallery/css/blueimp-gallery.min.css", ".blueimp-gallery"},
        {"all/sl_gallery/js/blueimp-gallery.min.js", "blueimp"},
        {"all/sl_gallery/js/sl_galleries.js", "blueimp.Gallery"},
        {"all/sl_gallery/img/close.svg", ""},
        {"all/sl_js/sl_vanilla.js", "SlVanilla"},
        {"all/sl_js/sl_bootstrap_util.js", "sl$"},
        {"all/sl_js/validator.min.js", "Validator v0.11.9"},
        {"all/sl_js/sl_common.js", "#sl_to_the_top"},
        {"all/sl_js/parallax.js", "parallax.js v1.5.0"},
        {"all/sl_js/lazyload.min.js", "LazyLoad"},
        {"all/sl_js/sl_form.js", "g-recaptcha-response"},
        {"all/sl_js/sl_RCD.js", "contextmenu"},
        {"all/sl_js/cookieconsent.js", "cookieconsent"},
        {"all/sl_js/cookieconsent.css", ".cc-window"},
        {"all/sl_php/slStaticFunction.php", "slRetrievePostParameter"},
        {"all/sl_php/slErrorFunction.php", "slGetError"},
        {"all/sl_php/pwd_template.html", "{{URL}}"},
        {"all/sl_php/phpmailer/src/PHPMailer.php", "class PHPMailer"},
        {"all/sl_php/phpmailer/src/SMTP.php", "class SMTP"},
        {"all/sl_php/phpmailer/src/Exception.php", "class Exception"},
        {"preview/sl_js/iframeResizer.min.js", "contentWindow"},
        {"preview/sl_js/zeroduIframePreviewHandler.js", "_top"},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    // Every network of the social bar has its icon, drawn in white, with the set's licence.
    for (int code = 1; code <= SocialBaseData::networkCount(); ++code) {
        // Codes start at 1, and the network's key names its file: a key "abc" would ask for
        // all/sl_share/icons/abc.svg. A network added without its icon fails here.
        const QString icon = QStringLiteral("all/sl_share/icons/%1.svg").arg(SocialBaseData::networkInfo(code, SocialBaseData::NetworkKey));
        QTest::newRow(qPrintable(icon)) << icon << QStringLiteral("<svg fill=\"#ffffff\"");
        // Its licence asks that the change be said, beside the set's attribution.
        QTest::newRow(qPrintable(icon + QStringLiteral(" says it was changed")))
            << icon << QStringLiteral("Copyright 2024 Fonticons, Inc. --><!-- Changed from the original icon: drawn in white");
    }
    QTest::newRow("all/sl_share/icons/LICENSE.txt") << QStringLiteral("all/sl_share/icons/LICENSE.txt")
                                                    << QStringLiteral("CC BY 4.0");
}

void TestWebResources::namedResourceIsThere()
{
    QFETCH(QString, path);
    QFETCH(QString, marker);
    const QByteArray content = TestSupport::readFile(ResourcesDir + QLatin1Char('/') + path);
    QVERIFY2(!content.isEmpty(), qPrintable(path + QStringLiteral(" is missing or empty")));
    if (!marker.isEmpty())
        QVERIFY2(content.contains(marker.toUtf8()), qPrintable(path + QStringLiteral(" is not the expected file")));
}

void TestWebResources::ownScriptsAndHelpersParse()
{
    SL_REQUIRE_PROGRAM(node, "node");
    SL_REQUIRE_PROGRAM(php, "php");
    const QString source = TestSupport::sourcePath(QStringLiteral("data/web_resources"));
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QString program;
        QStringList arguments;
        if (file.endsWith(QLatin1String(".js"))) {
            program = node;
            // Both programs only parse the file in these modes and run none of it, so scripts that
            // expect a browser or a web server can be checked.
            arguments = QStringList{QStringLiteral("--check"), file};
        } else if (file.endsWith(QLatin1String(".php"))) {
            program = php;
            arguments = QStringList{QStringLiteral("-l"), file};
        } else {
            // Other kinds of file are passed over before the count, so they do not help to reach
            // the minimum below.
            continue;
        }
        const TestSupport::ProcessResult result = TestSupport::run(program, arguments);
        // The first file that fails ends the test, so files after it in the walk go unchecked in
        // that run.
        QVERIFY2(result.exitCode == 0, qPrintable(file + QLatin1Char('\n') + QString::fromUtf8(result.out + result.err)));
        ++checked;
    }
    // With a wrong source path the loop would run zero times and nothing would fail; the minimum
    // turns that into a failure.
    QVERIFY(checked >= 10);
}

QTEST_GUILESS_MAIN(TestWebResources)
#include "tst_webresources.moc"
