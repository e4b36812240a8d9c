/*
 * Connects the inspector's controls to the contact form selected in the page. The constructor
 * builds the controls once; enterDatas() and enterLangData() then bind them to the current
 * component and to its texts in one language. Most edits are reported through the shared
 * synchronizer, while the recipient and the success message have connections of their own. The
 * three dialogs follow one pattern: they are opened on the data, their follow-up work is passed to
 * execThen(), and they are deleted through a guarded pointer.
 */
#include "InspectorCompContactForm.h"

#include "DataCompContactForm.h"
#include "FormularyEditionDialog.h"
#include "FormularyEditionWidget.h"
#include "FormularyObject.h"
#include "FormOptionsDialog.h"
#include "LocalizedDataContactForm.h"
#include "Hostkit/EmailPhpSettings.h"
#include "Hostkit/Email/SendEmailSettings.h"
#include "Hostkit/Email/SendEmailSettingsDialog.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/InspectorUi.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

InspectorCompContactForm::InspectorCompContactForm(QWidget *parent)
    : InspectorComponent(parent)
{
    QVBoxLayout *content = contentLayout();
    mMailConfigButton = new Button(tr("Edit mail config (smtp)"), this);
    content->addWidget(mMailConfigButton, 0, Qt::AlignLeft);
    connect(mMailConfigButton.data(), &QPushButton::clicked, this, &InspectorCompContactForm::editMailConfig);
    mEditFormButton = new Button(tr("Edit items of form"), this);
    content->addWidget(mEditFormButton, 0, Qt::AlignLeft);
    connect(mEditFormButton.data(), &QPushButton::clicked, this, &InspectorCompContactForm::editContactForm);

    Project *project = Project::instance();
    // There may be no project; both placeholders below then use their general texts.
    const SocialSettings *social = project ? project->socialSettings() : nullptr;

    content->addWidget(new QLabel(tr("Email title"), this));
    mTitle = new LineEditSLRC(this);
    const QString defaultTitle = social ? social->defaultTitleEmail() : QString();
    // The placeholder shows the project's default title, or the general default title when the
    // project has none.
    mTitle->setPlaceholderText(defaultTitle.isEmpty() ? EmailPhpSettings::slDefaultEmailTitle() : defaultTitle);
    content->addWidget(mTitle);
    synchronizer()->connectControl(mTitle);

    content->addWidget(new QLabel(tr("Email"), this));
    mEmail = new LineEditSLRC(this);
    mEmail->setValidator(InputValidatorUtils::emailMultiValidator(mEmail));
    const QString projectEmail = social ? social->email() : QString();
    mEmail->setPlaceholderText(projectEmail.isEmpty() ? InputValidatorUtils::messageTypeAValidEmail() : projectEmail);
    content->addWidget(mEmail);
    mNoRecipient = InspectorUi::smallLabel(QString(), this);
    // The texts it names come from the page file.
    mNoRecipient->setTextFormat(Qt::PlainText);
    mNoRecipient->setWordWrap(true);
    mNoRecipient->hide();
    content->addWidget(mNoRecipient);
    // Written before the change is reported, so that the rebuilt form has the new address.
    connect(mEmail.data(), &QLineEdit::textChanged, this, [this](const QString &text) {
        if (DataCompContactForm *data = formData())
            data->form()->email()->setKey(text);
        updateRecipientWarning();
    });
    // Qt runs the slots of a signal in connection order, so this line has to stay below the
    // connect above.
    synchronizer()->connectControl(mEmail);

    content->addWidget(new QLabel(tr("Success message"), this));
    mSuccess = new LineEditSLRC(this);
    content->addWidget(mSuccess);
    // This field bypasses the synchronizer and reports its edits as low-priority changes;
    // enterLangData() accordingly binds it without one.
    connect(mSuccess.data(), &LineEditSLRC::modified, this, &InspectorComponent::modifiedLowPriority);

    content->addSpacing(15);
    // Changes made in the properties box must also mark the form, which
    // onGenericPropertiesChanged() does.
    connect(propertiesBox(), &GenericPropertiesCompWidget::modified, this,
            &InspectorCompContactForm::onGenericPropertiesChanged);

    GenericPropertiesCompWidget *box = propertiesBox();
    mFontFamily = new ComboBox(this);
    WebFontManager::fillFontFamilyCombo(mFontFamily);
    synchronizer()->connectControl(mFontFamily);
    box->addTitle(tr("General header"));
    box->addPropertyRow(tr("Font family"), mFontFamily);

    mLabelColor = newColorButton();
    mLabelFontSize = newFontSizeCombo();
    box->addTitle(tr("Label header"));
    box->addPropertyRow(tr("Label color"), mLabelColor);
    box->addPropertyRow(tr("Font size"), mLabelFontSize);

    mCheckboxColor = newColorButton();
    mCheckboxFontSize = newFontSizeCombo();
    box->addTitle(tr("Checkbox header"));
    box->addPropertyRow(tr("Label color"), mCheckboxColor);
    box->addPropertyRow(tr("Font size"), mCheckboxFontSize);

    mButtonTextColor = newColorButton();
    box->addTitle(tr("Button text header"));
    box->addPropertyRow(tr("Text button color"), mButtonTextColor);

    mButtonNormal = newColorButton();
    mButtonOver = newColorButton();
    mButtonBorder = newColorButton();
    box->addTitle(tr("Button bg header"));
    box->addPropertyRow(tr("Button color normal"), mButtonNormal);
    box->addPropertyRow(tr("Button color over"), mButtonOver);
    box->addPropertyRow(tr("Button border color"), mButtonBorder);

    mBackground = newColorButton();
    mBorder = newColorButton();
    mBorderWidth = new IntPropAccordingScreenLineEditWidget(this);
    synchronizer()->connectControl(mBorderWidth);
    box->addTitle(tr("Form bg header"));
    box->addPropertyRow(tr("Bg color"), mBackground);
    box->addPropertyRow(tr("Border color"), mBorder);
    box->addPropertyRow(tr("Border width"), mBorderWidth);

    // Sets the success message's placeholder at once, before any component is entered; mSuccess
    // must exist by then.
    onLangChanged();
}

