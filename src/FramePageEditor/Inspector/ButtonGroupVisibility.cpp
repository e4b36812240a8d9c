/*
 * Edits per-screen hidden flags through four toggle buttons, where checked means hidden. The owner
 * loads the state with setItems, setVisibility and setMixed; a click runs onButtonToggled, which
 * either refuses it or writes mVisibility and emits modified(), after which isHiddenOnScreen gives
 * the new flags. mUpdating keeps check changes made by the code from being handled as clicks. The
 * items are kept as plain pointers, so the list has to be replaced before one of them is deleted.
 */
#include "ButtonGroupVisibility.h"

#include "ButtonScreenBSProperties.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/Shell/GuiSignalHandler.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// All four screens count as published when the project has no ScreenProperties.
QList<int> publishedScreens()
{
    if (const ScreenProperties *screens = ScreenProperties::ofProject(Project::instance()))
        return screens->publishedScreens();
    return {BScreenDefinition::Lg, BScreenDefinition::Md, BScreenDefinition::Sm, BScreenDefinition::Xs};
}

bool isScreen(int screen)
{
    return screen >= BScreenDefinition::Xs && screen <= BScreenDefinition::Lg;
}

} // namespace

ButtonGroupVisibility::ButtonGroupVisibility(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    setMinimumWidth(50);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    mGroup = new QButtonGroup(this);
    // Several screens can be hidden at once, so checking one button must not uncheck another.
    mGroup->setExclusive(false);
    // The list is indexed by screen code but filled from Lg down to Xs, so its four slots must
    // exist before the loop assigns to them.
    for (int screen = 0; screen < 4; ++screen)
        mButtons << nullptr;
    for (int screen = BScreenDefinition::Lg; screen >= BScreenDefinition::Xs; --screen) {
        auto *button = new ButtonScreenBSProperties(this);
        button->setToolTip(tr("Click to hide current elements in screen-inspector %1")
                               .arg(BScreenDefinition(screen).name()));
        layout->addWidget(button);
        // The screen code serves as the button's id, from which onButtonToggled learns the screen.
        mGroup->addButton(button, screen);
        connect(button, &QAbstractButton::toggled, this, &ButtonGroupVisibility::onButtonToggled);
        mButtons[screen] = button;
    }
    layout->addStretch();
    // Needs the filled mButtons, and also gives the buttons their first style and icons.
    setMixed(false);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::ScreenWidget_screenConfigurationChanged,
            this, &ButtonGroupVisibility::updateVisibilityScreens);
}

void ButtonGroupVisibility::setItems(const QList<ItemGeneric *> &items)
{
    mItems = items;
}

void ButtonGroupVisibility::setCurrentScreen(int screen)
{
    mCurrentScreen = screen;
}

void ButtonGroupVisibility::setMixed(bool mixed)
{
    const QColor active = GuiTheme::colorActive();
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(30, 30);
    style.iconSize = QSize(20, 20);
    if (mixed) {
        style.setBackgroundColor(ButtonSlrcStyle::Normal, active.lighter(150));
        style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
        style.setBackgroundColor(ButtonSlrcStyle::Checked, active.lighter(150));
    } else {
        style.setBackgroundColor(ButtonSlrcStyle::Normal, Qt::transparent);
        style.setTextColor(ButtonSlrcStyle::Normal, Qt::black);
        style.setBackgroundColor(ButtonSlrcStyle::Hover, active.lighter(140));
        style.setTextColor(ButtonSlrcStyle::Hover, Qt::white);
        style.setBackgroundColor(ButtonSlrcStyle::Checked, active);
        style.setTextColor(ButtonSlrcStyle::Checked, Qt::white);
        style.setBackgroundColor(ButtonSlrcStyle::CheckedHover, active.darker(120));
        style.setTextColor(ButtonSlrcStyle::CheckedHover, Qt::white);
    }
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen) {
        style.setIconPath(BScreenDefinition(screen).iconPath(1));
        mButtons.at(screen)->setStyle(style);
    }
    mMixed = mixed;
}

// Loads the flags without emitting modified(). mMixed is left as it is, so the caller sets it
// separately.
void ButtonGroupVisibility::setVisibility(const bool (&hidden)[4])
{
    mVisibility.setHiddenFlags(hidden);
    updateScreenButtons();
}

bool ButtonGroupVisibility::isHiddenOnScreen(int screen) const
{
    return mVisibility.isHidden(screen);
}

ButtonScreenBSProperties *ButtonGroupVisibility::button(int screen) const
{
    return isScreen(screen) ? mButtons.at(screen) : nullptr;
}

// setChecked emits toggled whenever the state changes; mUpdating makes onButtonToggled ignore
// those signals.
void ButtonGroupVisibility::updateScreenButtons()
{
    mUpdating = true;
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen)
        mButtons.at(screen)->setChecked(mVisibility.isHidden(screen));
    mUpdating = false;
}

// An unpublished screen only loses its button; its flag in mVisibility stays.
void ButtonGroupVisibility::updateVisibilityScreens()
{
    const QList<int> published = publishedScreens();
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen)
        mButtons.at(screen)->setVisible(published.contains(screen));
}

// Unpublished screens do not count. With Lg and Xs published and the item hidden on Xs, asking for
// Lg gives false even if the item is visible on Md.
bool ButtonGroupVisibility::isVisibleElsewhere(ItemGeneric *item, int screen) const
{
    const QList<int> published = publishedScreens();
    for (int other : published) {
        if (other != screen && item->isVisibleOnScreen(other))
            return true;
    }
    return false;
}

void ButtonGroupVisibility::onButtonToggled(bool checked)
{
    if (mUpdating || !mGroup)
        return;
    // sender() is null when the slot is called directly instead of through a signal, and the call
    // then has no effect.
    auto *sender = qobject_cast<ButtonSlrc *>(this->sender());
    if (!sender)
        return;
    const int screen = mGroup->id(sender);

    // Only hiding can leave an element without a screen, so unchecking skips this test. A single
    // item that is visible nowhere else refuses the click for the whole selection, before any flag
    // is written.
    if (checked) {
        for (ItemGeneric *item : qAsConst(mItems)) {
            if (isVisibleElsewhere(item, screen))
                continue;
            MessageBoxZarn::warning(this, QString(), tr("Element can't be hidden in all screen !"),
                                    QMessageBox::Ok);
            // The button has already changed its state and must be put back. The blocker keeps
            // this second change from reaching any receiver of toggled.
            const QSignalBlocker blocker(sender);
            mUpdating = true;
            sender->setChecked(false);
            mUpdating = false;
            return;
        }
    }

    if (!isScreen(screen))
        return;
    const BootstrapVisibilityProperties before = mVisibility;
    const bool wasMixed = mMixed;
    bool flags[4];
    // A mixed selection has no common flags to start from, so all begin as false and the click
    // alone decides. Checking Sm then yields Sm only, whereas in the normal state it is added to
    // the flags already set.
    for (int s = 0; s < 4; ++s)
        flags[s] = wasMixed ? false : mVisibility.isHidden(s);
    flags[screen] = checked;
    mVisibility.setHiddenFlags(flags);
    setMixed(false);
    // Leaving the mixed state is reported even if mVisibility stays equal, because the elements'
    // own flags differed until now.
    if (wasMixed || mVisibility != before)
        emit modified();
    // Runs from the event loop, once the toggle in progress is over, and brings all the buttons in
    // line with mVisibility.
    QTimer::singleShot(0, this, &ButtonGroupVisibility::updateScreenButtons);
}
