#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPoint>

// Base of the small dialogs that the text editor's tool bar opens beside itself: each show
// places the dialog next to its parent, the tool bar.
class SITELUNE_EXPORT AddonWidget : public Dialog
{
    Q_OBJECT
public:
    // Vertical side first, then the width the right edge is computed with.
    enum PositionMode {
        AboveParentWidth = 0,
        AboveOwnWidth = 1,
        BelowParentWidth = 2,
        BelowOwnWidth = 3
    };

    explicit AddonWidget(QWidget *parent);

    void setPositionMode(int mode) { mPositionMode = mode; }
    int positionMode() const { return mPositionMode; }
    // Moves the right edge by the offset from the parent's top-right point; -1 for none.
    void setHorizontalOffset(int offset) { mHorizontalOffset = offset; }

    virtual void placeNearParent();

signals:
    void shown();

public slots:
    // The tool bar's moves carry old position minus new position.
    void onDeltaMoveRequest(QPoint delta);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int mPositionMode = AboveParentWidth;
    int mHorizontalOffset = -1;
};