// Every colour row of the constructor gets its button here, already connected to the synchronizer,
// so that callers only have to place it.
ColorPickerButton *InspectorCompContactForm::newColorButton()
{
    auto *button = new ColorPickerButton(this, true, QColor(), nullptr);
    synchronizer()->connectControl(button);
    return button;
}

ComboBox *InspectorCompContactForm::newFontSizeCombo()
{
    auto *combo = new ComboBox(this);
    // Sizes that are not in the list can be typed in.
    combo->setEditable(true);
    // Filled before it is connected, so that adding the entries cannot be reported as an edit.
    WebFontManager::fillFontSizeCombo(combo);
    synchronizer()->connectControl(combo);
    return combo;
}

DataCompContactForm *InspectorCompContactForm::formData() const
{
    return dataAs<DataCompContactForm>();
}

// Points each control at the component being inspected. The bindings hold addresses inside the
// data object, so they must be renewed whenever another component is entered, and they do not keep
// that object alive.
void InspectorCompContactForm::enterDatas()
{
    DataCompContactForm *data = formData();
    if (!data)
        return;
    ControlSynchronizer *sync = synchronizer();
    mTitle->bindValue(data->form()->titleMailValue(), sync);
    // The address is reached through key() and setKey(), not through a pointer, so the control is
    // bound to a member copy. The textChanged handler set up in the constructor carries edits back
    // to the form.
    mEmailKey = data->form()->email()->key();
    mEmail->bindValue(&mEmailKey, sync);
    // Called explicitly because textChanged is not emitted when the text stays the same, for
    // example when moving between two forms with equal addresses but different options.
    updateRecipientWarning();
    mFontFamily->bindStringValue(&data->mFontFamily, sync);
    mLabelFontSize->bindIntValue(&data->mFontSizeLabel, sync);
    mLabelColor->synchronizeProperty(data->mLabelColor);
    mButtonTextColor->synchronizeProperty(data->mTextColor);
    mCheckboxColor->synchronizeProperty(data->mTextCheckboxColor);
    mCheckboxFontSize->bindIntValue(&data->mFontSizeTextCheckbox, sync);
    mButtonNormal->synchronizeProperty(data->mButtonColNormal);
    mButtonOver->synchronizeProperty(data->mButtonColOver);
    mButtonBorder->synchronizeProperty(data->mButtonBorderCol);
    mBackground->synchronizeProperty(data->mBgColor);
    mBorder->synchronizeProperty(data->mBorderCol);
    const PageLayoutScene *layoutScene = scene();
    // The width depends on the screen, so the control also needs the scene's current one; 0 is
    // used when there is no scene.
    mBorderWidth->setPropertyList({data->borderWidth()}, layoutScene ? layoutScene->bScreen() : 0);
}

void InspectorCompContactForm::enterLangData(LocalizedData *data)
{
    // Data of another type leaves the field's binding as it was; the placeholder is refreshed in
    // both cases.
    if (auto *formLang = qobject_cast<LocalizedDataContactForm *>(data))
        mSuccess->bindValue(formLang->successMessageValue());
    onLangChanged();
}

