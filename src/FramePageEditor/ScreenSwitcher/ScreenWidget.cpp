/*
 * Builds a row of one settings button and one exclusive button per screen size, and keeps the
 * checked button, the layout scene and the project's published screens in step. A click goes from
 * the button group straight to the scene, while setCurrentScreen() drives both from code. Edited
 * settings are copied into the project and saved, then carried to the buttons, the scene and the
 * pages, in that order. A right click on a screen button leads through a menu to a copy between
 * two neighbouring published screens. The scene may be null, so each use of it is guarded.
 */
#include "ScreenWidget.h"

#include "ScreenButton.h"
#include "ScreenPropertiesDialog.h"

#include "platform/log/Log.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/Elements/GenerationHooks.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/Theme/GuiTheme.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The project's configuration; a new one (two screens) without a project.
QList<int> publishedScreens()
{
    const ScreenProperties *properties = ScreenProperties::ofProject(Project::instance());
    return properties ? properties->publishedScreens() : ScreenProperties().publishedScreens();
}

QWidget *separatorLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedWidth(1);
    QColor color = GuiTheme::colorBarBackground();
    color.setAlphaF(0.7);
    // A plain child widget does not fill itself with its palette's Window colour unless this is
    // set, so the line would stay invisible without it.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

} // namespace

ScreenWidget::ScreenWidget(QWidget *parent, PageLayoutScene *scene)
    : QWidget(parent)
    , mScene(scene)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *inner = new QWidget(this);
    auto *innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);

    ButtonSlrcStyle settingsStyle = GuiTheme::buttonStyleScreen();
    settingsStyle.setIconPath(ButtonSlrcStyle::Normal, QStringLiteral(":/bootstrap/screen/settings.png"));
    mSettingsButton = new ButtonSlrc(inner);
    mSettingsButton->setStyle(settingsStyle);
    mSettingsButton->setButtonSize(QSize(30, 30));
    mSettingsButton->setToolTip(tr("Open screen settings"));
    innerLayout->addWidget(mSettingsButton, 0, Qt::AlignRight | Qt::AlignTop);
    connect(mSettingsButton, &ButtonSlrc::clicked, this, &ScreenWidget::onEditScreenProperties);

    innerLayout->addWidget(separatorLine(inner));

    auto *strip = new QWidget(inner);
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, GuiTheme::colorBarBackground());
    strip->setPalette(stripPalette);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(1);
    innerLayout->addWidget(strip);

    mScreenButtons = new QButtonGroup(this);
    mScreenButtons->setExclusive(true);
    // The larger screens come first in the strip. The screen code doubles as the button id, by
    // which the other methods find the button again.
    for (BScreenDefinition screen(BScreenDefinition::Lg); screen >= BScreenDefinition::Xs; screen.previous()) {
        auto *button = new ScreenButton(screen.code(), strip);
        ButtonSlrcStyle style = GuiTheme::buttonStyleScreen();
        style.setIconPath(screen.iconPath(0));
        button->setStyle(style);
        button->setCheckable(true);
        button->setToolTip(tr("click to switch to screen %1").arg(screen.name()));
        mScreenButtons->addButton(button, screen.code());
        stripLayout->addWidget(button);
    }
    layout->addWidget(inner, 0, Qt::AlignBottom);

    if (mScene) {
        // buttonClicked comes from clicks and not from setChecked(), so code that checks a button
        // has to tell the scene itself.
        connect(mScreenButtons, QOverload<int>::of(&QButtonGroup::buttonClicked), mScene,
                &PageLayoutScene::setBScreen);
    }
    // The constructor hides no button: the published set is applied when this signal arrives or
    // when updateScreenButtons() is called directly.
    connect(CurrentPageManager::instance(), &CurrentPageManager::bsEditorDatasReady, this,
            &ScreenWidget::updateScreenButtons);
    // Generating files reads the project's screens: only their configuration is locked.
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::freezeEditorDuringFileGeneration,
            mSettingsButton.data(), &QWidget::setDisabled);
}

