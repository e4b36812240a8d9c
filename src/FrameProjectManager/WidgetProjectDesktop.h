#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/MessagesLocalization/DataLocalizer.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class FlatButton;
class FlatButtonProgressWidget;
class PageEditorStartContext;
class QLabel;
class Synchronizer;
class TuileBoardWidget;

// The project's dashboard, the content of the project desktop frame: a board of tiles leading
// to everything done with the project, and figures about it. It reaches the two generation
// workers of the frame (preview and publication), which it does not own.
class SITELUNE_EXPORT WidgetProjectDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetProjectDesktop(QWidget *parent = nullptr, Synchronizer *preview = nullptr,
                                  Synchronizer *publication = nullptr);

    // True, after telling the user when asked, while either worker's thread runs.
    bool isSynchronizerRunning(bool warn);
    // True, after telling the user when asked, while either worker writes generated files.
    bool isGenerationInProgress(bool warn);

    TuileBoardWidget *tileBoard() const { return mBoard; }
    QLabel *header() const { return mHeader; }
    QLabel *datesLabel() const { return mDatesLabel; }
    // The Publish tile's progress, bound to the publication worker.
    FlatButtonProgressWidget *publicationProgress() const { return mPublicationProgress; }
    // Null past the list, and on a small screen.
    QLabel *statisticLabel(int index) const;

public slots:
    void refreshWebsite();
    // Runs the page editor on the page of the context (the first page without one); refused
    // while files are generated. The open page is closed without saving when the editor returns.
    void launchPageEditor(PageEditorStartContext *context = nullptr);
    void openProjectProperties();
    void openPublicationSettings();
    void openFrameSocial();
    void launchProjectManager();
    // Developer test of the text-node item view; nothing of it is kept.
    void openSlFxTest();
    void onProjectOpened();
    void updateIconTokenPublish();
    void updateStatistics();
    void previewSite_forcing_refresh();
    void previewSite(bool b_force_refresh = false);
    void publishSite();
    void visitSite();
    void openImageExplorer();
    void openFileExplorer();
    void openPhotoAlbumExplorer();
    // The album manager with that album chosen; refused while files are generated.
    void openAlbum(const QString &key);
    void openStylesAndFontsManager();
    void openFrameManagement_Url();
    // The maker's translators edit the predefined messages.
    void openlocalizationManager();
    // The user customises the messages of the site's languages.
    void openlocalizationMessages();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openAlbumManager(const QString &title, const QString &key);
    void buildTiles();
    void buildStatisticsBar();
    void setStatisticLabel(int index, const QString &value, const QString &title);
    void fitStatisticLabels();
    bool checkProjectHasPages();
    // The box stays while inProgress holds: it goes by itself once the task has ended.
    void warnTaskInProgress(const std::function<bool()> &inProgress);
    // The text of the flat button that sent the signal being handled; empty from a tile.
    QString senderButtonText() const;
    void openResourcesExplorer(int kind);
    void openLocalization(DataLocalizer::ModeLocalizer mode);

    QPointer<Synchronizer> mPreview;
    QPointer<Synchronizer> mPublication;
    FlatButtonProgressWidget *mPreviewProgress = nullptr;
    FlatButtonProgressWidget *mPublicationProgress = nullptr;
    TuileBoardWidget *mBoard = nullptr;
    QLabel *mHeader = nullptr;
    FlatButton *mBackButton = nullptr;
    QRect mBackButtonRect = QRect(915, 15, 270, 50);
    QColor mTextColor;
    bool mSmallScreen = false;
    QLabel *mDatesLabel = nullptr;
    QWidget *mStatisticsStrip = nullptr;
    QList<QLabel *> mStatisticLabels;
};
