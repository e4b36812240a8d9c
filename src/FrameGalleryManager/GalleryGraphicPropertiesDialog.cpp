/*
 * Lets the user set the caption banner of an album and hands the result over only on a valid OK.
 * The constructor copies the target into a working copy, builds the controls and fills them from
 * it. From then on the position and colours live in bound members, while the template type and
 * custom HTML stay in their controls. workingCopy() gathers both kinds into one object, which
 * accept() checks before copying it to the target; Cancel leaves the target untouched.
 */
#include "GalleryGraphicPropertiesDialog.h"

#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarnkit/TextDialogs/TextDialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

GalleryGraphicPropertiesDialog::GalleryGraphicPropertiesDialog(QWidget *parent, GalleryGraphicProperties *target)
    : Dialog(parent)
    , mTarget(target)
{
    enableAutoSaveGeometry(QString());
    // Without a target the form starts from the defaults, a bottom banner with white text on
    // black, and accept() closes without writing anywhere.
    if (mTarget)
        mWorking.copy(*mTarget);
    // The bound members take their values before the controls are tied to them, so that the
    // controls start on the album's settings. buildForm() must also run before the lines below,
    // which use the controls it creates.
    mPosition = mWorking.bannerPosition();
    mTextColor = mWorking.textColor();
    mBackgroundColor = mWorking.backgroundColor();
    buildForm();

    mPositionCombo->addItem(tr("Top position"), GalleryGraphicProperties::BannerTop);
    mPositionCombo->addItem(tr("Bottom position"), GalleryGraphicProperties::BannerBottom);
    mPositionCombo->bindIntValue(&mPosition);
    mTextButton->synchronizeProperty(mTextColor);
    mBackgroundButton->synchronizeProperty(mBackgroundColor);
    mTemplateCombo->addItem(tr("Classic template"), GalleryGraphicProperties::ClassicTemplate);
    mTemplateCombo->addItem(tr("Custom template"), GalleryGraphicProperties::CustomTemplate);
    // An unknown stored type falls back to the first row: for a type of 5, findData() gives -1,
    // max() makes it 0, and the classic template is selected. An OK then stores the classic type.
    mTemplateCombo->setCurrentIndex(std::max(0, mTemplateCombo->findData(mWorking.templateType(), Qt::UserRole)));
    mTemplateEdit->setPlainText(mWorking.customTemplate());

    connect(mTemplateCombo, QOverload<int>::of(&QComboBox::activated), this, &GalleryGraphicPropertiesDialog::onChangeTypeTemplate);
    connect(mSeeDefaultButton, &QToolButton::clicked, this, &GalleryGraphicPropertiesDialog::seeDefaultTemplate);
    // QComboBox::activated fires only when the user picks a row, not on setCurrentIndex(), so the
    // page that matches the loaded type has to be shown by hand here.
    onChangeTypeTemplate();
}

