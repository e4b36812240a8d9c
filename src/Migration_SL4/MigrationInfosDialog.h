#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"

class MigrationInfos;

// The report of an import of an older-format site: a line per kind of thing imported.
class SITELUNE_EXPORT MigrationInfosDialog : public SLDialog
{
    Q_OBJECT
public:
    MigrationInfosDialog(QWidget *parent, const MigrationInfos *infos);
};
