#pragma once

#include "widgetry/widgetry_global.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class FrameDialogBaseCommon;
class QMainWindow;
class QVBoxLayout;

// Central widget of the main window holding the stack of full-window frames; only the top
// frame is shown. Frames push themselves when built and are popped when their exec() ends.
class WIDGETRY_EXPORT FrameDialogMgr : public QWidget
{
    Q_OBJECT
    friend class FrameDialogBaseCommon;

public:
    ~FrameDialogMgr() override;

    static bool installMainWindowCentralWidget(QMainWindow *mainWindow);
    // Logs a programming error when no manager is installed.
    static FrameDialogMgr *frameManager();
    static FrameDialogMgr *instance();
    static bool hasFrameManager();
    // True when only the bottom frame is open.
    static bool currentFrameIsInMainWindowCentralWidget();

    int count() const;
    FrameDialogBaseCommon *currentFrame() const;
    // The open frames, the top one first.
    QList<FrameDialogBaseCommon *> frames() const;
    // Pops the top frame and shows the one below; the bottom frame is never popped.
    bool closeInternalCurrentFrame();
    // Asks every frame, top first, to close; false when one refuses.
    bool closeAllFrames();
    // The same for every frame above the bottom one, which stays; false when one refuses
    // (it is then shown, with the frames below it still open).
    bool closeFramesAboveBottom();

public slots:
    void acceptCurrentFrame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FrameDialogMgr(QMainWindow *parent);

    void cancelCurrentFrame();
    void openFrame(FrameDialogBaseCommon *frame);
    bool canCloseInternalCurrentFrame() const;
    bool closeFrame(FrameDialogBaseCommon *frame);
    void forgetFrame(FrameDialogBaseCommon *frame);
    QWidget *displayedWidget() const;
    void hideDisplayedWidget();
    void displayFrame(FrameDialogBaseCommon *frame);
    void raiseRefusingFrame(FrameDialogBaseCommon *frame);
    // Asks the frames above the bottom one to close, top first; false when one refuses.
    bool closeUpperFrames();

    QList<FrameDialogBaseCommon *> mFrames;
    QVBoxLayout *mLayout = nullptr;

    static QPointer<FrameDialogMgr> mSingleton;
};
