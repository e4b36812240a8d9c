/*
 * Builds the form in code and ties its two controls to working copies of the script and the flag.
 * The constructor fills the copies from the caller's objects, the synchronizer links them to the
 * controls, and accept() writes them back if something differs. Either pointer may be null, and
 * that option is then neither read nor written. The dialog keeps the pointers without owning them,
 * so what they point to must outlive it.
 */
#include "AdvancedLinkDialog.h"

#include "src/FramePageEditor/Inspector/LinkActionJs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

AdvancedLinkDialog::AdvancedLinkDialog(QWidget *parent, LinkActionJs *action, bool *noFollow)
    : SLDialog(parent)
    , mWorking(new LinkActionJs(this))
    , mAction(action)
    , mNoFollow(noFollow)
{
    // Without an action the working copy keeps its initial state, and the script typed into it
    // goes nowhere.
    if (action)
        mWorking->copyFrom(action);
    if (noFollow)
        mWorkingNoFollow = *noFollow;
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);

    auto *scriptGroup = new QGroupBox(tr("Custom Javascript"), this);
    auto *scriptLayout = new QVBoxLayout(scriptGroup);
    mScriptEdit = new QLineEdit(scriptGroup);
    mScriptEdit->setObjectName(QStringLiteral("le_script"));
    scriptLayout->addWidget(mScriptEdit);
    auto *note = new QLabel(tr("For advanced users only.\nYou can execute javascript when this link is clicked.\n"
                               "(Character \" is forbidden !)"),
                            scriptGroup);
    note->setWordWrap(true);
    scriptLayout->addWidget(note);
    layout->addWidget(scriptGroup);

    auto *seoGroup = new QGroupBox(tr("Search engine optimization"), this);
    auto *seoLayout = new QVBoxLayout(seoGroup);
    mNoFollowBox = new QCheckBox(tr("Do not follow this link (rel=nofollow)"), seoGroup);
    mNoFollowBox->setObjectName(QStringLiteral("cb_no_follow"));
    seoLayout->addWidget(mNoFollowBox);
    layout->addWidget(seoGroup);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &AdvancedLinkDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AdvancedLinkDialog::reject);

    // A double quote would end the onclick attribute the script is written into.
    mScriptEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]+")), mScriptEdit));
    mSynchronizer.setTopWidget(this);
    // Bound to the copy's script, not the link's, so typing can't reach the link before accept().
    mSynchronizer.synchronize(mScriptEdit, mWorking->scriptPointer());
    mSynchronizer.synchronize(mNoFollowBox, &mWorkingNoFollow);
    // The form's size, grown where the fonts in use need more room.
    resize(QSize(319, 201).expandedTo(sizeHint()));
}

void AdvancedLinkDialog::accept()
{
    // Trimmed before the comparison, so typing " go() " over a stored "go()" counts as no change.
    mWorking->setScript(mWorking->script().trimmed());
    // Nothing changed: the link, and what holds it, stay as they are.
    if ((!mAction || mWorking->equals(mAction)) && (!mNoFollow || *mNoFollow == mWorkingNoFollow)) {
        // Ends with the Rejected result, so a caller that acts on Accepted does nothing after an
        // OK without changes.
        reject();
        return;
    }
    // From here at least one given value differs; both are written, as copying an equal one does
    // no harm.
    if (mAction)
        mAction->copyFrom(mWorking);
    if (mNoFollow)
        *mNoFollow = mWorkingNoFollow;
    SLDialog::accept();
}
