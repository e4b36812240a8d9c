#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

#include <QList>
#include <QString>
#include <QStringList>

// Settings of the web-message editor, one file per editing mode.
class ZARNKIT_EXPORT LocalizerToolSettings : public Serializable
{
public:
    LocalizerToolSettings();
    ~LocalizerToolSettings() override;

    static QString defaultLang();

    void sync() override;
    // Saves the settings when what changed only lays the editor out (widths, splitter, the
    // languages shown): a failure costs the user no work, and is logged with the file and the
    // system's reason rather than asked about at each move.
    void saveLayout();

    // Entry 0 or 1: each editing mode keeps its own geometry.
    QList<int> &geometryTableView(int index);
    QList<int> &geometrySplitter(int index);

    QString mPreferedSourceLang;
    QString mPreferedTargetLang;
    QStringList mCustomLangs;

private:
    QList<int> mHeaderListView0;
    QList<int> mHeaderListView1;
    QList<int> mSplitter0;
    QList<int> mSplitter1;
};