void GalleryGraphicPropertiesDialog::buildForm()
{
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto *positionLabel = new QLabel(tr("Banner position"), this);
    positionLabel->setObjectName(QStringLiteral("label_5"));
    positionLabel->setWordWrap(true);
    layout->addWidget(positionLabel);
    auto *positionRow = new QHBoxLayout;
    mPositionCombo = new ComboBox(this);
    mPositionCombo->setObjectName(QStringLiteral("cb_position_decription_banner"));
    positionRow->addWidget(mPositionCombo);
    positionRow->addStretch(1);
    layout->addLayout(positionRow);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *templateRow = new QHBoxLayout;
    mTemplateCombo = new QComboBox(this);
    mTemplateCombo->setObjectName(QStringLiteral("cb_choice_template"));
    templateRow->addWidget(mTemplateCombo);
    templateRow->addStretch(1);
    mSeeDefaultButton = new QToolButton(this);
    mSeeDefaultButton->setObjectName(QStringLiteral("bt_see_default_template"));
    mSeeDefaultButton->setText(tr("See default template"));
    templateRow->addWidget(mSeeDefaultButton);
    layout->addLayout(templateRow);

    // The order in which the pages are added matters: onChangeTypeTemplate() shows the classic
    // page as index 0 and the custom page as index 1. A page inserted before them would shift
    // both.
    mStack = new QStackedWidget(this);
    mStack->setObjectName(QStringLiteral("stackedWidget"));
    auto *classicPage = new QWidget(mStack);
    classicPage->setObjectName(QStringLiteral("page_classic_template"));
    auto *classicLayout = new QVBoxLayout(classicPage);
    auto *grid = new QGridLayout;
    auto *backgroundLabel = new QLabel(tr("Bg color"), classicPage);
    backgroundLabel->setObjectName(QStringLiteral("label_2"));
    mBackgroundButton = new ColorPickerButton(classicPage);
    mBackgroundButton->setObjectName(QStringLiteral("bt_color_background"));
    mBackgroundButton->setText(QStringLiteral("..."));
    auto *textLabel = new QLabel(tr("Text color"), classicPage);
    textLabel->setObjectName(QStringLiteral("label"));
    mTextButton = new ColorPickerButton(classicPage);
    mTextButton->setObjectName(QStringLiteral("bt_color_text"));
    mTextButton->setText(QStringLiteral("..."));
    grid->addWidget(backgroundLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(mBackgroundButton, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(textLabel, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(mTextButton, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(2, 1);
    classicLayout->addLayout(grid);
    classicLayout->addStretch(1);
    mStack->addWidget(classicPage);

    auto *customPage = new QWidget(mStack);
    customPage->setObjectName(QStringLiteral("page_custom_html"));
    auto *customLayout = new QVBoxLayout(customPage);
    auto *explanation = new QLabel(customPage);
    explanation->setObjectName(QStringLiteral("label_descriotpn_custom_template"));
    explanation->setWordWrap(true);
    explanation->setMargin(10);
    // The translated text carries plain words where the markers belong, and they are swapped for
    // the same {{title}} and {{desc}} that the default template uses. A translation must keep
    // VAR_TITLE and VAR_SUBTITLE as they are, or the user is not shown the markers to type.
    QString text = tr("Description html template");
    text.replace(QLatin1String("VAR_TITLE"), QLatin1String("{{title}}"));
    text.replace(QLatin1String("VAR_SUBTITLE"), QLatin1String("{{desc}}"));
    explanation->setText(text);
    customLayout->addWidget(explanation);
    mTemplateEdit = new QPlainTextEdit(customPage);
    mTemplateEdit->setObjectName(QStringLiteral("edit_html_template"));
    mTemplateEdit->setMaximumHeight(120);
    customLayout->addWidget(mTemplateEdit);
    customLayout->addStretch(1);
    mStack->addWidget(customPage);
    layout->addWidget(mStack, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &GalleryGraphicPropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GalleryGraphicPropertiesDialog::reject);
    layout->addWidget(buttons);
}

// Reads the settings as they stand on screen, whether or not they would pass accept(). mWorking
// gives the base and the five setters then override it, so a new setting needs its own line here
// to follow its control.
GalleryGraphicProperties GalleryGraphicPropertiesDialog::workingCopy() const
{
    GalleryGraphicProperties copy;
    copy.copy(mWorking);
    copy.setBannerPosition(mPosition);
    copy.setTextColor(mTextColor);
    copy.setBackgroundColor(mBackgroundColor);
    copy.setTemplateType(mTemplateCombo->currentData().toInt());
    // The custom HTML is kept even when the classic template is chosen, so a later switch back
    // finds it again.
    copy.setCustomTemplate(mTemplateEdit->toPlainText());
    return copy;
}

void GalleryGraphicPropertiesDialog::onChangeTypeTemplate()
{
    // With no current row the data converts to 0, which matches neither type, and the stack keeps
    // its page.
    const int type = mTemplateCombo->currentData().toInt();
    if (type == GalleryGraphicProperties::ClassicTemplate)
        mStack->setCurrentIndex(0);
    else if (type == GalleryGraphicProperties::CustomTemplate)
        mStack->setCurrentIndex(1);
}

void GalleryGraphicPropertiesDialog::seeDefaultTemplate()
{
    TextDialog dialog(this, mSeeDefaultButton->text(), GalleryGraphicProperties::defaultTemplate(), true);
    dialog.setModal(true);
    dialog.exec();
}

void GalleryGraphicPropertiesDialog::accept()
{
    mWorking.copy(workingCopy());
    // Only a custom template without a single character is refused; an empty one is fine under the
    // classic type. Returning before Dialog::accept() keeps the dialog open with the user's input,
    // and the target has not been touched yet.
    if (mWorking.templateType() == GalleryGraphicProperties::CustomTemplate && mWorking.customTemplate().isEmpty()) {
        MessageBoxZarn::warning(this, tr("Custom html empty : title"), tr("Custom html empty : text"), QMessageBox::Ok);
        return;
    }
    if (mTarget)
        mTarget->copy(mWorking);
    Dialog::accept();
}
