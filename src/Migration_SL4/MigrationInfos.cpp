/*
 * Lets a serialization context read or write the counts of an import, and copies one report into
 * another.
 */
#include "MigrationInfos.h"

#include "Serializable/SContext.h"

MigrationInfos::MigrationInfos()
    : Serializable(false)
{
}

MigrationInfos::~MigrationInfos() = default;

void MigrationInfos::sync()
{
    context()->sync(QStringLiteral("conn_settings"), conn_settings);
    context()->sync(QStringLiteral("gallery_count"), gallery_count);
    context()->sync(QStringLiteral("gallery_images_count"), gallery_images_count);
    context()->sync(QStringLiteral("res_count"), res_count);
    context()->sync(QStringLiteral("page_count"), page_count);
    context()->sync(QStringLiteral("template_count"), template_count);
}

void MigrationInfos::copy(const Serializable &other)
{
    // An object of another type changes nothing. Unlike sync, the assignment also takes the server
    // outcome and the file lists.
    if (const auto *infos = dynamic_cast<const MigrationInfos *>(&other))
        *this = *infos;
}
