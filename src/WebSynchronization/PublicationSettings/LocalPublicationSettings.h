#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QString>

// Publication into a folder of the local disk instead of a server.
class SITELUNE_EXPORT LocalPublicationSettings : public Serializable
{
public:
    LocalPublicationSettings();

    void sync() override;
    void copy(const Serializable &other) override;

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    QString localFolder() const { return mLocalFolder; }
    void setLocalFolder(const QString &folder) { mLocalFolder = folder; }
    // The cleaned folder with a trailing "/" when enabled; empty when disabled or unset.
    QString folderPath() const;

private:
    bool mEnabled = false;
    QString mLocalFolder;
};
