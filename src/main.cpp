/*
 * Hands the command line to ApplicationStart::run and returns its result as exit code.
 */
#include "src/Shell/ApplicationStart.h"

int main(int argc, char *argv[])
{
    return ApplicationStart::run(argc, argv);
}