// An id without a button leaves the checked button as it is, but the scene and the signal still
// receive it. The scene is called only when it shows another screen.
void ScreenWidget::setCurrentScreen(int screen)
{
    if (QAbstractButton *button = mScreenButtons->button(screen))
        button->setChecked(true);
    if (mScene && mScene->bScreen() != screen)
        mScene->setBScreen(screen);
    emit screenChanged();
}

// Shows the buttons of the published screens and moves to Lg when the checked one disappears. With
// only Lg published and Xs checked, Xs is hidden, Lg gets checked, the scene goes to Lg and
// screenChanged() is emitted. When the checked button stays visible, neither the scene nor the
// signal is touched.
void ScreenWidget::updateScreenButtons()
{
    const QList<int> published = publishedScreens();
    bool fallBack = false;
    for (int screen = BScreenDefinition::Lg; screen >= BScreenDefinition::Xs; --screen) {
        QAbstractButton *button = mScreenButtons->button(screen);
        if (!button)
            continue;
        if (published.contains(screen)) {
            button->show();
            continue;
        }
        button->hide();
        // Hiding a button does not uncheck it, so the group would go on naming a screen that can
        // no longer be seen.
        if (mScreenButtons->checkedButton() == button)
            fallBack = true;
    }
    if (!fallBack)
        return;
    if (QAbstractButton *lg = mScreenButtons->button(BScreenDefinition::Lg))
        lg->setChecked(true);
    // Checking the button in code emits no click, so the scene is switched by hand.
    if (mScene && mScene->bScreen() != BScreenDefinition::Lg)
        mScene->setBScreen(BScreenDefinition::Lg);
    emit screenChanged();
}

void ScreenWidget::onEditScreenProperties()
{
    Project *project = Project::instance();
    ScreenProperties *properties = ScreenProperties::ofProject(project);
    if (!properties)
        return;
    // Edited apart: the project takes the settings only with its file.
    ScreenProperties edited;
    edited.copyFrom(properties);
    ScreenPropertiesDialog dialog(this, &edited);
    dialog.setWindowTitle(tr("Open screen settings"));
    // The callback holds edited by reference, and both edited and the dialog are locals: it is
    // valid only while this method is still running.
    dialog.execThen([this, project, properties, &edited] { takeScreenProperties(project, properties, edited); });
}

// Saves first and updates the display afterwards, so a failed save returns before the buttons, the
// scene or the modified() signal are reached. After that the open page is saved, all pages are
// refreshed, and the open page is read again as the last step.
void ScreenWidget::takeScreenProperties(Project *project, ScreenProperties *properties,
                                        const ScreenProperties &edited)
{
    // Nothing changed since they were taken: the site stays as it is.
    if (edited.equals(properties))
        return;
    // The settings, the open page and every page saved again are one change of the site.
    const GenerationHooks::VersionedChangeBatch batch;
    QString error;
    // The first function makes the change, the second refreshes the pages that depend on it. The
    // reason for a failure ends up in error, which the message shows.
    const bool saved = project->changeProject(
        [properties, &edited] { properties->copyFrom(&edited); },
        [project](QString *reason) {
            return GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshPages, QStringList(), reason);
        },
        &error);
    if (!saved) {
        MessageBoxZarn::warning(this, QString(),
                                tr("The screen settings could not be saved.") + QLatin1Char('\n') + error);
        return;
    }

    // This comes before the relayout because it may move the scene to Lg; the scene is then laid
    // out for the screen that stays selected.
    updateScreenButtons();
    if (mScene) {
        mScene->filterState().reset();
        mScene->relayoutPage(true);
        mScene->updateAllItemsHeight();
    }
    if (mScene)
        emit mScene->bscrenChanged();
    emit modified();
    QString why;
    // isModified() is asked after the save attempt: a failed save matters only while the scene
    // still holds edits that a reload would lose.
    const bool unsaved = mScene && !mScene->save(&why) && mScene->isModified();
    // The pages are already marked stale with the settings, but a page not written again keeps
    // its pictures at the sizes of the former screens: said, as "Refresh web site" says it.
    QString notRewritten;
    // A failure here is reported but does not end the method, as the settings themselves are
    // already saved.
    if (!GlobalWebSiteRefresher::forceRefreshAllPages(project, false, &notRewritten)) {
        SLLOG(LogFailure) << QStringLiteral("ScreenWidget::onEditScreenProperties") << notRewritten;
        MessageBoxZarn::warning(this, QString(),
                                tr("The screen settings were saved, but a page could not be written again with them.")
                                    + QLatin1Char('\n') + notRewritten);
    }
    // Reading the page again would drop the edits that could not be written.
    if (unsaved) {
        CurrentPageManager::warnPageNotSaved(this, why);
        return;
    }
    CurrentPageManager::instance()->reloadCurrentPage();
}

