#pragma once

#include "src/sitelune_global.h"

#include <functional>

class MainWindow;

// The whole run of the program, from its identity to the end of the event loop. main() calls it;
// scripted runs (the start-up tests' own executable) call it with a set-up of their own, which
// runs once the application object exists, just before the main window and its project chooser.
class SITELUNE_EXPORT ApplicationStart
{
public:
    static int run(int argc, char *argv[], const std::function<void()> &beforeMainWindow = {});
    // Ends the application's loop once the window accepts its close, whatever other window is
    // still shown then or later.
    static void endWithMainWindow(MainWindow &window);
};
