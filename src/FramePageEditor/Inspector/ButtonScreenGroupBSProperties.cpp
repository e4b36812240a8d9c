/*
 * Holds one threshold screen and shows it as a run of checked buttons. A click on Xs, Sm or Md
 * changes mCascadingScreen in onButtonToggled, ends the mixed look and emits modified() if there
 * is something to report; afterwards the checks are set again from the stored value, which decides
 * them alone. mMute marks that refresh so that it is not taken for clicks. setCascadingScreen uses
 * the same refresh and does not emit modified(), so an owner can load a value without reporting an
 * edit.
 */
#include "ButtonScreenGroupBSProperties.h"

#include "ButtonScreenBSProperties.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/Shell/GuiSignalHandler.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QTimer>

namespace {

// Without ScreenProperties in the project, all four screens are taken as published.
QList<int> publishedScreens()
{
    if (const ScreenProperties *screens = ScreenProperties::ofProject(Project::instance()))
        return screens->publishedScreens();
    return {BScreenDefinition::Lg, BScreenDefinition::Md, BScreenDefinition::Sm, BScreenDefinition::Xs};
}

ButtonSlrcStyle screenStyle(int screen, bool mixed)
{
    const QColor active = GuiTheme::colorActive();
    ButtonSlrcStyle style;
    // The mixed look relies on equal entries staying equal.
    style.deriveDarker = false;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(30, 30);
    style.iconSize = QSize(20, 20);
    style.setIconPath(BScreenDefinition(screen).iconPath(1));
    // Lg cannot be chosen, so its hover entry equals the normal one and gives no sign of a
    // clickable button. Returning here also keeps it out of the mixed look.
    if (screen == BScreenDefinition::Lg) {
        style.setBackgroundColor(ButtonSlrcStyle::Normal, Qt::transparent);
        style.setTextColor(ButtonSlrcStyle::Normal, Qt::black);
        style.setBackgroundColor(ButtonSlrcStyle::Hover, Qt::transparent);
        style.setTextColor(ButtonSlrcStyle::Hover, Qt::black);
        return style;
    }
    if (mixed) {
        // Checked and unchecked buttons look alike.
        style.setBackgroundColor(ButtonSlrcStyle::Normal, active.lighter(150));
        style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
        style.setBackgroundColor(ButtonSlrcStyle::Checked, active.lighter(150));
        style.setTextColor(ButtonSlrcStyle::Checked, Qt::white);
        return style;
    }
    style.setBackgroundColor(ButtonSlrcStyle::Normal, Qt::transparent);
    style.setTextColor(ButtonSlrcStyle::Normal, Qt::black);
    style.setBackgroundColor(ButtonSlrcStyle::Hover, active.lighter(140));
    style.setTextColor(ButtonSlrcStyle::Hover, Qt::white);
    style.setBackgroundColor(ButtonSlrcStyle::Checked, active);
    style.setTextColor(ButtonSlrcStyle::Checked, Qt::white);
    style.setBackgroundColor(ButtonSlrcStyle::CheckedHover, active.darker(120));
    style.setTextColor(ButtonSlrcStyle::CheckedHover, Qt::white);
    return style;
}

} // namespace

// cascadingMode only decides whether updateTooltips writes tooltips; clicks are handled the same
// way in both modes.
ButtonScreenGroupBSProperties::ButtonScreenGroupBSProperties(QWidget *parent, bool cascadingMode)
    : QWidget(parent)
    , mCascadingMode(cascadingMode)
{
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    setMinimumWidth(50);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    mGroup = new QButtonGroup(this);
    mGroup->setExclusive(false);
    // Creates the four slots that the loop below fills by screen code, starting from the highest.
    for (int screen = 0; screen < 4; ++screen)
        mButtons << nullptr;
    for (int screen = BScreenDefinition::Lg; screen >= BScreenDefinition::Xs; --screen) {
        auto *button = new ButtonScreenBSProperties(this);
        connect(button, &QAbstractButton::toggled, this, &ButtonScreenGroupBSProperties::onButtonToggled);
        layout->addWidget(button);
        // Stored before the Lg branch leaves the loop, because styling and visibility run over all
        // four entries.
        mButtons[screen] = button;
        if (screen == BScreenDefinition::Lg) {
            button->setCheckable(false);
            mLgButton = button;
            continue;
        }
        // Only Xs, Sm and Md get here. Their codes 0 to 2 stay clear of -1, which QButtonGroup::id
        // returns for a button it does not hold.
        mGroup->addButton(button, screen);
    }
    layout->addStretch();
    setMixed(false);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::ScreenWidget_screenConfigurationChanged, this,
            &ButtonScreenGroupBSProperties::updateVisibilityScreens);
    updateTooltips();
}

