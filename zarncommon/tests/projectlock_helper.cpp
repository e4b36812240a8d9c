// Second process for the project lock test.
//   projectlock_helper try <folder> <name>   tries once, prints the result and the message
//   projectlock_helper hold <folder> <name>  holds the lock until its input closes
#include "zarncommon/Files/ProjectFileLocker.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const std::string mode = argv[1];
    ProjectFileLocker locker;
    QString err;
    const bool ok = locker.openNewProjectFolder(QString::fromLocal8Bit(argv[2]),
                                                QString::fromLocal8Bit(argv[3]), &err);
    std::cout << (ok ? "locked" : "refused") << '\n' << err.toStdString() << std::endl;
    if (mode == "hold" && ok) {
        std::string line;
        std::getline(std::cin, line);
    }
    return 0;
}
