/*
 * Hosts an item editor and turns OK and Cancel into calls on it. A subclass passes its editor to
 * setEditionWidget, which builds the layout; until then the editor pointer is null and the other
 * methods allow for that. OK asks hasChanges first, then saveItems, and closes as accepted when
 * saving succeeds.
 */
#include "CommonEditionDialog.h"

#include "CommonEditionWidget.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/TopToolbarWidget.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CommonEditionDialog::CommonEditionDialog(QWidget *parent)
    : Dialog(parent)
{
    enableAutoSaveGeometry(QString());
    setMinimumSize(900, 600);
}

QVBoxLayout *CommonEditionDialog::setEditionWidget(CommonEditionWidget *widget, int value,
                                                   const QString &name)
{
    mValue = value;
    mName = name;
    // The layout is installed on the dialog itself, and a widget takes one layout, so this method
    // is meant for a single call per dialog.
    auto *layout = new QVBoxLayout(this);
    if (Project::instance()->isMultiLang()) {
        auto *toolbar = new TopToolbarWidget(this, true, false);
        // langChanged is overloaded, so the QString version has to be picked explicitly.
        connect(toolbar, qOverload<const QString &>(&TopToolbarWidget::langChanged), widget, &CommonEditionWidget::onLangChanged);
        layout->addWidget(toolbar);
    }
    mWidget = widget;
    layout->addWidget(widget);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CommonEditionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CommonEditionDialog::reject);
    layout->addWidget(buttons);
    // Replaces the 900 x 600 minimum set by the constructor.
    setMinimumSize(700, 700);
    return layout;
}

QSplitter *CommonEditionDialog::mainSplitterForGeometrySaving()
{
    return mWidget ? mWidget->mainSplitter() : nullptr;
}

bool CommonEditionDialog::holdsWork() const
{
    return Dialog::holdsWork() && (!mWidget || mWidget->hasChanges());
}

void CommonEditionDialog::accept()
{
    // Nothing changed: the edited object, and the page that holds it, stay as they are.
    if (mWidget && !mWidget->hasChanges()) {
        reject();
        return;
    }
    // On failure the dialog stays open with the rows intact, so the user can correct them or
    // cancel.
    if (mWidget && !mWidget->saveItems()) {
        MessageBoxZarn::warning(this, QString(),
                                tr("The items could not be saved: one of them could not be written. "
                                   "Cancel keeps them as they were."));
        return;
    }
    Dialog::accept();
}

void CommonEditionDialog::reject()
{
    // The editor drops its edition before the dialog closes; accept also comes through here when
    // nothing changed.
    if (mWidget)
        mWidget->cancelEdition();
    Dialog::reject();
}
