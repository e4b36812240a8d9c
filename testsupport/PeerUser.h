#pragma once

#include <QString>

// A local account for the FTP and SSH servers of the tests: both authenticate system users.
// Created on first use (the tests run as root). Tests run side by side and share the account,
// so it has one password for all of them.
namespace PeerUser {

QString name();
// Holds characters that must be escaped in URLs.
QString password();

// Creates the account when missing and sets its password, which must be password(); false with
// a reason otherwise.
bool ensure(const QString &password, QString *why);

// Makes a folder the account's own, and lets the account pass through every parent folder.
bool prepareFolder(const QString &path, QString *why);

} // namespace PeerUser