int ScreenWidget::copyTargetAt(const QPoint &globalPos) const
{
    const ScreenProperties *properties = ScreenProperties::ofProject(Project::instance());
    // Default settings for the case without a project. Declared outside the condition because
    // properties may point to it until the end of the method.
    const ScreenProperties fallback;
    if (!properties)
        properties = &fallback;
    for (int screen : properties->publishedScreens()) {
        const QAbstractButton *button = mScreenButtons->button(screen);
        if (!button || !button->isVisible())
            continue;
        // The button's rectangle is moved into global coordinates to compare like with like. A
        // button 30 wide whose left edge is at 100 covers 100 to 129.
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        // The largest published screen has nothing to copy from, so a point on its button ends in
        // -1 as well.
        if (global.contains(globalPos) && properties->hasLargerScreen(screen))
            return screen;
    }
    return -1;
}

QMenu *ScreenWidget::createCopyLayoutMenu(int target, QWidget *parent) const
{
    const QList<int> published = publishedScreens();
    const int at = published.indexOf(target);
    // Covers two cases: -1 for a target that is not published, and 0 for the first published
    // screen, which has none before it.
    if (at <= 0)
        return nullptr;
    // Relies on the order of the published list: the entry just before the target is the source.
    // With Lg and Xs published and Xs as target, at is 1 and the source is Lg.
    const int source = published.at(at - 1);
    auto *menu = new QMenu(parent);
    QAction *action = menu->addAction(tr("Copy layout '%1' from previous screen %2")
                                          .arg(BScreenDefinition(target).name(), BScreenDefinition(source).name()));
    // Target first, then source: copyScreenLayout() reads the pair back in this order.
    action->setData(QVariantList{target, source});
    connect(action, &QAction::triggered, this, &ScreenWidget::copyScreenLayout);
    return menu;
}

// Plain Qt buttons ignore a right-button release, so it can travel up to this parent. The global
// position then finds the button, whichever widget got the event first.
void ScreenWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const int target = copyTargetAt(event->globalPos());
    if (target < 0)
        return;
    QMenu *menu = createCopyLayoutMenu(target, this);
    if (!menu)
        return;
    menu->exec(QCursor::pos());
    // exec() returns after the menu has closed. Deferring the deletion keeps the action alive for
    // slots still using it, and the menu does not linger as a child of the strip.
    menu->deleteLater();
}

// Works only as a slot of the menu's action, since the screens come from the sender's data. Called
// directly, it finds no sender and does nothing.
void ScreenWidget::copyScreenLayout()
{
    const auto *action = qobject_cast<QAction *>(sender());
    if (!action || !mScene)
        return;
    const QVariantList screens = action->data().toList();
    if (screens.size() != 2)
        return;
    mScene->copyScreenLayout(screens.at(0).toInt(), screens.at(1).toInt());
}
