#pragma once

#include <QString>

// A local account for the FTP and SSH servers of the tests: both authenticate system users.
// Created on first use (the tests run as root); its password is set anew on each call.
namespace PeerUser {

QString name();

// Creates the account when missing and sets its password; false with a reason otherwise.
bool ensure(const QString &password, QString *why);

// Makes a folder the account's own, and lets the account pass through every parent folder.
bool prepareFolder(const QString &path, QString *why);

} // namespace PeerUser
