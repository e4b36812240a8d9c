/*
 * Reads and writes a database server's connection settings through one sync() for both directions.
 * The password is handed over as an object of its own, which does its own enciphering.
 */
#include "SQLSettings.h"

#include "Serializable/SContext.h"

SQLSettings::SQLSettings()
    : Serializable(false)
{
}

SQLSettings::~SQLSettings() = default;

int SQLSettings::port() const
{
    // The default is applied on reading only; mPort itself stays -1, and sync() passes on that raw
    // value. A stored 0 is returned as 0.
    return mPort == -1 ? DEFAULT_SQL_PORT : mPort;
}

void SQLSettings::sync()
{
    SContext *const c = context();
    c->sync(QStringLiteral("host"), mHost);
    c->sync(QStringLiteral("port"), mPort);
    c->sync(QStringLiteral("database"), mDatabase);
    c->sync(QStringLiteral("user"), mUser);
    c->sync(QStringLiteral("pwd"), mPassword);
}

void SQLSettings::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const SQLSettings *>(&other))
        *this = *settings;
    else
        Serializable::copy(other);
}
