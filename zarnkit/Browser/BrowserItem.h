#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>

// One browser program, by the path of its executable.
class ZARNKIT_EXPORT BrowserItem
{
public:
    BrowserItem() = default;
    explicit BrowserItem(const QString &program);

    const QString &program() const { return mProgram; }

private:
    QString mProgram;
};
