/*
 * Edits a form through a private copy. The constructor copies the form, builds the add buttons,
 * the field list, the property pane and the reCAPTCHA box, then loads the list from the copy.
 * fillWorkingCopy() carries the state of the controls back into that copy; hasChanges() compares
 * the result with the form, and saveItems() copies it over the form. The form itself is therefore
 * untouched until saveItems() succeeds.
 */
#include "FormularyEditionWidget.h"

#include "FormCheckBoxObjectItem.h"
#include "FormComboBoxObjectItem.h"
#include "FormFileUploadObjectItem.h"
#include "FormLabelObjectItem.h"
#include "FormLineEditObjectItem.h"
#include "FormTextAreaObjectItem.h"
#include "FormularyViewport.h"
#include "RecaptchaService.h"
#include "fetchwire/Settings/FTPSettings.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/FrameCentralizedComponentExplorer/Common/WidgetPropertyContainer.h"
#include "src/FrameGalleryManager/ItemScrollArea.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// QLineEdit applies this limit to typed, pasted and programmatically set text alike.
const int KeyMaxLength = 50;
const int KeyMaxWidth = 400;
}

FormularyEditionWidget::FormularyEditionWidget(QWidget *parent, FormularyObject *form)
    : CommonEditionWidget(parent)
    , mForm(form)
{
    // Comes first because loadItems() and buildRecaptchaBox() fill the controls from this copy.
    mWorkingCopy.copyFrom(form);

    auto *layout = new QVBoxLayout(this);
    mButtonsRow = new QHBoxLayout;
    layout->addLayout(mButtonsRow);
    mSplitter = new QSplitter(this);
    mSplitter->setChildrenCollapsible(false);
    layout->addWidget(mSplitter);

    // The view has to be in place before the first addItemButton() call, which connects each
    // button to viewport().
    mItemArea = new ItemScrollArea(this);
    auto *view = new FormularyViewport(this);
    mItemArea->setItemWidget(view);

    // The prototypes can live on the stack: a button keeps only the XML text made from them, so
    // nothing refers to them after the constructor ends.
    FormLineEditObjectItem lineEdit;
    addItemButton(tr("Line edit type"), QString(), &lineEdit);
    FormComboBoxObjectItem list;
    addItemButton(tr("List type"), QString(), &list);
    FormTextAreaObjectItem textArea;
    addItemButton(tr("Text Area type"), QString(), &textArea);
    FormLabelObjectItem heading;
    addItemButton(tr("Label type"), QString(), &heading);
    FormCheckBoxObjectItem checkBox;
    addItemButton(tr("CheckBox type"), QString(), &checkBox);
    if (ApplicationUtils::detectDeveloperMode()) {
        FormFileUploadObjectItem upload;
        addItemButton(QStringLiteral("FileUpload type"), QString(), &upload);
    }
    // Takes the spare width after the last button, which keeps the buttons together at the start
    // of the row.
    mButtonsRow->addStretch();

    mSplitter->addWidget(mItemArea);
    view->setEmptyMessage(tr("You can add items to formulary"));

    mPropertyContainer = new WidgetPropertyContainer(this);
    mPropertyContainer->setMinimumWidth(300);
    mSplitter->addWidget(mPropertyContainer);

    connect(view, &ItemViewport::selectionChanged, this, &CommonEditionWidget::onSelectionChanged);
    loadItems();
    // Runs after the splitter is in the layout, so the box appears below it.
    buildRecaptchaBox(layout);
}

