// Text styles and web fonts: the web-font style sheet over the delivered catalogue (read and
// parsed on every call), and the two site-wide sheet units of a project with 50 styles and
// 10 web fonts, built (reading "styles.xml" and "webfonts.xml") and written; prints the times.

#include "src/Core/Project/Project.h"
#include "src/Core/Styles/EntityGlobalTextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/EntityGlobalWebFonts.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// This is the total the project ends up with, not the number added: the loop below starts from the
// styles already there. The last line of output prints it as the style count.
const int styleCount = 50;
const int rounds = 20;
// Styles cycle through all ten names. The web font loop starts at index 1, so it adds nine of them
// and leaves out the first.
const QStringList families = {"Open Sans", "Roboto", "Lato", "Montserrat", "Oswald",
                              "Raleway", "Merriweather", "Lobster", "Pacifico", "Nunito"};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before any path is asked for, so that the standard locations are the test ones and the
    // removal below does not touch a user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // The delivered copy only: no downloaded one of an earlier run.
    QFile::remove(GFontInfos::downloadedCatalogPath());
    GFontInfos catalogue;
    if (!catalogue.loadJsonGFontFromFilePath(GFontInfos::deliveredCatalogPath())) {
        std::fprintf(stderr, "no delivered catalogue at %s\n", qPrintable(GFontInfos::deliveredCatalogPath()));
        return 1;
    }

    // Declared before the projects, so it is destroyed after them; its destructor removes the site
    // and the published output together.
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // One object only writes the new project file; the other opens the folder and serves the rest
    // of the bench.
    Project record;
    Project project;
    if (!record.saveNewProject(folder + Project::projectFileName()) || !project.openProject(folder, false)) {
        std::fprintf(stderr, "cannot open a project in %s\n", qPrintable(folder));
        return 1;
    }
    {
        // The two managers that edit live in this block alone: they are gone before the read-only
        // manager and the sheet units are made.
        TextStyleManager styles(&project);
        // Tops up what the manager already holds: with 3 styles present, i runs from 3 to 49 and
        // 47 are added.
        for (int i = styles.styles().size(); i < styleCount; ++i) {
            auto *style = new TextStyle;
            style->setName(QStringLiteral("Style %1").arg(i));
            style->setFont(families.at(i % families.size()), 1);
            style->setFontSize(QString::number(10 + i));
            style->setBold(i % 2);
            // Each component must stay within 0 to 255. The last style, i = 49, gives 245 and 10;
            // a styleCount above 52 would leave the range, as i = 52 gives 260.
            style->setColor(QColor::fromRgb(i * 5, 0, 255 - i * 5));
            style->setAlign(i % 5);
            style->setLineHeight(100 + i);
            styles.addStyle(style);
        }
        WebFontManager fonts(&project);
        for (int i = 1; i < families.size(); ++i) {
            auto *font = new WebFont;
            font->setName(families.at(i));
            const QPair<bool, bool> variants = catalogue.boldItalicVariants(families.at(i));
            font->setVariants(variants.first, variants.second);
            fonts.addFont(font);
        }
        // The styles are saved first, and a failure there skips the fonts; either failure ends the
        // bench before anything is timed.
        if (!styles.save() || !fonts.save()) {
            std::fprintf(stderr, "cannot save the styles or the fonts\n");
            return 1;
        }
    }

    WebFontManager fonts(&project, TextStyleManager::ReadOnly);
    QElapsedTimer timer;
    timer.start();
    int lines = 0;
    for (int i = 0; i < rounds; ++i)
        lines = fonts.css(false).count(QLatin1Char('\n'));
    // Nanoseconds to milliseconds, then the mean: 40,000,000 ns over 20 rounds is 2 ms a call.
    const double cssMs = timer.nsecsElapsed() / 1e6 / rounds;

    SynchronizationContext context(&project);
    // The mode and the local folder are set before rootPath() is asked, because the folder created
    // next is the one the context answers with.
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.path() + QStringLiteral("/out"));
    QDir().mkpath(context.rootPath());
    qint64 buildNs = 0;
    qint64 writeNs = 0;
    for (int i = 0; i < rounds; ++i) {
        // The units are made anew in each round, so that their construction is measured 20 times.
        // Their destruction falls after the second reading of the timer and counts in neither sum.
        timer.restart();
        EntityGlobalTextStyle styleUnit(&project);
        EntityGlobalWebFonts fontUnit(&project);
        buildNs += timer.nsecsElapsed();
        timer.restart();
        if (!styleUnit.synchronize(&context) || !fontUnit.synchronize(&context)) {
            std::fprintf(stderr, "a sheet could not be written\n");
            return 1;
        }
        writeNs += timer.nsecsElapsed();
    }

    std::printf("catalogue of %d families; WebFontManager::css of %d fonts (%d lines): %.2f ms per call\n",
                int(catalogue.families().size()), int(fonts.fonts().size()), lines, cssMs);
    std::printf("%d styles, %d web fonts: both sheet units built in %.2f ms, written in %.2f ms (mean of %d runs)\n",
                styleCount, int(fonts.fonts().size()), buildNs / 1e6 / rounds, writeNs / 1e6 / rounds, rounds);
    return 0;
}
