#pragma once

#include "src/sitelune_global.h"

// The counts of one import of an older-format site.
class SITELUNE_EXPORT MigrationInfos
{
public:
    int conn_settings = 0;
    int gallery_count = 0;
    int gallery_images_count = 0;
    int res_count = 0;
    int page_count = 0;
    int template_count = 0;
};
