/*
 * Shows a row of three checkable buttons and reports a press as a mode index. Each button carries
 * its index as a dynamic property, which ties presses and programmatic selection to the same
 * numbering. The exclusive group permits one checked button at most, so every change of selection
 * first goes through uncheckAll.
 */
#include "BackgroundModeWidget.h"

#include "BgModeButton.h"
#include "src/common/Theme/GuiTheme.h"

#include <QButtonGroup>
#include <QHBoxLayout>

BackgroundModeWidget::BackgroundModeWidget(QWidget *parent)
    : QWidget(parent)
    , mGroup(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(48, 48);
    style.iconSize = QSize(32, 32);
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(Qt::lightGray));
    style.setTextColor(ButtonSlrcStyle::Normal, QColor(Qt::black));
    style.setBackgroundColor(ButtonSlrcStyle::Hover, GuiTheme::colorAccentBlueLight());
    style.setTextColor(ButtonSlrcStyle::Hover, QColor(Qt::white));
    style.setBackgroundColor(ButtonSlrcStyle::Checked, GuiTheme::colorAccentBlue());
    style.setTextColor(ButtonSlrcStyle::Checked, QColor(Qt::white));
    style.setBackgroundColor(ButtonSlrcStyle::CheckedHover, GuiTheme::colorAccentBlue());
    style.setTextColor(ButtonSlrcStyle::CheckedHover, QColor(Qt::white));

    // Icons and tooltips are matched by position, and that position becomes the mode index, so
    // both arrays must keep the same order.
    const char *icons[] = {":/BackgroundWidget/bt_none.png", ":/BackgroundWidget/bt_color.png",
                           ":/BackgroundWidget/bt_image.png"};
    const QString texts[] = {tr("No-BackgroundDisplayMode"), tr("Color-BackgroundDisplayMode"),
                             tr("Image-BackgroundDisplayMode")};
    for (int index = 0; index < 3; ++index) {
        auto *button = new BgModeButton(this);
        ButtonSlrcStyle own = style;
        own.setIconPath(QString::fromLatin1(icons[index]));
        button->setStyle(own);
        button->setCheckable(true);
        button->setToolTip(texts[index]);
        button->setProperty("index", index);
        mGroup->addButton(button);
        layout->addWidget(button);
        mButtons << button;
    }
    // Reacts to the press, not the click. By the release the button is checked and the group
    // exclusive again, so the release cannot uncheck it.
    connect(mGroup, qOverload<QAbstractButton *>(&QButtonGroup::buttonPressed), this,
            &BackgroundModeWidget::onButtonClicked);
    setFixedSize(minimumSizeHint());
}

void BackgroundModeWidget::uncheckAll()
{
    // An exclusive group keeps one button checked.
    mGroup->setExclusive(false);
    for (BgModeButton *button : qAsConst(mButtons))
        button->setChecked(false);
    mGroup->setExclusive(true);
}

// An index outside 0 to 2 leaves no button checked. Only presses are connected, so activated is
// not emitted from here.
void BackgroundModeWidget::setCurrentIndex(int index)
{
    uncheckAll();
    for (BgModeButton *button : qAsConst(mButtons)) {
        if (button->property("index").toInt() == index)
            button->setChecked(true);
    }
}

// Passing false also unchecks every button, so the caller has to set the current index afterwards.
void BackgroundModeWidget::setUndefined(bool undefined)
{
    for (BgModeButton *button : qAsConst(mButtons))
        button->setUndefined(undefined);
    uncheckAll();
}

void BackgroundModeWidget::onButtonClicked(QAbstractButton *button)
{
    const int index = button->property("index").toInt();
    for (BgModeButton *each : qAsConst(mButtons))
        each->setUndefined(false);
    uncheckAll();
    button->setChecked(true);
    emit activated(index);
}
