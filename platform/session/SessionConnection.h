#pragma once

#include "platform/slplatform_global.h"

// The connection to the desktop session manager, which Qt's X11 platform holds. When the
// connection breaks (the session manager crashed or went away), the session library's default
// answer is to exit the process at once, unsaved work and all.
namespace SessionConnection {

// Makes a lost connection end nothing: the program runs on without a session. Installed once,
// before the application object connects to the session manager.
SLPLATFORM_EXPORT void keepRunningWhenLost();

} // namespace SessionConnection
