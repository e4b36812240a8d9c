/*
 * Edits an HtmlCode through controls bound to its values. setHtmlCode() points the controls at one
 * record and refreshes what depends on it; a change in any of them then comes out as the one
 * modified() signal. The window button hands the same record to an HtmlEditionDialog, after which
 * the text field and the attachment count are loaded again. mCode is never null.
 */
#include "HtmlEditionControl.h"

#include "HtmlEditionDialog.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/PlainTextEdit.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "zarncommon/Drawing/ColorUtils.h"

#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

using BasicControls::CheckBox;
using BasicControls::PlainTextEdit;

HtmlEditionControl::HtmlEditionControl(QWidget *parent)
    : QWidget(parent)
    , mPlaceholder(tr("Type HTML code here"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);

    mWindowButton = new ButtonSlrc(this, tr("Open HTML code in a Window"));
    layout->addWidget(mWindowButton);
    connect(mWindowButton, &ButtonSlrc::clicked, this, &HtmlEditionControl::editHtmlCodeInDialog);

    mEdit = new PlainTextEdit(this);
    mEdit->setPlaceholderText(mPlaceholder);
    layout->addWidget(mEdit);
    connect(mEdit, &PlainTextEdit::modified, this, &HtmlEditionControl::modified, Qt::UniqueConnection);

    mAttachments = new Label(this);
    layout->addWidget(mAttachments);

    auto *row = new QHBoxLayout;
    mLocation = new ComboBox(this);
    mLocation->addItem(tr("Code in head"), 0);
    mLocation->addItem(tr("Code at end of page"), 1);
    row->addWidget(mLocation);
    row->addStretch();
    layout->addLayout(row);
    connect(mLocation, &ComboBox::modified, this, &HtmlEditionControl::modified, Qt::UniqueConnection);

    mActive = new CheckBox(tr("Enabled html code"), this);
    layout->addWidget(mActive);
    connect(mActive, &CheckBox::toggled, mEdit, &PlainTextEdit::setEnabled);
    connect(mActive, &CheckBox::modified, this, &HtmlEditionControl::updateEnableState, Qt::UniqueConnection);
    connect(mActive, &CheckBox::modified, this, &HtmlEditionControl::modified, Qt::UniqueConnection);

    mPreview = new CheckBox(tr("Enabled preview code"), this);
    layout->addWidget(mPreview);
    connect(mPreview, &CheckBox::modified, this, &HtmlEditionControl::modified, Qt::UniqueConnection);

    QString warning = tr("#Previewing HTML code in editor warning");
    // Without a translation the key itself would show.
    if (warning.startsWith(QLatin1Char('#')))
        warning = tr("The code runs inside the editor: a faulty script can slow the editor down or block it.");
    mWarning = new Label(warning, this);
    mWarning->setTextColor(ColorUtils::bootstrapColorText(ColorUtils::Warning));
    layout->addWidget(mWarning);

    // Placement and preview are opt-in: they stay hidden until the owner calls
    // setLocationVisible() or setPreviewOptionVisible().
    mLocation->hide();
    setPreviewOptionVisible(false);
    setHtmlCode(&mOwnCode);
}

// Only the address is kept, so the record must outlive the binding. Pass null before the record
// goes away; the controls then return to mOwnCode.
void HtmlEditionControl::setHtmlCode(HtmlCode *code)
{
    if (!code)
        code = &mOwnCode;
    mLocation->bindIntValue(code->locationValue());
    mEdit->bindValue(code->codeValue());
    mActive->bindValue(code->activeValue());
    mPreview->bindValue(code->previewValue());
    // Set directly, because toggled fires only on a change: a box that is already unchecked stays
    // silent when an inactive record is bound, and the text field would remain enabled.
    mEdit->setEnabled(code->isActive());
    // Has to precede updateAttachments(), which counts the files of mCode and would otherwise show
    // the number of the former record.
    mCode = code;
    updateAttachments();
    updateEnableState();
}

void HtmlEditionControl::setLocationVisible(bool visible)
{
    mLocationShown = visible;
    mLocation->setVisible(visible);
}

void HtmlEditionControl::setPreviewOptionVisible(bool visible)
{
    mPreviewShown = visible;
    mPreview->setVisible(visible);
    // The warning goes with the option, so showing the option brings back a warning that
    // hidePreviewWarning() had hidden. Call that method afterwards.
    mWarning->setVisible(visible);
    updateEnableState();
}

void HtmlEditionControl::setEnableCheckVisible(bool visible)
{
    mActiveShown = visible;
    // Done for either value of visible: a hidden, unchecked box would leave the text field
    // disabled with nothing to turn it on. setHtmlCode() sets the field from its record again, so
    // call this after it.
    if (!mActive->isChecked())
        mActive->setChecked(true, true);
    mActive->setVisible(visible);
}

void HtmlEditionControl::setPlaceholderText(const QString &text)
{
    mPlaceholder = text;
    mEdit->setPlaceholderText(text);
}

void HtmlEditionControl::setButtonText(const QString &text)
{
    mWindowButton->setText(text);
}

void HtmlEditionControl::setActiveText(const QString &text)
{
    mActive->setText(text);
}

void HtmlEditionControl::hidePreviewWarning()
{
    mWarning->hide();
}

void HtmlEditionControl::editHtmlCodeInDialog()
{
    HtmlEditionDialog dialog(this, mCode);
    // The window takes its title from the button, so setButtonText() renames both.
    dialog.setWindowTitle(mWindowButton->text());
    dialog.editor()->setPlaceholderText(mPlaceholder);
    dialog.execThen([this] {
        // The dialog writes its result into mCode itself; what remains is to show the new text and
        // count here.
        mEdit->setValue(mCode->code());
        updateAttachments();
    });
}

void HtmlEditionControl::updateEnableState()
{
    mPreview->setEnabled(mActive->isChecked());
}

void HtmlEditionControl::updateAttachments()
{
    const int count = mCode->files().size();
    mAttachments->setVisible(count > 0);
    if (count > 0)
        mAttachments->setText(tr("%1 attachment(s)").arg(count));
}
