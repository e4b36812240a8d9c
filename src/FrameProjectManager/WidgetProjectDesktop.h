#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/MessagesLocalization/DataLocalizer.h"

#include <QPointer>
#include <QWidget>

class ButtonSlrc;
class PageEditorStartContext;
class QLabel;
class Synchronizer;

// The project's dashboard, the content of the project desktop frame. It reaches the two
// generation workers of the frame (preview and publication), which it does not own.
class SITELUNE_EXPORT WidgetProjectDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetProjectDesktop(QWidget *parent = nullptr, Synchronizer *preview = nullptr,
                                  Synchronizer *publication = nullptr);

public slots:
    // The maker's translators edit the predefined messages.
    void openlocalizationManager();
    // The user customises the messages of the site's languages.
    void openlocalizationMessages();
    // After a confirmation, every page and output file of the open project is made again.
    // Refused while a worker runs.
    void refreshWebsite();
    void onProjectOpened();
    // Developer test of the text-node item view; nothing of it is kept.
    void openSlFxTest();
    // Runs the page editor on the page of the context (the first page without one); refused
    // while a worker runs. The open page is closed without saving when the editor returns.
    void launchPageEditor(PageEditorStartContext *context = nullptr);

private:
    void openLocalization(DataLocalizer::ModeLocalizer mode);
    // True, after telling the user, while either worker's thread runs.
    bool isSynchronizerRunning(bool warn);

public:
    ButtonSlrc *editPagesButton() const { return mEditPagesButton; }

    QPointer<Synchronizer> mPreview;
    QPointer<Synchronizer> mPublication;
    QLabel *mHeader;
    ButtonSlrc *mEditPagesButton;
};