void FormularyEditionWidget::buildRecaptchaBox(QLayout *layout)
{
    mRecaptchaBox = new QGroupBox(tr("Use Google recaptcha"), this);
    mRecaptchaBox->setCheckable(true);
    // A Maximum vertical policy stops the box from growing beyond its size hint, leaving extra
    // height to the splitter.
    mRecaptchaBox->setSizePolicy(mRecaptchaBox->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    mRecaptchaBox->setChecked(mWorkingCopy.useRecaptcha());
    layout->addWidget(mRecaptchaBox);
    auto *boxLayout = new QVBoxLayout(mRecaptchaBox);

    const QString url = RecaptchaService::adminUrl();
    // The inner arg() replaces both %1 marks with the same address, which becomes the link's
    // target and its visible text. It is escaped because the label shows rich text.
    QString info = tr("google recaptcha infos %1")
                       .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()));
    // Rich text treats a plain line break as a space, so the breaks of the translated text are
    // turned into tags.
    info.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    auto *infoLabel = new QLabel(info, mRecaptchaBox);
    infoLabel->setTextFormat(Qt::RichText);
    infoLabel->setOpenExternalLinks(true);
    infoLabel->setWordWrap(true);
    boxLayout->addWidget(infoLabel);

    boxLayout->addWidget(new QLabel(tr("Recaptcha Public Key"), mRecaptchaBox));
    mPublicKey = new QLineEdit(mRecaptchaBox);
    mPublicKey->setMaxLength(KeyMaxLength);
    mPublicKey->setMaximumWidth(KeyMaxWidth);
    mPublicKey->setPlaceholderText(tr("Paste here Google reCAPTCHA PUBLIC key"));
    mPublicKey->setText(mWorkingCopy.recaptchaPublicKey());
    boxLayout->addWidget(mPublicKey);

    boxLayout->addWidget(new QLabel(tr("Recaptcha Secret Key"), mRecaptchaBox));
    mSecretKey = new QLineEdit(mRecaptchaBox);
    mSecretKey->setMaxLength(KeyMaxLength);
    mSecretKey->setMaximumWidth(KeyMaxWidth);
    mSecretKey->setPlaceholderText(tr("Paste here Google reCAPTCHA SECRET key"));
    // The secret is the user's own: masked unless the user asks to see it.
    FTPSettings::initPwdControl(mSecretKey);
    mSecretKey->setText(mWorkingCopy.recaptchaSecretKey());
    boxLayout->addWidget(mSecretKey);
}

ButtonDragItem *FormularyEditionWidget::addItemButton(const QString &text, const QString &iconPath,
                                                      FormCommonObjectItem *prototype)
{
    // Must precede toString(), so that the XML is taken from a prototype already prepared for the
    // current page language.
    prototype->prepareForLang(CurrentPageManager::instance()->lang());
    auto *button = new ButtonDragItem(this);
    if (!iconPath.isEmpty())
        button->setIcon(QIcon(iconPath));
    button->setText(text);
    button->setToolTip(tr("Add field %1").arg(text));
    bool written = false;
    button->setXml(prototype->toString(QStringLiteral("dump"), true, true, &written));
    // A prototype that could not be written leaves its button disabled, so no incomplete field can
    // be added from it.
    button->setEnabled(written);
    ItemViewport *view = viewport();
    // The XML reaches the list in two ways: a click asks the view to add a new item, and the end
    // of a drag is reported to it separately.
    connect(button, &QToolButton::clicked, view, &ItemViewport::addNewItem);
    connect(button, &ButtonDragItem::dragFinished, view, &ItemViewport::dragFinished);
    mButtonsRow->addWidget(button);
    mAddButtons.append(button);
    return button;
}

void FormularyEditionWidget::loadItems()
{
    ItemViewport *view = viewport();
    // Emptied first, otherwise a second call would show the fields twice.
    view->clear();
    view->buildItemTree(nullptr, mWorkingCopy.items());
    onSelectionChanged(nullptr);
    // Filling the list is not an edit by the user, so the flag is reset once the rows are built.
    setModified(false);
    view->update();
}

bool FormularyEditionWidget::fillWorkingCopy()
{
    // Checked before the copy is emptied: when a row cannot be written, the working copy keeps its
    // former fields and settings.
    if (!viewport()->rowsWritten())
        return false;
    // The fields are rebuilt from the view's rows, so additions, removals and moves need no
    // tracking of their own.
    mWorkingCopy.clearItems();
    ItemViewport::fillContainer(viewport()->topLevelItems(), &mWorkingCopy);
    mWorkingCopy.setUseRecaptcha(mRecaptchaBox->isChecked());
    // Outer spaces go and inner runs shrink to one, so "  ab  cd " is kept as "ab cd". The form's
    // getter applies the same rule, so pasted blanks do not change the key read back.
    mWorkingCopy.setRecaptchaPublicKey(mPublicKey->text().simplified());
    mWorkingCopy.setRecaptchaSecretKey(mSecretKey->text().simplified());
    return true;
}

bool FormularyEditionWidget::hasChanges()
{
    // A row that cannot be written counts as a change, since the copy then does not reflect what
    // is on screen. Otherwise the call has refreshed the working copy before it is compared, so
    // this query is not free of side effects.
    return !fillWorkingCopy() || !mWorkingCopy.equals(mForm);
}

bool FormularyEditionWidget::saveItems()
{
    if (!fillWorkingCopy())
        return false;
    // On failure the form is not marked and the editor keeps its modified flag, so the caller can
    // leave the editor open.
    if (!mForm->copyFrom(&mWorkingCopy))
        return false;
    mForm->markModified();
    // Its counter too: once kept, the edition holds no change until the next one.
    mWorkingCopy.markModified();
    setModified(false);
    return true;
}

QSplitter *FormularyEditionWidget::mainSplitter()
{
    return mSplitter;
}
