/*
 * Edits the link and icon of one social entry through a private copy. The constructor builds the
 * form, fills the copy from the caller's entry and then ties the controls to the copy. While the
 * dialog is open only the copy changes; accept is the one place that writes to the caller's entry,
 * so Cancel has nothing to undo.
 */
#include "EditGenericSocialDialog.h"

#include "src/Core/Entities/EntityRefImage.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// A null entry gives a form on a blank copy, and OK then writes nothing back. Otherwise the entry
// must outlive the dialog, which keeps the bare pointer until accept.
EditGenericSocialDialog::EditGenericSocialDialog(QWidget *parent, SocialGenericData *entry)
    : SLDialog(parent)
    , mEntry(entry)
{
    // Comes first because the label, the link field and the picker used below are created in it.
    buildForm();
    // The copy has to be filled before the title is read from it: left at type 0, it would give an
    // empty network label.
    if (mEntry)
        mOwn.copyFrom(mEntry);
    const QString label = StringUtils::capitalize(SocialBaseData::networkInfo(mOwn.type(), SocialBaseData::NetworkLabel));
    setWindowTitle(label);
    label_info_comp_social->setText(label);
    QFont font = label_info_comp_social->font();
    font.setWeight(75);
    font.setPixelSize(16);
    label_info_comp_social->setFont(font);
    // The field gets a pointer to the copy's own string, not to the one in the caller's entry.
    edit_link->bindValue(mOwn.linkValue());
    edit_image_custom->initImageRef(*mOwn.image());
    // The picker reports its choice by a signal, and only the key of the reference is taken over
    // into the copy.
    connect(edit_image_custom, qOverload<const EntityRefImage &>(&ImagePickerButtonSL::modified), this,
            [this](const EntityRefImage &ref) { mOwn.image()->setKey(ref.key()); });
}

void EditGenericSocialDialog::buildForm()
{
    resize(560, 264);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label_info_comp_social = new QLabel(QStringLiteral("#info social"), this);
    label_info_comp_social->setObjectName(QStringLiteral("label_info_comp_social"));
    label_info_comp_social->setWordWrap(true);
    verticalLayout->addWidget(label_info_comp_social);
    auto *label_link = new QLabel(tr("Social link"), this);
    label_link->setObjectName(QStringLiteral("label_link"));
    verticalLayout->addWidget(label_link);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    edit_link = new LineEditSLRC(this);
    edit_link->setObjectName(QStringLiteral("edit_link"));
    edit_link->setMinimumWidth(350);
    horizontalLayout->addWidget(edit_link);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    auto *label_3 = new QLabel(tr("Custom social icon"), this);
    label_3->setObjectName(QStringLiteral("label_3"));
    verticalLayout->addWidget(label_3);
    edit_image_custom = new ImagePickerButtonSL(this);
    edit_image_custom->setObjectName(QStringLiteral("edit_image_custom"));
    edit_image_custom->setMinimumSize(70, 70);
    edit_image_custom->setText(QStringLiteral("#icon"));
    verticalLayout->addWidget(edit_image_custom);
    verticalLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &EditGenericSocialDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &EditGenericSocialDialog::reject);
    verticalLayout->addWidget(buttonBox);
}

// The copy goes back before the base class accepts the dialog, so code that runs on acceptance
// already finds the new values in the entry.
void EditGenericSocialDialog::accept()
{
    if (mEntry)
        mEntry->copyFrom(&mOwn);
    SLDialog::accept();
}
