#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

// The counts of one import of an older-format site, filled by its reader.
class SITELUNE_EXPORT MigrationInfos : public Serializable
{
public:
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
};
