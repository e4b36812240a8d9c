#pragma once

#include "CssBlock.h"

#include <QList>
#include <QSet>
#include <QString>

// What the writers collect for the page being written.
class PageSynchroContext
{
public:
    // Keeps the first block of each key, in the order of first addition.
    void addCssBlock(const CssBlock &block);
    const QList<CssBlock> &cssBlocks() const { return mCssBlocks; }

    QString lang;
    // Key of the page being written.
    QString pageKey;

private:
    QList<CssBlock> mCssBlocks;
    QSet<QString> mCssBlockKeys;
};
