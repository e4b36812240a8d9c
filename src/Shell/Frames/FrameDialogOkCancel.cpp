#include "FrameDialogOkCancel.h"

#include "ModifierManager.h"
#include "ToolBarFrame.h"

#include <QPushButton>

FrameDialogOkCancel::FrameDialogOkCancel(QWidget *parent, const QString &title)
    : FrameDialogBaseSL(parent, title)
{
}

void FrameDialogOkCancel::initToolBar()
{
    if (mSave)
        return;
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("bt_cancel"));
    mSave = new QPushButton(tr("Save and close"));
    mSave->setObjectName(QStringLiteral("bt_save_close"));
    toolBar()->addButtonRight(cancel);
    toolBar()->addButtonRight(mSave);
    connect(cancel, &QPushButton::clicked, this, &FrameDialogOkCancel::reject);
    connect(mSave, &QPushButton::clicked, this, &FrameDialogOkCancel::saveAndClose);
    connect(modifierManager(), &ModifierManager::modifiedChanged, mSave, [this](bool modified) {
        QFont font = mSave->font();
        font.setBold(modified);
        mSave->setFont(font);
    });
}

void FrameDialogOkCancel::saveAndClose()
{
    tryForcedSave();
    modifierManager()->setModified(false);
    accept();
}
