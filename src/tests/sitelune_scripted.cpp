#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/Shell/ApplicationStart.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

// The program as the start-up tests run it: the same start, with two answers taken from the
// test's environment. SITELUNE_TEST_CHOOSER answers the project chooser ("close" closes it,
// any other value opens the project of that name); SITELUNE_TEST_WEBFONTS_URL names the
// web-font catalogue server, so that no run reaches the real one.
int main(int argc, char *argv[])
{
    return ApplicationStart::run(argc, argv, [] {
        const QString answer = qEnvironmentVariable("SITELUNE_TEST_CHOOSER");
        if (!answer.isEmpty())
            DialogBase::setTestAnswerer(ProjectManagerDialog::scriptedAnswer(answer));
        const QString url = qEnvironmentVariable("SITELUNE_TEST_WEBFONTS_URL");
        if (!url.isEmpty())
            GoogleFontRetriever::setSourceUrl(url);
    });
}
