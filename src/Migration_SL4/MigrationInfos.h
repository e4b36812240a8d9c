#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QString>
#include <QStringList>

// The counts of one import of an older-format site, filled by its reader.
class SITELUNE_EXPORT MigrationInfos : public Serializable
{
public:
    // What became of the older site's server setting.
    enum ServerOutcome {
        NoServer,
        ServerAdded,
        ServerAlreadyInWallet,
        ServerNotSaved,
    };

    MigrationInfos();
    MigrationInfos(const MigrationInfos &other) = default;
    MigrationInfos &operator=(const MigrationInfos &other) = default;
    ~MigrationInfos() override;

    void sync() override;
    void copy(const Serializable &other) override;

    // A server setting was added to the wallet.
    bool conn_settings = false;
    int gallery_count = 0;
    int gallery_images_count = 0;
    int res_count = 0;
    // Page files made from pages, and from templates and footers.
    int page_count = 0;
    int template_count = 0;

    // Not written with the counts: the report names the server.
    ServerOutcome server_outcome = NoServer;
    // The wallet's entry as its list shows it: the one added, or the one already there.
    QString server_label;
    // The system's reason when the wallet could not be saved.
    QString server_error;
    // Files of the site that are there but could not be read, each as "file: reason".
    QStringList unread_files;
    // Pages of the site whose page file could not be written, each as "file: reason".
    QStringList unsaved_pages;
    // Resources and album photos of the site that could not be copied into the project, each
    // as "file: reason".
    QStringList uncopied_files;
    // Files of the project that the import could not write beside what it imported (the names
    // and folders shown in the trees), each in the sentence that names the file and why.
    QStringList unwritten_files;
};
