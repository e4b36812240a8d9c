#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/Widgets/Button/Button.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPointer>
#include <QWidget>

class Button;
class ItemComponent;
class LineEditSLRC;

// The anchor section of the inspector: the name of the selected component's anchor, typed in
// place (low priority), and its removal.
class SITELUNE_EXPORT InspectorAnchor : public QWidget
{
    Q_OBJECT
public:
    explicit InspectorAnchor(QWidget *parent = nullptr);

    void setItem(ItemComponent *item);
    ItemComponent *item() const;
    LineEditSLRC *nameEdit() const { return mNameEdit; }
    Button *removeButton() const { return mRemoveButton; }

signals:
    void modified();
    void modifiedLowPriority();

public slots:
    // Keeps the name: only the anchor's active flag is cleared.
    void removeAnchor();

private:
    ControlSynchronizer mSynchronizer;
    QPointer<LineEditSLRC> mNameEdit;
    QPointer<Button> mRemoveButton;
    QPointer<ItemComponent> mItem;
};
