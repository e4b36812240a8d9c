/*
 * Lets the user choose which language's web messages go with a site language. The constructor
 * works on a copy of the item, fills a combo box with the available languages and preselects the
 * copy's present choice. Accepting writes the choice to the copy and then the copy to the item;
 * cancelling leaves the item as it was.
 */
#include "LangDialog.h"

#include "src/Core/Project/ProjectLocalizationItem.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

// The item is kept by pointer and written again in accept(), so it must still exist when the
// dialog is accepted.
LangDialog::LangDialog(QWidget *parent, ProjectLocalizationItem *item)
    : SLDialog(parent)
    , mItem(item)
    , mCopy(new ProjectLocalizationItem(this))
    , mCombo(new QComboBox(this))
{
    mCopy->copyFrom(item);
    const QString label = LocalizationHelpers::labelLanguage(mCopy->code(), false);
    setWindowTitle(label);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Site language"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(":"), this), 0, 1);
    grid->addWidget(new QLabel(label, this), 0, 2);
    grid->addWidget(new QLabel(tr("Web messages"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral(":"), this), 1, 1);
    grid->addWidget(mCombo, 1, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &LangDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LangDialog::reject);
    layout->addWidget(buttons);

    // Each entry carries its code as user data; the empty code marks "no choice", which accept()
    // refuses.
    mCombo->addItem(QStringLiteral("---"), QString());
    const QStringList codes = LocalizedMessage::langs();
    for (const QString &code : codes)
        mCombo->addItem(LocalizationHelpers::labelLanguage(code, false), code);
    // findData() gives -1 for a code that is not offered. The combo box then stays on "---", which
    // became current as the first entry added.
    const int current = mCombo->findData(mCopy->webMessages());
    if (current >= 0)
        mCombo->setCurrentIndex(current);

    // The opening size also becomes the minimum, so the dialog can grow but not shrink below it.
    resize(555, 143);
    setMinimumSize(size());
}

LangDialog::~LangDialog() = default;

void LangDialog::accept()
{
    const QString code = mCombo->currentData().toString();
    // Returning before the base call keeps the dialog open while "---" is selected.
    if (code.isEmpty())
        return;
    mCopy->setWebMessages(code);
    // The item is updated before the base accept(), so code that reacts to the acceptance finds
    // the new value.
    mItem->copyFrom(mCopy);
    Dialog::accept();
}
