#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class QuaZip;
class WholeSaveFile;

// A zip archive created whole or not at all. It is written beside its file under another name
// and put in place only once the zip library has written its directory and every byte of it is
// on disk: the library writes the directory last, from the file's buffer, as it closes, and
// says nothing when that last flush fails. An earlier archive of the same name stays as it was
// until then; an archive not committed leaves nothing behind.
class ZARNKIT_EXPORT WholeZipArchive
{
    Q_DECLARE_TR_FUNCTIONS(WholeZipArchive)
public:
    explicit WholeZipArchive(const QString &path);
    ~WholeZipArchive();
    WholeZipArchive(const WholeZipArchive &) = delete;
    WholeZipArchive &operator=(const WholeZipArchive &) = delete;

    // Opens the archive for its entries; false with the reason in error.
    [[nodiscard]] bool open(QString *error = nullptr);
    // The archive to add entries to, once open() said yes.
    QuaZip &zip() const;
    // Why adding an entry failed when the disk refused it, in the system's words; empty when
    // the file took every byte so far.
    QString writeFailure();
    // Closes the archive and puts it in place; false, with the reason in error, when it is not
    // whole, leaving any earlier archive of the same name as it was.
    [[nodiscard]] bool commit(QString *error = nullptr);

private:
    std::unique_ptr<WholeSaveFile> mFile;
    std::unique_ptr<QuaZip> mZip;
};
