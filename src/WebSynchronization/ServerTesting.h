#pragma once

#include "src/sitelune_global.h"

class ServerSettings;
class QWidget;

// Runs the interactive server test on a copy of the settings and stores its outcome with the
// settings in the connection wallet; a wallet that cannot be saved is said, with the system's
// reason. Does nothing while a modal window is open, so that a
// test asked for from a queued signal never stacks over another dialog.
SITELUNE_EXPORT void testServerSettingsInDialog(QWidget *parent, const ServerSettings &settings);
