#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/PagePanel/PagePanel.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QDialogButtonBox>
#include <QPointer>

class PagePanel;
class VirtualStandardItem;

// Picks one page of the site in a read-only page tree. A forbidden key (the sub page being
// edited, which cannot include itself) is refused with a message and the dialog stays open.
class SITELUNE_EXPORT PageDialog : public Dialog
{
    Q_OBJECT
public:
    PageDialog(QWidget *parent, int treeMode, const QString &forbiddenKey);

    void setCurrentKey(const QString &key);
    QString selectedKey() const { return mSelectedKey; }
    PagePanel *pagePanel() const { return mPanel; }
    QDialogButtonBox *buttonBox() const { return mButtons; }

public slots:
    void accept() override;
    void onSelectionChanged(VirtualStandardItem *item);
    void onDoubleClicked(VirtualStandardItem *item);

protected:
    // Only a page other than the one it opened on is a choice to keep.
    bool holdsWork() const override;

private:
    QString mForbiddenKey;
    QString mOpenedKey;
    QPointer<PagePanel> mPanel;
    QString mSelectedKey;
    QPointer<QDialogButtonBox> mButtons;
};
