// A generation or publication log with the journal a killed run left beside it, read and
// replayed as a run does before it starts. The input is the log, then optionally a line
// "@@journal@@" and the journal. Whatever was read must save, and read back the same. The
// journal is read as a project's stream of the local folder's changes too ("@@folder@@" standing
// for the folder it lies in): a mark appended to it follows the last one and reads back.
// A mutation cannot forge a record's checksum: each whole line of the journal is signed here
// (its last field replaced when it has a checksum's length, else one added), so that mutated
// records reach the replay. A last line without a line break stays as it is, cut short.
#include "FuzzSupport.h"

#include "src/WebSynchronization/SynchroLogger/LocalFolderChanges.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QString logPath;
QString savedPath;
QString changesPath;
const QByteArray JournalMark("@@journal@@\n");
const int ChecksumLength = 16;

QByteArray signedJournal(const QByteArray &journal)
{
    QList<QByteArray> lines = journal.split('\n');
    const QByteArray cut = lines.takeLast();
    QByteArray result;
    for (const QByteArray &line : qAsConst(lines)) {
        const int tab = line.lastIndexOf('\t');
        const QByteArray body = tab >= 0 && line.size() - tab - 1 == ChecksumLength ? line.left(tab) : line;
        result += body + '\t'
                  + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().left(ChecksumLength) + '\n';
    }
    return result + cut;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startApplication();
    logPath = FuzzSupport::scratch() + SynchroLogger::fileName();
    savedPath = FuzzSupport::scratch() + QStringLiteral("saved.xml");
    changesPath = FuzzSupport::scratch() + QStringLiteral("local_folder_changes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytesOf(data, size);
    const int mark = input.indexOf(JournalMark);
    const QString journalPath = SynchroLogJournal::journalPath(logPath);
    QFile::remove(journalPath);
    if (!FuzzSupport::writeFile(logPath, mark < 0 ? input : input.left(mark)))
        std::abort();
    if (mark >= 0 && !FuzzSupport::writeFile(journalPath, signedJournal(input.mid(mark + JournalMark.size()))))
        std::abort();

    if (mark >= 0) {
        // The folder the stream names, where the input says so: one made for another is made anew.
        QByteArray stream = input.mid(mark + JournalMark.size());
        stream.replace("@@folder@@", QFileInfo(FuzzSupport::scratch()).canonicalFilePath().toUtf8());
        if (!FuzzSupport::writeFile(changesPath, signedJournal(stream)))
            std::abort();
        LocalFolderChanges changes(changesPath);
        if (!changes.open()) {
            fprintf(stderr, "the changes cannot be read\n");
            std::abort();
        }
        const LocalFolderChanges::Position before = changes.last();
        // The append ends a last record cut but for its line break, which then reads: the mark
        // follows the stream as a copy of it reads once ended.
        const QString endedPath = changesPath + QStringLiteral(".ended");
        QFile::remove(endedPath);
        LocalFolderChanges ended(endedPath);
        if (!QFile::copy(changesPath, endedPath) || !SynchroLogJournal::endCutRecord(endedPath) || !ended.open()) {
            fprintf(stderr, "the changes cannot be read once ended\n");
            std::abort();
        }
        const LocalFolderChanges::Position following = ended.last();
        // Past a mark that did not read, the place before the marks left names no mark.
        const bool placed = ended.holds(before);
        QList<LocalFolderChanges::Mark> between;
        if (placed && !ended.marksAfter(before, following, &between)) {
            fprintf(stderr, "the changes once ended give no marks after a place they hold\n");
            std::abort();
        }
        const bool anew = following.number + 1 >= LocalFolderChanges::MaxNumber;
        QList<LocalFolderChanges::Mark> marks;
        if (!changes.append(RefreshPages, {QStringLiteral("pages/fuzzed.xml")}) || !changes.open()
            || !changes.holds(changes.last()) || changes.last().number != (anew ? 1 : following.number + 1)
            || (changes.last().identity == following.identity) == anew
            || (placed && !anew
                && (!changes.marksAfter(before, changes.last(), &marks) || marks.size() != between.size() + 1
                    || marks.last().kind != RefreshPages))) {
            fprintf(stderr, "a mark appended to the changes does not read back after the last one\n");
            std::abort();
        }
    }

    SynchroLogger log;
    const bool read = log.load(logPath);
    const bool replayed = SynchroLogJournal::replay(logPath, &log);
    if (!read && !replayed)
        return 0;
    if (!log.save(savedPath)) {
        fprintf(stderr, "log read from the fuzzed files cannot be saved\n");
        std::abort();
    }
    SynchroLogger again;
    if (!again.load(savedPath) || again.toString() != log.toString()) {
        fprintf(stderr, "log read from the fuzzed files does not read back the same once saved\n");
        std::abort();
    }
    return 0;
}
