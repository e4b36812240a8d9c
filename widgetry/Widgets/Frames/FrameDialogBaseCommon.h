#pragma once

#include "widgetry/widgetry_global.h"

#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QColor>
#include <QPointer>

class FrameDialogMgr;
class QEventLoop;
class QScrollArea;
class QVBoxLayout;

// Base of the full-window frames shown inside the main window through FrameDialogMgr. A frame
// pushes itself when built; exec() runs a local loop until done(), then the frame is popped
// and the frame below shows again. Without a manager it runs as a window-modal dialog.
class WIDGETRY_EXPORT FrameDialogBaseCommon : public DialogBase
{
    Q_OBJECT
    friend class FrameDialogMgr;
    friend class WindowSwitcherDialog;

public:
    static constexpr int COMMON_WIDTH_FRAME = 1000;

    explicit FrameDialogBaseCommon(QWidget *parent, const QString &title = QString());
    ~FrameDialogBaseCommon() override;

    static FrameDialogMgr *frameDialogManager();
    static void setDialogBackgroundDefault(const QColor &color);

    int exec() override;
    // The title as given, as the tile or the button that opened the frame reads; empty for a
    // frame without a title.
    const QString &name() const { return mName; }
    // What a save question asked over the frame names, where a leaving may ask more than once;
    // empty for a frame without a name.
    virtual QString savingSubject() const;

signals:
    void isAboutToClose();
    void requestForcedSave();

public slots:
    void tryForcedSave();
    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    virtual void setContentWidget(QWidget *widget);
    virtual void aboutToCloseFrame();
    virtual void onFrameRaise();
    virtual void onFrameHiddenByAnotherFrame();

    void initLayoutFrame();
    // Upper-cased, with the non-breaking-space entity turned into a space.
    const QString &title() const { return mTitle; }

    static QColor mBackgroundDefault;

private:
    QPointer<QEventLoop> mEventLoop;
    int mResult = 0;
    QPointer<QWidget> mContentWidget;
    QPointer<QVBoxLayout> mLayoutFrame;
    QPointer<QScrollArea> mScrollArea;
    QString mTitle;
    QString mName;
    // The manager whose stack holds this frame, so that a destroyed frame leaves it.
    QPointer<FrameDialogMgr> mManager;
};
