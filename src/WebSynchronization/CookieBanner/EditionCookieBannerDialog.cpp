/*
 * Lets the user edit the banner options on a private copy, so that cancelling needs no undo. The
 * link widget and the colour buttons work directly on the copy, while position and layout stay in
 * their combo boxes until accept() collects them. Only then is the copy written back to the
 * caller's settings, which therefore must outlive the dialog's acceptance.
 */
#include "EditionCookieBannerDialog.h"

#include "CookieBannerSettings.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/Core/Entities/EntityLink.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

void selectData(QComboBox *combo, int value)
{
    // A value without an entry selects the first one: a stored position of 9 shows as "Bottom",
    // and accepting the dialog then stores 1.
    const int index = combo->findData(value);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

ColorPickerButton *colorButton(QWidget *parent, const char *name, QColor &color)
{
    auto *button = new ColorPickerButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(25, 25);
    // Takes the colour by reference, so it must be the copy's own member and not a temporary;
    // accept() reads no colour back from the buttons.
    button->synchronizeProperty(color);
    return button;
}

} // namespace

EditionCookieBannerDialog::EditionCookieBannerDialog(QWidget *parent, CookieBannerSettings *settings)
    : Dialog(parent)
    , mSettings(settings)
    , mCopy(new CookieBannerSettings(this))
    , mPosition(new QComboBox(this))
    , mLayout(new QComboBox(this))
{
    setWindowTitle(tr("Cookie banner"));
    // Must come before the controls are filled, since they take their first values from the copy.
    mCopy->copyFrom(settings);
    setMinimumSize(500, 600);
    enableAutoSaveGeometry(QString());

    mPosition->setObjectName(QStringLiteral("cb_position"));
    // The order follows the Position enum, whose numbers start at 1: "TopPushDown" at index 2
    // carries the value 3. A new position has to be added in both places, and to the loop's count.
    const char *const positions[] = {"Bottom", "Top", "TopPushDown", "FloatingLeft", "FloatingRight"};
    for (int i = 0; i < 5; ++i)
        mPosition->addItem(QLatin1String(positions[i]), i + 1);
    selectData(mPosition, mCopy->position());

    mLayout->setObjectName(QStringLiteral("cb_layout"));
    // Same rule as for the positions, with the Layout enum: index 2 carries 3, Edgeless.
    const char *const layouts[] = {"Block", "Classic", "EdgeLess"};
    for (int i = 0; i < 3; ++i)
        mLayout->addItem(QLatin1String(layouts[i]), i + 1);
    selectData(mLayout, mCopy->layout());

    auto *group = new QGroupBox(this);
    auto *form = new QFormLayout(group);
    form->addRow(tr("Position"), mPosition);
    form->addRow(tr("Layout"), mLayout);

    auto *learnMore = new QWidget(group);
    learnMore->setObjectName(QStringLiteral("widget_learn_more"));
    auto *learnMoreLayout = new QVBoxLayout(learnMore);
    learnMoreLayout->setContentsMargins(0, 0, 0, 0);
    auto *linkWidget = new LinkWidget(learnMore, {EntityLink::PageLink, EntityLink::UrlLink});
    // The widget edits the copy's link in place, so accept() has nothing to collect from it.
    linkWidget->setLink(mCopy->link());
    learnMoreLayout->addWidget(linkWidget);
    form->addRow(tr("Learn more link"), learnMore);

    form->addRow(tr("banner color"), colorButton(group, "bt_color_banner", mCopy->mBannerColor));
    form->addRow(tr("banner text color"), colorButton(group, "bt_color_banner_text", mCopy->mBannerTextColor));
    form->addRow(tr("Button color"), colorButton(group, "bt_color_button", mCopy->mButtonColor));
    form->addRow(tr("Button text color"), colorButton(group, "bt_color_button_text", mCopy->mButtonTextColor));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connectDialogBox_OkCancel(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

EditionCookieBannerDialog::~EditionCookieBannerDialog() = default;

void EditionCookieBannerDialog::accept()
{
    // The combo boxes go into the copy first, then the whole copy into the settings, and the
    // dialog closes last, so that the caller finds the new values once it returns.
    mCopy->setPosition(mPosition->currentData().toInt());
    mCopy->setLayout(mLayout->currentData().toInt());
    mSettings->copyFrom(mCopy);
    Dialog::accept();
}
