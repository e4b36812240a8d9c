#include "platform/log/Log.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/Shell/ApplicationStart.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QThread>

namespace {

// The chooser imports the archive as its Import button does, then closes; the import's job is
// held for ever at the entry named, which the log tells.
void importFromTheChooser(const QString &archive, const QString &heldEntry)
{
    ProjectImportExport::setFileAsker(
        [archive](QWidget *, bool, const QString &, const QString &, const QString &) { return archive; });
    ProjectImportExport::setEntryHookForTests([heldEntry](const QString &entry) {
        if (entry != heldEntry)
            return;
        SLLOG(LogInfo) << "import held at" << entry;
        for (;;)
            QThread::sleep(1);
    });
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *chooser = qobject_cast<ProjectManagerDialog *>(&dialog);
        if (!chooser)
            return 0;
        DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
        chooser->projectManager()->importProjectFromArchive();
        return 0;
    });
}

} // namespace

// The program as the start-up tests run it: the same start, with answers taken from the
// test's environment. SITELUNE_TEST_CHOOSER answers the project chooser ("close" closes it,
// any other value opens the project of that name); SITELUNE_TEST_CHOOSER_IMPORT names an
// archive that the chooser imports instead, held at the entry SITELUNE_TEST_HELD_ENTRY names;
// SITELUNE_TEST_WEBFONTS_URL names the web-font catalogue server, so that no run reaches the
// real one.
int main(int argc, char *argv[])
{
    return ApplicationStart::run(argc, argv, [] {
        const QString answer = qEnvironmentVariable("SITELUNE_TEST_CHOOSER");
        if (!answer.isEmpty())
            DialogBase::setTestAnswerer(ProjectManagerDialog::scriptedAnswer(answer));
        const QString archive = qEnvironmentVariable("SITELUNE_TEST_CHOOSER_IMPORT");
        if (!archive.isEmpty())
            importFromTheChooser(archive, qEnvironmentVariable("SITELUNE_TEST_HELD_ENTRY"));
        const QString url = qEnvironmentVariable("SITELUNE_TEST_WEBFONTS_URL");
        if (!url.isEmpty())
            GoogleFontRetriever::setSourceUrl(url);
    });
}