ButtonScreenBSProperties *ButtonScreenGroupBSProperties::button(int screen) const
{
    if (screen < BScreenDefinition::Xs || screen > BScreenDefinition::Lg)
        return nullptr;
    return mButtons.at(screen);
}

// Changes the look and the flag but not mCascadingScreen. onButtonToggled reads mMixed to know
// that the stored value is not common to the selection.
void ButtonScreenGroupBSProperties::setMixed(bool mixed)
{
    mMixed = mixed;
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen)
        mButtons.at(screen)->setStyle(screenStyle(screen, mixed && screen != BScreenDefinition::Lg));
}

// The value is not range-checked: anything below Xs unchecks the three buttons, and Md or above
// checks them all.
void ButtonScreenGroupBSProperties::setCascadingScreen(int screen)
{
    mCascadingScreen = screen;
    updateScreenButtons();
}

// A screen code out of range is ignored. The tooltips depend on the enabled state, so they are
// rewritten after it changes.
void ButtonScreenGroupBSProperties::setScreenEnabled(int screen, bool enabled)
{
    if (ButtonScreenBSProperties *target = button(screen))
        target->setEnabled(enabled);
    updateTooltips();
}

// With mCascadingScreen at Sm (1), Xs (0) and Sm are checked and Md (2) is not.
void ButtonScreenGroupBSProperties::updateScreenButtons()
{
    // Each setChecked that changes a button emits toggled, which would otherwise set a new
    // threshold in the middle of the loop.
    mMute = true;
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Md; ++screen)
        mButtons.at(screen)->setChecked(screen <= mCascadingScreen);
    mMute = false;
}

void ButtonScreenGroupBSProperties::onButtonToggled(bool b)
{
    if (mMute || !mGroup)
        return;
    auto *sender = qobject_cast<QAbstractButton *>(this->sender());
    // Stays -1 for a direct call without a sender and for a button outside the group; both are
    // ignored.
    const int id = sender ? mGroup->id(sender) : -1;
    if (id < 0)
        return;
    const bool wasMixed = mMixed;
    // The clicked screen becomes the threshold whether the click checked or unchecked its button.
    // With the value at Md, a click on Xs unchecks it, yet the value becomes Xs, and the refresh
    // checks Xs again and clears Sm and Md.
    int value = id;
    // Clicking the current threshold once more turns cascading off. In the mixed state the stored
    // value is not shared, so the click selects the screen instead.
    if (!wasMixed && !b && id == mCascadingScreen)
        value = BScreenDefinition::BelowXs;
    const bool changed = value != mCascadingScreen;
    mCascadingScreen = value;
    setMixed(false);
    // From the mixed state, choosing the value that is already stored still has to be reported,
    // since the selected elements differ.
    if (wasMixed || changed)
        emit modified();
    // The click changed one button only, but going from Xs to Md must check Sm as well. The delay
    // lets the current toggle finish first.
    QTimer::singleShot(0, this, &ButtonScreenGroupBSProperties::updateScreenButtons);
}

void ButtonScreenGroupBSProperties::updateTooltips()
{
    if (!mCascadingMode)
        return;
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Md; ++screen) {
        ButtonScreenBSProperties *target = mButtons.at(screen);
        target->setToolTip(target->isEnabled()
                               ? tr("Click to put cascading on current elements in screen-inspector %1")
                                     .arg(BScreenDefinition(screen).name())
                               : tr("Cascading property not available with this screen settings"));
    }
}

// The threshold is kept even when its own button gets hidden.
void ButtonScreenGroupBSProperties::updateVisibilityScreens()
{
    const QList<int> published = publishedScreens();
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen)
        mButtons.at(screen)->setVisible(published.contains(screen));
}
