#pragma once

#include "fetchwire/fetchwire_global.h"

#include "FTPSettings.h"
#include "Serializable/Serializable.h"

// Publication server settings stored as XML. The password is always written enciphered; a
// file of an older version with the password in clear still reads.
class FETCHWIRE_EXPORT FTPSettingsSerializable : public FTPSettings, public Serializable
{
public:
    FTPSettingsSerializable();
    FTPSettingsSerializable(const FTPSettingsSerializable &other) = default;
    FTPSettingsSerializable(FTPSettingsSerializable &&other) = default;
    FTPSettingsSerializable &operator=(const FTPSettingsSerializable &other) = default;
    FTPSettingsSerializable &operator=(FTPSettingsSerializable &&other) = default;
    ~FTPSettingsSerializable() override;

    void sync() override;
    void copy(const Serializable &other) override;

private:
    void syncPassword();
};