void InspectorCompContactForm::onLangChanged()
{
    Project *project = Project::instance();
    // The field is held by a guarded pointer, which is null before its creation and after its
    // deletion.
    if (!project || !mSuccess)
        return;
    const QString lang = CurrentPageManager::instance()->lang();
    // Messages may use another language than the page, so the project maps the page's language
    // first and the placeholder is translated into the result.
    const QString messagesLang = project->localizationProperties()->webMessagesLang(lang);
    mSuccess->setPlaceholderText(LocalizedMessage::translate(QStringLiteral("Form successfully sent !"), messagesLang));
}

void InspectorCompContactForm::onGenericPropertiesChanged()
{
    // The look is stored in the component's data, yet the form is what gets marked, so that a
    // change of look counts as a change of the form too.
    if (DataCompContactForm *data = formData())
        data->form()->markModified();
}

// Picks one of three outcomes: hidden when the form lacks nothing, a general text when there is no
// address at all, or a text quoting the entries that are not addresses. With the entries abc and
// def, the join and the outer quotes give "abc", "def".
void InspectorCompContactForm::updateRecipientWarning()
{
    const DataCompContactForm *data = formData();
    QStringList notAddresses;
    // Without a component this is false, so the label is hidden.
    const bool lacks = data && data->lacksRecipient(Project::instance(), &notAddresses);
    if (lacks && notAddresses.isEmpty())
        mNoRecipient->setText(tr("This form has no address to send to: the messages of its visitors cannot be sent."));
    else if (lacks)
        mNoRecipient->setText(tr("Not an e-mail address: %1. The messages of its visitors cannot be sent there.")
                                  .arg(QLatin1Char('"') + notAddresses.join(QStringLiteral("\", \"")) + QLatin1Char('"')));
    // Runs in every case, which also hides a warning left from an earlier state; its old text
    // stays but is not seen.
    mNoRecipient->setVisible(lacks);
}

void InspectorCompContactForm::refreshItem()
{
    if (ItemComponent *formItem = item())
        formItem->refreshComponent();
}

// Also called by the layout item on a double click. The dialog works on its own copy and marks the
// form when it saves, so the callback only redraws the item and reports the change.
void InspectorCompContactForm::editContactForm()
{
    DataCompContactForm *data = formData();
    if (!data)
        return;
    QPointer<FormularyEditionDialog> dialog = new FormularyEditionDialog(this, data->form());
    dialog->execThen([this] {
        refreshItem();
        emit modified();
    });
    // The inspector, and the dialog with it, may be gone once the dialog's own loop returns.
    delete dialog.data();
}

// Works like editContactForm(), except that nothing in the options dialog's path here marks the
// form, so the callback does it. It also checks the recipient warning again, since the options can
// alter what the form lacks.
void InspectorCompContactForm::editFormAdvancedOptions()
{
    DataCompContactForm *data = formData();
    if (!data)
        return;
    QPointer<FormOptionsDialog> dialog = new FormOptionsDialog(this, data->advancedOptions());
    dialog->execThen([this, data] {
        data->form()->markModified();
        updateRecipientWarning();
        refreshItem();
        emit modified();
    });
    // The guarded pointer is null if the dialog has already been destroyed with its parent, and
    // deleting null does nothing.
    delete dialog.data();
}

void InspectorCompContactForm::editMailConfig()
{
    Project *project = Project::instance();
    if (!project)
        return;
    // Edited apart: the project takes the settings only with its file.
    SendEmailSettings edited;
    edited.copy(project->sendEmailSettings());
    QPointer<SendEmailSettingsDialog> dialog = new SendEmailSettingsDialog(this, &edited);
    // The callback holds a reference to the local settings, so it must run before this method
    // returns.
    dialog->execThen([this, project, &edited] {
        // Nothing changed: the project and the site's common PHP file stay as they are.
        if (edited.toVariant() == project->sendEmailSettings().toVariant())
            return;
        QString error;
        // Two steps are handed over: one copies the edited settings into the project, the other
        // refreshes the site's common PHP file and gives a reason when it fails. The reason ends
        // up in the error text shown below.
        const bool saved = project->changeProject(
            [project, &edited] { project->sendEmailSettings().copy(edited); },
            // The site's common PHP file holds the mail settings.
            [project](QString *reason) {
                return GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshGlobalPhp,
                                                                           QStringList(), reason);
            },
            &error);
        if (!saved)
            MessageBoxZarn::warning(this, QString(),
                                    tr("The mail settings could not be saved.") + QLatin1Char('\n') + error);
    });
    delete dialog.data();
}
