/*
 * Lets the user choose a screen layout from a list with previews and switch automatic cascading.
 * Each control writes its change straight into a private copy, and the caller's object is touched
 * only in accept(). The constructor builds the form, fills it from the copy and only then connects
 * the controls.
 */
#include "ScreenPropertiesDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QVBoxLayout>

ScreenPropertiesDialog::ScreenPropertiesDialog(QWidget *parent, ScreenProperties *properties)
    : SLDialog(parent)
    , mProperties(properties)
{
    setupForm();

    mConfigList->setMinimumWidth(250);
    mConfigList->setIconSize(QSize(160, 50));
    // Without properties the copy keeps its defaults, and accept() will then store nothing.
    if (mProperties)
        mEdited.copyFrom(mProperties);
    const QString current = mEdited.configuration();
    for (const QString &code : ScreenProperties::configurationCodes()) {
        auto *item = new QListWidgetItem(QIcon(ScreenProperties::configurationPreview(code)),
                                         ScreenProperties::configurationLabel(code), mConfigList);
        // The code is kept with the item because the visible label is only for display;
        // onChangeConfig() reads it back from here.
        item->setData(Qt::UserRole, code);
        if (code == current)
            mConfigList->setCurrentItem(item);
    }
    // Connected after the current item is set, so that filling the list does not count as a change
    // by the user.
    connect(mConfigList, &QListWidget::currentRowChanged, this, &ScreenPropertiesDialog::onChangeConfig);
    mAutoCascading->setChecked(mEdited.autoCascadingOnMobile());
    connect(mAutoCascading, &QCheckBox::toggled, this, &ScreenPropertiesDialog::onAutoCascading);
    fixSize(size());
}

void ScreenPropertiesDialog::setupForm()
{
    // Hides the inherited tr() inside this method and fixes the translation context to the class
    // name; renaming that text would lose the existing translations.
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("ScreenPropertiesDialog", text);
    };
    setObjectName(QStringLiteral("ScreenPropertiesDialog"));
    resize(484, 362);
    setWindowTitle(QString());

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *label = new QLabel(tr("Choose number of different page format used in your website"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    verticalLayout->addWidget(label);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mConfigList = new QListWidget(this);
    mConfigList->setObjectName(QStringLiteral("cb_choose_screen_config"));
    horizontalLayout->addWidget(mConfigList);
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    mAutoCascading = new QCheckBox(tr("Automatic cascading on mobile"), this);
    mAutoCascading->setObjectName(QStringLiteral("cb_auto_cascading"));
    verticalLayout->addWidget(mAutoCascading);

    auto *label2 = new QLabel(tr("Option automatic cascading permit to force cascading on mobile"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setWordWrap(true);
    verticalLayout->addWidget(label2);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ScreenPropertiesDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ScreenPropertiesDialog::reject);
}

// Compares values and not clicks: a user who picks another layout and then returns to the first
// one still ends in reject(). Callers can take an accepted result to mean that the properties were
// changed.
void ScreenPropertiesDialog::accept()
{
    // Nothing changed: the caller has nothing to save or refresh.
    if (!mProperties || mEdited.equals(mProperties)) {
        reject();
        return;
    }
    mProperties->copyFrom(&mEdited);
    SLDialog::accept();
}

void ScreenPropertiesDialog::onChangeConfig(int row)
{
    const QListWidgetItem *item = mConfigList->item(row);
    // The row is -1 when the list has no current item; item() then gives null and the last choice
    // stays.
    if (item)
        mEdited.setConfiguration(item->data(Qt::UserRole).toString());
}

void ScreenPropertiesDialog::onAutoCascading(bool on)
{
    mEdited.setAutoCascadingOnMobile(on);
}
