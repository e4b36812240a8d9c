/*
 * Drives the editing widgets of a contact form and checks what reaches the form's data: the field
 * panes, the field editor and its dialog, the options dialogs, and the inspector bound to a
 * component on a page. Most tests build a form, open a widget on it, act through clicks, typed
 * keys or setters, then save or accept and read the form back. Dialogs which the code under test
 * runs itself are answered by a hook that lives as long as an Answerer object. The tests share one
 * project, opened in a temporary folder before the first test and closed after the last, and the
 * current page language. A test that switches the language or the site's address puts it back,
 * since later tests read the same project.
 */
#include "ComponentOnPage.h"
#include "Hostkit/Email/SendEmailSettings.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EditFormCodePhpDialog.h"
#include "src/Components/Form/FormAdvancedOptions.h"
#include "src/Components/Form/FormComboBoxObjectItem.h"
#include "src/Components/Form/FormFileUploadObjectItem.h"
#include "src/Components/Form/FormLineEditObjectItem.h"
#include "src/Components/Form/FormOptionsDialog.h"
#include "src/Components/Form/FormularyEditionDialog.h"
#include "src/Components/Form/FormularyEditionWidget.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/InspectorCompContactForm.h"
#include "src/Components/Form/ItemCompContactForm.h"
#include "src/Components/Form/ItemFormComboBoxPropertiesWidget.h"
#include "src/Components/Form/ItemFormFileUploadPropertiesWidget.h"
#include "src/Components/Form/ItemFormLineEditPropertiesWidget.h"
#include "src/Components/Form/LocalizedFormCommonItemData.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidget.h"
#include "src/FrameCentralizedComponentExplorer/Common/WidgetPropertyContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using BasicControls::CheckBox;

namespace {

// The language the labels are read in and the current one while the tests run; a test that
// switches to another must come back to it.
const QString Lang = QStringLiteral("en");

// Answers every dialog the code under test runs, and switches the hook off when it goes.
struct Answerer
{
    // Texts of the message boxes in the order they came up. Other dialogs leave nothing here, so
    // an empty list means that no message box was shown.
    QStringList texts;
    // The hook keeps a pointer to this object, so it must not be copied or moved while installed.
    // A box's text is recorded before the answer runs, so it is kept whatever the answer does to
    // the box. The answer must return a dialog result: tests that call accept() return
    // dialog.result(), others return a button or code directly.
    explicit Answerer(std::function<int(QDialog &)> answer)
    {
        DialogBase::setTestAnswerer([this, answer](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog))
                texts << box->text();
            return answer(dialog);
        });
    }
    // An empty function takes the place of the lambda, which must not be called once this object
    // is gone. No earlier hook is put back, so two Answerers with overlapping lives would leave
    // the outer one without effect after the inner one ends. The tests limit each with a block
    // where another follows.
    ~Answerer() { DialogBase::setTestAnswerer({}); }
};

// Wraps one field in a new form. The field is handed over as a raw pointer and the callers never
// delete it. Callers keep the form in a variable declared before the editor, so that it outlives
// the editor working on it.
std::unique_ptr<FormularyObject> formWith(FormCommonObjectItem *field)
{
    auto form = std::make_unique<FormularyObject>();
    form->appendItem(field);
    return form;
}

// Selects a row as a user would. A widget's geometry is in its parent's coordinates, so the centre
// is right only for rows that lie directly on the viewport, such as those from topLevelItems().
// Only the press is sent, no release; the tests expect the pane to be there right after it.
void pressOn(ItemViewport *view, ItemWidget *row)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, row->geometry().center());
}

// The shown name of a field kind, as the add buttons and the panes show it.
QString fieldKind(const char *source)
{
    return QCoreApplication::translate("FormularyEditionWidget", source);
}

// Finds an add button by its shown text, so the text has to come from fieldKind() to match in
// whatever language the buttons were made. Returns null when no button matches, as for the upload
// type, which is not offered in these tests.
ButtonDragItem *addButton(FormularyEditionWidget *editor, const QString &text)
{
    for (QWidget *widget : editor->addButtons()) {
        auto *button = qobject_cast<ButtonDragItem *>(widget);
        if (button && button->text() == text)
            return button;
    }
    return nullptr;
}

using FormOnPage = ComponentOnPage<InspectorCompContactForm, ItemCompContactForm, DataCompContactForm>;

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() before them
// and cleanupTestCase() after them. A slot whose name ends in _data is not a test: it fills the
// table whose rows the slot of the same name is run with.
class TestFormEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Field panes
    void paneMakesRecordInCopyRowGetsItOnChange();
    void specialisationStoresItemData_data();
    void specialisationStoresItemData();
    void maxCharsRangeAndRestore();
    void numberTypedJustBeforeThePaneGoes_data();
    void numberTypedJustBeforeThePaneGoes();
    void uploadPaneCaptionsAndSizes();
    // Form editor
    void newFormOpensUnselected();
    void uploadButtonOnlyInDeveloperMode();
    void listTypeAppendsAndSelects();
    void keysSavedSimplifiedAndCut();
    void secretKeyMasked();
    void okRaisesCounterOnceCancelChangesNothing();
    void okMarksThePageOnlyForAChange_data();
    void okMarksThePageOnlyForAChange();
    void rowsDrawTheirTypeLabel();
    // Inspector and options
    void inspectorBindsTheForm();
    void propertiesBoxChangeRaisesCounter();
    void mailConfigSavedEncipheredAndRefreshed();
    void optionsNeedMailOrCode_data();
    void optionsNeedMailOrCode();
    void cancelledOptionsKeepCode();
    void customPostTrimmed();
    void doubleClickEditsAndRerenders();
    void editorShot();
    void inspectorNamesAFormWithoutAddress();

private:
    // Holds the project's files. The folder is deleted with this object, which is after
    // cleanupTestCase() has closed the project.
    QTemporaryDir mScratch;
};

// Writes a new project to disk and opens it as the shared instance, which the tests then reach
// through Project::instance(). If a check fails here, Qt Test skips the tests.
void TestFormEditor::initTestCase()
{
    QVERIFY(mScratch.isValid());
    const QString folder = mScratch.path() + QStringLiteral("/site/");
    // mkpath() creates the missing parents too, so the site folder itself is there before the
    // project file is written into it.
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // This local object only produces the file. The project the tests use is the shared instance,
    // which loads that file, so the local one may go at the end of the function.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    CurrentPageManager::instance()->setLang(Lang);
}

// Runs while the temporary folder still exists, so closing the project finds its files in place.
void TestFormEditor::cleanupTestCase()
{
    Project::instance()->closeProject();
}

// Follows one label through three stages: the pane's copy of the field, the row in the editor, and
// the field in the form. The row's XML is looked at before and after typing, and the form before
// and after saveItems(), which shows at which step each of them gets the text.
void TestFormEditor::paneMakesRecordInCopyRowGetsItOnChange()
{
    auto form = formWith(new FormLineEditObjectItem);
    FormularyEditionWidget editor(nullptr, form.get());
    ItemViewport *view = editor.viewport();
    ItemWidget *row = view->topLevelItems().first();
    pressOn(view, row);
    auto *pane = qobject_cast<ItemFormLineEditPropertiesWidget *>(editor.propertiesWidget());
    QVERIFY(pane);
    // The copy has the record; the row is untouched until the first change.
    QCOMPARE(pane->editedItem()->langDatas().size(), 1);
    QVERIFY(!row->xml().contains(QStringLiteral("Phone number")));
    QVERIFY(!row->xml().contains(QStringLiteral("<lng>")));
    // Nothing moves the focus away after typing, so the row has to be updated by the typing
    // itself.
    QTest::keyClicks(pane->labelEdit(), QStringLiteral("Phone number"));
    QVERIFY(row->xml().contains(QStringLiteral("Phone number")));
    // The form itself waits for OK.
    QVERIFY(form->items().first()->langDatas().isEmpty());
    QVERIFY(editor.saveItems());
    // The field is looked up in the form again after the save instead of being kept from before
    // it.
    auto *field = qobject_cast<FormLineEditObjectItem *>(form->items().first());
    QCOMPARE(field->label(Lang), QStringLiteral("Phone number"));
}

// "entry" is the text shown in the list and "stored" the value that must end up in the field. The
// two differ on purpose: "Email field" is stored as "mail", and "..." stands for a plain field and
// is stored as an empty string.
void TestFormEditor::specialisationStoresItemData_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stored");
    QTest::newRow("email") << "Email field" << "mail";
    QTest::newRow("plain") << "..." << "";
    QTest::newRow("first name") << "Firstname field" << "firstname";
}

// Chooses a kind in the list and checks that the entry's item data is saved, not its shown text.
// The field starts as "phone", which no row of the table stores, so each row is a real change,
// including the one to the empty kind.
void TestFormEditor::specialisationStoresItemData()
{
    QFETCH(QString, entry);
    QFETCH(QString, stored);
    auto *field = new FormLineEditObjectItem;
    field->setTypeField(QStringLiteral("phone"));
    auto form = formWith(field);
    FormularyEditionWidget editor(nullptr, form.get());
    pressOn(editor.viewport(), editor.viewport()->topLevelItems().first());
    auto *pane = qobject_cast<ItemFormLineEditPropertiesWidget *>(editor.propertiesWidget());
    QComboBox *types = pane->typeCombo();
    // Six entries, each a kind the field accepts.
    QCOMPARE(types->count(), 6);
    for (int i = 0; i < types->count(); ++i)
        QVERIFY(FormLineEditObjectItem::typeFields().contains(types->itemData(i).toString()));
    QCOMPARE(types->currentData().toString(), QStringLiteral("phone"));
    const int chosen = types->findText(entry);
    // setCurrentIndex() does not emit activated(), which Qt sends only when the user chooses an
    // entry. It is emitted by hand so that the pane reacts as to a real choice.
    types->setCurrentIndex(chosen);
    emit types->activated(chosen);
    QVERIFY(editor.saveItems());
    QCOMPARE(qobject_cast<FormLineEditObjectItem *>(form->items().first())->typeField(), stored);
    // The old kind must be gone from the form's whole text as well, not just from the getter.
    QCOMPARE(form->items().first()->toString(QStringLiteral("f")).contains(QStringLiteral("phone")), false);
}

// Checks the upper bound from both sides, 9999 taken and 10000 refused, and then the restore
// button. The value goes 100, 9999, 512, and the last one must be in the field after the save.
void TestFormEditor::maxCharsRangeAndRestore()
{
    auto *field = new FormLineEditObjectItem;
    field->setMaxChar(100);
    auto form = formWith(field);
    FormularyEditionWidget editor(nullptr, form.get());
    pressOn(editor.viewport(), editor.viewport()->topLevelItems().first());
    auto *pane = qobject_cast<ItemFormLineEditPropertiesWidget *>(editor.propertiesWidget());
    NumberLineEdit *maxChar = pane->maxCharEdit();
    QCOMPARE(maxChar->value(), 100);
    // A value out of range is refused with false, which the test needs to tell apart from a value
    // quietly cut to the limit.
    QVERIFY(!maxChar->setValue(10000));
    QVERIFY(maxChar->setValue(9999));
    QCOMPARE(maxChar->defaultValue(), 512);
    // The restore button is found by its type alone, so the count is checked first: a second
    // button in the field would make first() ambiguous.
    const QList<QAbstractButton *> buttons = maxChar->findChildren<QAbstractButton *>();
    QCOMPARE(buttons.size(), 1);
    buttons.first()->click();
    QCOMPARE(maxChar->value(), 512);
    QVERIFY(editor.saveItems());
    QCOMPARE(qobject_cast<FormLineEditObjectItem *>(form->items().first())->maxChar(), 512);
}

// The three ways a pane can go while a typed number is still waiting. Only the first leaves the
// row and the editor alive, so only there must the number arrive.
void TestFormEditor::numberTypedJustBeforeThePaneGoes_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("another row selected") << "select";
    QTest::newRow("row removed") << "remove";
    QTest::newRow("editor closed") << "close";
}

// A number typed less than 250 ms before its pane goes lands in the row it was typed for, or
// nowhere: never in the pane's copy of the row, freed with the pane (AddressSanitizer sees it).
void TestFormEditor::numberTypedJustBeforeThePaneGoes()
{
    QFETCH(QString, road);
    auto form = std::make_unique<FormularyObject>();
    // Two rows with different limits make a wrong target visible. When 80 is typed for the first
    // row and the second is selected, the result must be 80 and 200; 100 and 80 would mean that
    // the number went to the row selected later.
    for (int maxChar : {100, 200}) {
        auto *field = new FormLineEditObjectItem;
        field->setMaxChar(maxChar);
        form->appendItem(field);
    }
    // Held by pointer so that the "close" case can destroy the editor in the middle of the test,
    // before the form it works on.
    auto editor = std::make_unique<FormularyEditionWidget>(nullptr, form.get());
    ItemViewport *view = editor->viewport();
    const QList<ItemWidget *> rows = view->topLevelItems();
    QCOMPARE(rows.size(), 2);
    pressOn(view, rows.first());
    auto *pane = qobject_cast<ItemFormLineEditPropertiesWidget *>(editor->propertiesWidget());
    QVERIFY(pane);
    // The keys go to the inner line edit because setValue() would not go through the typing that
    // the delay applies to.
    QLineEdit *typing = pane->maxCharEdit()->findChild<QLineEdit *>();
    QVERIFY(typing);
    // The spy keeps its count after the number field has been destroyed, so it can still be read
    // in the cases where the pane is gone.
    QSignalSpy edited(pane->maxCharEdit(), &NumberLineEdit::edited);
    typing->clear();
    QTest::keyClicks(typing, QStringLiteral("80"));
    // No signal yet: the number is still waiting, so what follows really happens within the delay.
    QCOMPARE(edited.count(), 0);

    if (road == QLatin1String("select"))
        pressOn(view, rows.last());
    else if (road == QLatin1String("remove"))
        emit view->itemAboutToRemoved(rows.first());
    else
        editor.reset();
    // Longer than the 250 ms delay and with the event loop running, so a timer left behind by the
    // pane would fire here and not after the test.
    QTest::qWait(400);

    // After "remove" the row is gone and after "close" the editor is null, so the test must return
    // before it uses the editor again. The number must have been dropped without a signal.
    if (road != QLatin1String("select")) {
        QCOMPARE(edited.count(), 0);
        return;
    }
    // Exactly one signal: the number is sent once, not a second time when the delay runs out.
    QCOMPARE(edited.count(), 1);
    QVERIFY(editor->saveItems());
    QCOMPARE(qobject_cast<FormLineEditObjectItem *>(form->items().first())->maxChar(), 80);
    QCOMPARE(qobject_cast<FormLineEditObjectItem *>(form->items().last())->maxChar(), 200);
}

// Looks first at a pane on its own, for its captions and the sizes it offers, and then at one
// opened through the editor, where the field's present size decides what the list shows.
void TestFormEditor::uploadPaneCaptionsAndSizes()
{
    // The upload pane is a developer tool: its captions are English under any language.
    QTranslator french;
    QApplication::installTranslator(&french);
    ItemFormFileUploadPropertiesWidget pane;
    QStringList captions;
    for (const QLabel *label : pane.findChildren<QLabel *>())
        captions << label->text();
    QVERIFY(captions.contains(QStringLiteral("File upload type")));
    QVERIFY(captions.contains(QStringLiteral("Maximum file size")));
    QVERIFY(captions.contains(QStringLiteral("Choose extensions")));
    QComboBox *sizes = pane.sizeCombo();
    QCOMPARE(sizes->count(), 6);
    // The item data is the size in bytes, so the list runs from 5 * 1048576 = 5242880 to 100 *
    // 1048576 = 104857600.
    QCOMPARE(sizes->itemData(0).toInt(), 5 * 1048576);
    QCOMPARE(sizes->itemData(5).toInt(), 100 * 1048576);

    // A new field holds 1 MB, which the six sizes do not offer: the list shows it, and
    // choosing 5 MB, the first of the six, stores 5 MB.
    auto form = formWith(new FormFileUploadObjectItem);
    FormularyEditionWidget editor(nullptr, form.get());
    pressOn(editor.viewport(), editor.viewport()->topLevelItems().first());
    auto *shown = qobject_cast<ItemFormFileUploadPropertiesWidget *>(editor.propertiesWidget());
    QVERIFY(shown);
    QComboBox *list = shown->sizeCombo();
    QCOMPARE(list->currentData().toInt(), 1048576);
    QCOMPARE(list->currentText(), FileUtils::fileSizeToString(1048576));
    // The 1 MB entry stands ahead of the offered sizes, so 5 MB moves from index 0, where the pane
    // above has it, to index 1. Code that picks a size by a fixed index would be one off here.
    QCOMPARE(list->itemData(1).toInt(), 5 * 1048576);
    list->setCurrentIndex(1);
    // Emitted by hand because changing the index from code does not count as a choice by the user.
    emit list->activated(1);
    QVERIFY(editor.saveItems());
    QCOMPARE(qobject_cast<FormFileUploadObjectItem *>(form->items().first())->maxSize(), 5 * 1048576);
    QApplication::removeTranslator(&french);
}

// Opens the dialog on the default content without showing it; the rows and the empty right side
// are there once the constructor is done. The hint to select an item depends on there being
// something to select.
void TestFormEditor::newFormOpensUnselected()
{
    DataCompContactForm data;
    data.initDefaultContent();
    FormularyEditionDialog dialog(nullptr, data.form());
    QCOMPARE(dialog.windowTitle(), QCoreApplication::translate("FormularyEditionDialog", "Formulary items edition"));
    FormularyEditionWidget *editor = dialog.formWidget();
    // The default content has five fields. Other tests build on this number when they expect six
    // after adding one.
    QCOMPARE(editor->viewport()->topLevelItems().size(), 5);
    QVERIFY(!editor->viewport()->selectedItem());
    QVERIFY(!editor->propertiesWidget());
    QCOMPARE(editor->propertyContainer()->message(), QStringLiteral("Select an item to edit"));
    QVERIFY(editor->mainSplitter());

    // Without fields: no hint on the right.
    FormularyObject empty;
    FormularyEditionWidget emptyEditor(nullptr, &empty);
    QVERIFY(emptyEditor.propertyContainer()->message().isEmpty());
}

// The form already holds an upload field, yet the add buttons do not offer that kind. Not offering
// it must not harm a field that exists: it still opens its own pane and is the same kind after the
// save.
void TestFormEditor::uploadButtonOnlyInDeveloperMode()
{
    auto *upload = new FormFileUploadObjectItem;
    auto form = formWith(upload);
    FormularyEditionWidget editor(nullptr, form.get());
    QStringList texts;
    for (QWidget *widget : editor.addButtons())
        texts << qobject_cast<ButtonDragItem *>(widget)->text();
    // The whole list is compared, so the order of the buttons counts as well as the missing upload
    // button.
    QCOMPARE(texts, QStringList({fieldKind("Line edit type"), fieldKind("List type"), fieldKind("Text Area type"),
                                 fieldKind("Label type"), fieldKind("CheckBox type")}));
    // The existing upload field loads, shows its pane and saves.
    pressOn(editor.viewport(), editor.viewport()->topLevelItems().first());
    QVERIFY(qobject_cast<ItemFormFileUploadPropertiesWidget *>(editor.propertiesWidget()));
    QVERIFY(editor.saveItems());
    QCOMPARE(form->items().size(), 1);
    QVERIFY(qobject_cast<FormFileUploadObjectItem *>(form->items().first()));
}

// One click on an add button must do three things: put a row at the end, select it and open the
// pane for its kind. Only saveItems() then takes the new field into the form.
void TestFormEditor::listTypeAppendsAndSelects()
{
    DataCompContactForm data;
    data.initDefaultContent();
    FormularyEditionWidget editor(nullptr, data.form());
    ButtonDragItem *list = addButton(&editor, fieldKind("List type"));
    QVERIFY(list);
    QCOMPARE(list->toolTip(), QCoreApplication::translate("FormularyEditionWidget", "Add field %1").arg(fieldKind("List type")));
    list->click();
    const QList<ItemWidget *> rows = editor.viewport()->topLevelItems();
    QCOMPARE(rows.size(), 6);
    QCOMPARE(editor.viewport()->selectedItem(), rows.last());
    QVERIFY(qobject_cast<ItemFormComboBoxPropertiesWidget *>(editor.propertiesWidget()));
    QVERIFY(editor.saveItems());
    QVERIFY(qobject_cast<FormComboBoxObjectItem *>(data.form()->items().last()));
}

// The two keys show two different rules. Blanks are simplified on saving, so "  6Lc  public\tkey
// " becomes "6Lc public key", with the tab turned into a single space. The length is limited in
// the field itself, where 60 characters leave 50 before anything is saved.
void TestFormEditor::keysSavedSimplifiedAndCut()
{
    FormularyObject form;
    FormularyEditionWidget editor(nullptr, &form);
    editor.recaptchaBox()->setChecked(true);
    editor.publicKeyEdit()->insert(QStringLiteral("  6Lc  public\tkey  "));
    const QString longSecret = QString(60, QLatin1Char('s'));
    editor.secretKeyEdit()->insert(longSecret);
    QCOMPARE(editor.secretKeyEdit()->text().size(), 50);
    QVERIFY(editor.saveItems());
    QVERIFY(form.useRecaptcha());
    QCOMPARE(form.recaptchaPublicKey(), QStringLiteral("6Lc public key"));
    QCOMPARE(form.recaptchaSecretKey(), longSecret.left(50));
    QVERIFY(form.isRecaptchaActive());

    // Unchecking keeps the keys.
    FormularyEditionWidget again(nullptr, &form);
    // A second editor on the same form shows what the first one saved, so the keys are read back
    // from the form and not from a widget.
    QCOMPARE(again.publicKeyEdit()->text(), QStringLiteral("6Lc public key"));
    again.recaptchaBox()->setChecked(false);
    QVERIFY(again.saveItems());
    QVERIFY(!form.useRecaptcha());
    QCOMPARE(form.recaptchaPublicKey(), QStringLiteral("6Lc public key"));
}

// The mask is a matter of display only: text() returns the clear key in either echo mode, so the
// first comparison holds although the field hides it.
void TestFormEditor::secretKeyMasked()
{
    FormularyObject form;
    form.setRecaptchaSecretKey(QStringLiteral("my-secret"));
    FormularyEditionWidget editor(nullptr, &form);
    QLineEdit *secret = editor.secretKeyEdit();
    // In this mode the characters show while they are being typed and are masked otherwise.
    QCOMPARE(secret->echoMode(), QLineEdit::PasswordEchoOnEdit);
    QCOMPARE(secret->text(), QStringLiteral("my-secret"));
    // The action is found by its object name, so renaming it breaks this lookup.
    auto *toggle = secret->findChild<QAction *>(QStringLiteral("showPasswordAction"));
    QVERIFY(toggle);
    toggle->trigger();
    QCOMPARE(secret->echoMode(), QLineEdit::Normal);
    QCOMPARE(editor.publicKeyEdit()->echoMode(), QLineEdit::Normal);
    // The link to the keys' site is in the information text.
    bool linked = false;
    for (const QLabel *label : editor.recaptchaBox()->findChildren<QLabel *>())
        linked = linked || (label->openExternalLinks() && label->text().contains(QStringLiteral("https://")));
    QVERIFY(linked);
}

// Compares the form's full text and its change counter around a cancelled dialog and then an
// accepted one. Cancel must leave both as they were after a field was added, the box checked and a
// key typed. OK raises the counter by exactly one.
void TestFormEditor::okRaisesCounterOnceCancelChangesNothing()
{
    DataCompContactForm data;
    data.initDefaultContent();
    FormularyObject *form = data.form();
    // Set before the snapshot so that the check after OK can show that saving the fields leaves
    // the mail's subject alone.
    form->setTitleMail(QStringLiteral("Subject"));
    const QString before = form->toString(QStringLiteral("form"));
    const qint64 counter = form->modifCounter();
    {
        // The block ends the dialog before the comparison, so a write made while it is destroyed
        // would be noticed too.
        FormularyEditionDialog dialog(nullptr, form);
        FormularyEditionWidget *editor = dialog.formWidget();
        addButton(editor, fieldKind("CheckBox type"))->click();
        editor->recaptchaBox()->setChecked(true);
        editor->publicKeyEdit()->setText(QStringLiteral("key"));
        dialog.reject();
    }
    QCOMPARE(form->toString(QStringLiteral("form")), before);
    QCOMPARE(form->modifCounter(), counter);
    {
        FormularyEditionDialog dialog(nullptr, form);
        dialog.formWidget()->publicKeyEdit()->setText(QStringLiteral("key"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(form->modifCounter(), counter + 1);
    // Still five: the field added in the cancelled dialog did not carry over into the second one.
    QCOMPARE(form->items().size(), 5);
    QCOMPARE(form->titleMail(), QStringLiteral("Subject"));
    QCOMPARE(form->recaptchaPublicKey(), QStringLiteral("key"));
}

// "options" picks the dialog, false for the fields and true for the options, and "change" is the
// word the answer below acts on; an empty one means OK at once. The rows that switch something on
// and off again expect no change, so what counts is the state at OK and not that a control was
// touched.
void TestFormEditor::okMarksThePageOnlyForAChange_data()
{
    QTest::addColumn<bool>("options");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("fields: nothing") << false << "" << false;
    QTest::newRow("fields: a field selected") << false << "select" << false;
    QTest::newRow("fields: reCAPTCHA on, then off") << false << "recaptcha on off" << false;
    QTest::newRow("fields: a field added") << false << "add" << true;
    QTest::newRow("fields: a key typed") << false << "key" << true;
    QTest::newRow("options: nothing") << true << "" << false;
    QTest::newRow("options: e-mail off, then on") << true << "mail off on" << false;
    QTest::newRow("options: result shown in the browser") << true << "result" << true;
}

// OK in the form's editor or in its options: the page is told of a change, and only of one.
void TestFormEditor::okMarksThePageOnlyForAChange()
{
    QFETCH(bool, options);
    QFETCH(QString, change);
    QFETCH(bool, changed);
    FormOnPage page;
    // The text, the counter and the signal are all watched, because the three must agree: a
    // changed text with no signal would leave the page unaware of it, and a signal without a
    // change would mark it for nothing.
    const QString before = page.data->toString(QStringLiteral("comp"));
    const qint64 counter = page.data->form()->modifCounter();
    QSignalSpy modified(page.inspector, &InspectorComponent::modified);
    {
        // One answer serves both dialogs: the cast succeeds for the field editor, and anything
        // else is taken to be the options dialog. Each path ends in accept(), so each row of the
        // table is about OK and never about Cancel.
        Answerer answers([&change](QDialog &dialog) {
            if (auto *edition = qobject_cast<FormularyEditionDialog *>(&dialog)) {
                FormularyEditionWidget *editor = edition->formWidget();
                if (change == QLatin1String("select"))
                    pressOn(editor->viewport(), editor->viewport()->topLevelItems().at(1));
                if (change == QLatin1String("recaptcha on off")) {
                    editor->recaptchaBox()->setChecked(true);
                    editor->recaptchaBox()->setChecked(false);
                }
                if (change == QLatin1String("add"))
                    addButton(editor, fieldKind("CheckBox type"))->click();
                if (change == QLatin1String("key"))
                    editor->publicKeyEdit()->setText(QStringLiteral("key"));
            } else {
                auto *mail = dialog.findChild<QCheckBox *>(QStringLiteral("cb_send_email"));
                if (change == QLatin1String("mail off on")) {
                    // Flipping twice from the present state returns to it whatever it was, so the
                    // row does not depend on the default.
                    mail->setChecked(!mail->isChecked());
                    mail->setChecked(!mail->isChecked());
                }
                if (change == QLatin1String("result"))
                    dialog.findChild<QCheckBox *>(QStringLiteral("cb_display_php_result_in_browser"))->toggle();
            }
            dialog.accept();
            return dialog.result();
        });
        if (options)
            page.inspector->editFormAdvancedOptions();
        else
            page.inspector->editContactForm();
        // No message box may appear: an OK refused with a message would otherwise look like
        // "nothing changed".
        QCOMPARE(answers.texts, QStringList());
    }
    QCOMPARE(modified.count(), changed ? 1 : 0);
    QCOMPARE(page.data->form()->modifCounter(), counter + (changed ? 1 : 0));
    QCOMPARE(page.data->toString(QStringLiteral("comp")) == before, !changed);
}

// Renders rows to images and compares pixels, since the label and the type are painted and no
// widget text can be asked for. Two editors of the same size draw the same kind of field, one with
// its text and one without.
void TestFormEditor::rowsDrawTheirTypeLabel()
{
    DataCompContactForm data;
    data.initDefaultContent();
    FormularyEditionWidget editor(nullptr, data.form());
    editor.resize(900, 600);
    ItemWidget *heading = editor.viewport()->topLevelItems().first();
    const QImage withText = heading->grab().toImage();
    // The same row without its record shows "***" instead of its label.
    FormularyObject bare;
    bare.appendItem(qobject_cast<FormCommonObjectItem *>(MObject::newInstance("FormLabelObjectItem")));
    FormularyEditionWidget bareEditor(nullptr, &bare);
    bareEditor.resize(900, 600);
    const QImage withoutText = bareEditor.viewport()->topLevelItems().first()->grab().toImage();
    // Images of unequal size would differ anyway, so the sizes are compared first to make the next
    // check speak of the text.
    QCOMPARE(withText.size(), withoutText.size());
    QVERIFY(withText != withoutText);
    // The grey type label sits at the right of both.
    const QRect row = heading->rowRect();
    int grey = 0;
    // Looks at a strip near the right edge, 77 columns by 13 rows or 1001 pixels in all, and
    // counts the grey ones.
    for (int x = row.right() - 80; x < row.right() - 3; ++x) {
        for (int y = row.top() + 3; y < row.top() + 16; ++y) {
            const QColor c = withoutText.pixelColor(x, y);
            // Grey here means red and blue less than 10 apart and not too light: (128, 128, 128)
            // counts, a white background with red at 255 does not.
            grey += (qAbs(c.red() - c.blue()) < 10 && c.red() < 200) ? 1 : 0;
        }
    }
    // A few pixels could come from a border, so more than five are asked for. The count is printed
    // on failure to show how near it was.
    QVERIFY2(grey > 5, qPrintable(QString::number(grey)));
}

// Works through the inspector's controls one by one and checks that each change reaches the
// component's data at once, with no OK in between. Where a check reads the component's stored
// text, it also covers the name and format under which the value is written.
void TestFormEditor::inspectorBindsTheForm()
{
    FormOnPage page;
    InspectorCompContactForm *inspector = page.inspector;
    DataCompContactForm *data = page.data;
    QCOMPARE(inspector->formData(), data);

    // The title is not empty by default, so it is selected first and the typed text replaces it.
    inspector->titleEdit()->selectAll();
    QTest::keyClicks(inspector->titleEdit(), QStringLiteral("Hello"));
    QCOMPARE(data->form()->titleMail(), QStringLiteral("Hello"));
    QTest::keyClicks(inspector->emailEdit(), QStringLiteral("ab@b.test"));
    QCOMPARE(data->form()->email()->key(), QStringLiteral("ab@b.test"));
    QTest::keyClicks(inspector->successEdit(), QStringLiteral("Thanks"));
    QVERIFY(data->toString(QStringLiteral("comp")).contains(QStringLiteral("Thanks")));
    // The placeholder is the web message of the editing language.
    const auto sentMessage = [](const QString &lang) {
        return LocalizedMessage::translate(QStringLiteral("Form successfully sent !"),
                                           Project::instance()->localizationProperties()->webMessagesLang(lang));
    };
    QCOMPARE(inspector->successEdit()->placeholderText(), sentMessage(Lang));
    // Without this the comparison above could pass with two empty texts.
    QVERIFY(!sentMessage(Lang).isEmpty());
    // The language has to be set before onLangChanged(), as the call carries no language and the
    // inspector must find the new one itself. It is set back right after the check, so the rest of
    // this test and the later ones run in the usual language.
    CurrentPageManager::instance()->setLang(QStringLiteral("fr"));
    inspector->onLangChanged();
    QCOMPARE(inspector->successEdit()->placeholderText(), sentMessage(QStringLiteral("fr")));
    CurrentPageManager::instance()->setLang(Lang);

    const int courier = inspector->fontFamilyCombo()->findText(QStringLiteral("Courier"));
    QVERIFY(courier >= 0);
    inspector->fontFamilyCombo()->setCurrentIndex(courier);
    // The stored family is the entry's item data, which need not be the same as the text it is
    // found by.
    QCOMPARE(data->fontFamily(), inspector->fontFamilyCombo()->itemData(courier).toString());

    // Pairs a button with the getter of the colour it edits, so a button wired to a neighbour's
    // colour would be caught.
    struct ColorRow { ColorPickerButton *button; std::function<QColor()> read; };
    const QList<ColorRow> colors = {
        {inspector->labelColor(), [data] { return data->labelColor(); }},
        {inspector->buttonTextColor(), [data] { return data->textColor(); }},
        {inspector->buttonNormalColor(), [data] { return data->buttonColorNormal(); }},
        {inspector->buttonOverColor(), [data] { return data->buttonColorOver(); }},
        {inspector->buttonBorderColor(), [data] { return data->buttonBorderColor(); }},
        {inspector->backgroundColor(), [data] { return data->backgroundColor(); }},
    };
    for (const ColorRow &row : colors) {
        // Before the change, the button must already show the colour in the data; after it, the
        // data must have the button's.
        QCOMPARE(row.button->currentColor(), row.read());
        row.button->setColorAndSendSignal(QColor(1, 2, 3));
        QCOMPARE(row.read(), QColor(1, 2, 3));
    }
    inspector->checkboxColor()->setColorAndSendSignal(QColor(4, 5, 6));
    inspector->borderColor()->setColorAndSendSignal(QColor(7, 8, 9));
    const QString stored = data->toString(QStringLiteral("comp"));
    // Colours are written as #aarrggbb: QColor(4, 5, 6) is opaque, hence ff followed by 04, 05 and
    // 06.
    QVERIFY2(stored.contains(QStringLiteral("<text_checkbox_color val=\"#ff040506\"")), qPrintable(stored));

    // The size is looked up by item data, so the text shown for it does not matter. findData()
    // gives -1 when there is no such entry.
    const int size = inspector->labelFontSizeCombo()->findData(20);
    QVERIFY(size >= 0);
    inspector->labelFontSizeCombo()->setCurrentIndex(size);
    QVERIFY(data->toString(QStringLiteral("comp")).contains(QStringLiteral("<font_size_label val=\"20\"")));
    const int checkSize = inspector->checkboxFontSizeCombo()->findData(18);
    inspector->checkboxFontSizeCombo()->setCurrentIndex(checkSize);
    QVERIFY(data->toString(QStringLiteral("comp")).contains(QStringLiteral("<font_size_text_checkbox val=\"18\"")));

    page.window.show();
    auto *widthField = inspector->borderWidthEdit()->numberEdit()->findChild<QLineEdit *>();
    widthField->clear();
    QTest::keyClicks(widthField, QStringLiteral("4"));
    // The number field reports what was typed only after a short delay, so the width is polled
    // until it arrives instead of being read at once.
    QTRY_COMPARE(qAsConst(*data->borderWidth()).value(BScreenDefinition::Lg, 0), 4);
    QCOMPARE(qAsConst(*data->borderWidth()).value(BScreenDefinition::Lg, 0), 4);
}

// The signal is emitted by hand, so this covers only the link from the properties box to the
// form's counter and not any single property.
void TestFormEditor::propertiesBoxChangeRaisesCounter()
{
    FormOnPage page;
    const qint64 before = page.data->form()->modifCounter();
    emit page.inspector->propertiesBox()->modified();
    QCOMPARE(page.data->form()->modifCounter(), before + 1);
}

// Runs the mail settings three times: filled in and accepted, cancelled, and accepted unchanged.
// Only the first may write the project file and ask for a refresh. Its settings stay in the shared
// project for the tests that follow.
void TestFormEditor::mailConfigSavedEncipheredAndRefreshed()
{
    FormOnPage page;
    const QString password = QStringLiteral("Smtp-Pa55-clear");
    QSignalSpy refreshed(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    {
        // The controls are found by their object names, which therefore must stay as they are in
        // the dialog's form.
        Answerer answers([&password](QDialog &dialog) {
            dialog.findChild<QGroupBox *>(QStringLiteral("group_smtp"))->setChecked(true);
            dialog.findChild<QLineEdit *>(QStringLiteral("edit_host"))->setText(QStringLiteral("smtp.form.test"));
            dialog.findChild<QLineEdit *>(QStringLiteral("edit_user"))->setText(QStringLiteral("mailer"));
            dialog.findChild<QLineEdit *>(QStringLiteral("edit_password"))->setText(password);
            dialog.accept();
            return dialog.result();
        });
        page.inspector->mailConfigButton()->click();
    }
    QCOMPARE(Project::instance()->sendEmailSettings().host(), QStringLiteral("smtp.form.test"));
    // One refresh for one OK. Argument 1 of the signal is the kind of refresh and argument 2 a
    // list that must be empty here.
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(refreshed.first().at(1).toInt(), int(RefreshGlobalPhp));
    QVERIFY(refreshed.first().at(2).toStringList().isEmpty());
    QFile file(Project::instance()->path(Project::ProjectFolder) + Project::projectFileName());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray saved = file.readAll();
    // The host in plain text proves that this file does hold the new settings; without it, the
    // missing password in the next check would prove nothing.
    QVERIFY(saved.contains("smtp.form.test"));
    QVERIFY(!saved.contains(password.toUtf8()));

    // Cancelled: nothing saved, nothing refreshed.
    {
        // Returns Rejected without touching the dialog. The block ends this Answerer before the
        // next one is made, since its destructor would otherwise switch off the later hook.
        Answerer cancel([](QDialog &) { return int(QDialog::Rejected); });
        page.inspector->editMailConfig();
        QCOMPARE(refreshed.count(), 1);
    }

    // OK with nothing changed: nothing saved, nothing refreshed.
    const QDateTime written = QFileInfo(file).lastModified();
    file.close();
    const QByteArray before = TestSupport::readFile(file.fileName());
    Answerer unchanged([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    page.inspector->editMailConfig();
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(TestSupport::readFile(file.fileName()), before);
    QCOMPARE(QFileInfo(file).lastModified(), written);
}

// The options are accepted only if the form does something with what is sent: it mails, or it runs
// custom code that is switched on and not blank. A space, a line break and a tab count as blank,
// and code that is there but switched off does not count.
void TestFormEditor::optionsNeedMailOrCode_data()
{
    QTest::addColumn<bool>("sendEmail");
    QTest::addColumn<bool>("useCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("no mail, code on, blank code") << false << true << " \n\t" << false;
    QTest::newRow("no mail, code off") << false << false << "echo 1;" << false;
    QTest::newRow("no mail, code on, code") << false << true << "echo 1;" << true;
    QTest::newRow("mail only") << true << false << "" << true;
}

// Presses OK for each combination and checks both the outcome and that a refusal writes nothing to
// the options the dialog was opened on.
void TestFormEditor::optionsNeedMailOrCode()
{
    QFETCH(bool, sendEmail);
    QFETCH(bool, useCode);
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    FormAdvancedOptions options;
    options.setPhpCode(code);
    FormOptionsDialog dialog(nullptr, &options);
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("bt_edit_php_code"));
    // The button offers to create while the code is blank and to edit once there is some. It
    // follows the text alone, so it says "Edit" for "echo 1;" even when the code is switched off.
    QCOMPARE(button->text(), code.simplified().isEmpty() ? QStringLiteral("Create Custom PHP")
                                                         : QStringLiteral("Edit Custom PHP"));
    dialog.findChild<QCheckBox *>(QStringLiteral("cb_send_email"))->setChecked(sendEmail);
    dialog.findChild<QGroupBox *>(QStringLiteral("gb_use_custom_php_code"))->setChecked(useCode);
    // Checked in each case, so that the last comparison can tell: after a refused OK the options
    // must still have it off.
    dialog.findChild<QCheckBox *>(QStringLiteral("cb_display_php_result_in_browser"))->setChecked(true);
    Answerer answers([](QDialog &) { return int(QMessageBox::Ok); });
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    const QString invalid = QCoreApplication::translate("FormOptionsDialog", "Invalid form options !");
    // A refusal shows exactly one message box, an accepted OK none.
    QCOMPARE(answers.texts, accepted ? QStringList() : QStringList({invalid}));
    // After a refusal sendEmail() is still true, the value of fresh options, although the dialog's
    // box was unchecked.
    QCOMPARE(options.sendEmail(), accepted ? sendEmail : true);
    QCOMPARE(options.displayPhpResultInBrowser(), accepted);
}

// The code passes through two dialogs. Accepting the inner one changes only the working copy of
// the outer one; the options themselves change when the outer one is accepted too. Rejecting the
// outer dialog therefore drops code that was already accepted in the inner one.
void TestFormEditor::cancelledOptionsKeepCode()
{
    FormAdvancedOptions options;
    options.setPhpCode(QStringLiteral("echo 'before';"));
    FormOptionsDialog dialog(nullptr, &options);
    {
        Answerer answers([](QDialog &code) {
            auto *edit = code.findChild<QTextEdit *>();
            edit->setPlainText(QStringLiteral("  echo 'after';\n"));
            code.accept();
            return code.result();
        });
        dialog.editPhpCode();
    }
    // The leading spaces and the final line break are part of the comparison: the code is not
    // trimmed, unlike the address in the next test.
    QCOMPARE(dialog.workingCopy().phpCode(), QStringLiteral("  echo 'after';\n"));
    dialog.reject();
    QCOMPARE(options.phpCode(), QStringLiteral("echo 'before';"));

    // Accepted both times, the code arrives exactly as typed.
    FormOptionsDialog again(nullptr, &options);
    {
        Answerer answers([](QDialog &code) {
            code.findChild<QTextEdit *>()->setPlainText(QStringLiteral("  echo 'after';\n"));
            code.accept();
            return code.result();
        });
        again.editPhpCode();
    }
    QCOMPARE(again.findChild<QPushButton *>(QStringLiteral("bt_edit_php_code"))->text(),
             QStringLiteral("Edit Custom PHP"));
    again.accept();
    QCOMPARE(options.phpCode(), QStringLiteral("  echo 'after';\n"));
}

// Blanks around the address are cut: two spaces before it, a space and a tab after it. Mailing is
// on in fresh options, so OK is not refused, no message box opens and no Answerer is needed.
void TestFormEditor::customPostTrimmed()
{
    FormAdvancedOptions options;
    FormOptionsDialog dialog(nullptr, &options);
    dialog.findChild<QGroupBox *>(QStringLiteral("gb_use_custom_post"))->setChecked(true);
    dialog.findChild<QLineEdit *>(QStringLiteral("edit_custom_post_action"))
        ->setText(QStringLiteral("  https://example.test/post.php \t"));
    dialog.accept();
    QCOMPARE(options.customPost(), QStringLiteral("https://example.test/post.php"));
    QVERIFY(options.useCustomPost());
}

// The full path from a double click on the component to the newly rendered page. The text is
// checked to be missing first, so finding it at the end means that the second rendering brought it
// in.
void TestFormEditor::doubleClickEditsAndRerenders()
{
    FormOnPage page;
    // Made before the refresh is asked for, so that the signal cannot come before anyone is
    // listening.
    QSignalSpy loaded(page.item, &ItemComponentWebView::loaded);
    page.item->refreshContent();
    QVERIFY(loaded.wait(10000));
    QVERIFY(!page.item->html().contains(QStringLiteral("Your phone")));
    QCOMPARE(page.item->dataContactForm(), page.data);
    QSignalSpy modified(page.inspector, &InspectorComponent::modified);
    const qint64 before = page.data->form()->modifCounter();
    {
        Answerer answers([](QDialog &dialog) {
            FormularyEditionWidget *editor = qobject_cast<FormularyEditionDialog *>(&dialog)->formWidget();
            addButton(editor, fieldKind("Line edit type"))->click();
            auto *pane = qobject_cast<ItemFormLineEditPropertiesWidget *>(editor->propertiesWidget());
            QTest::keyClicks(pane->labelEdit(), QStringLiteral("Your phone"));
            dialog.accept();
            return dialog.result();
        });
        // Returns only after the dialog has been answered, so the signal and the counter can be
        // read right away. The new rendering comes later and has to be waited for.
        page.item->handleDoubleClick();
    }
    QCOMPARE(modified.count(), 1);
    QCOMPARE(page.data->form()->modifCounter(), before + 1);
    // The five default fields and the one just added.
    QCOMPARE(page.data->form()->items().size(), 6);
    QVERIFY(loaded.wait(10000));
    QVERIFY2(page.item->html().contains(QStringLiteral("Your phone")), qPrintable(page.item->html()));
    // The dialog must not stay behind as a child of the inspector, where one more would gather
    // with each double click.
    QVERIFY(page.inspector->findChildren<FormularyEditionDialog *>().isEmpty());
}

// Shows the dialog in a real window and selects its second row. The pictures are made only when
// the environment variable is set, and their names are relative, so they land in the current
// working directory.
void TestFormEditor::editorShot()
{
    DataCompContactForm data;
    data.initDefaultContent();
    FormularyEditionDialog dialog(nullptr, data.form());
    dialog.resize(900, 650);
    dialog.show();
    // The window has to be on screen before the mouse press, so that the rows have been laid out
    // and their centres can be hit.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    FormularyEditionWidget *editor = dialog.formWidget();
    pressOn(editor->viewport(), editor->viewport()->topLevelItems().at(1));
    QVERIFY(editor->propertiesWidget());
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS")) {
        dialog.grab().save(QStringLiteral("form_editor.png"));
        FormOnPage page;
        page.inspector->resize(320, page.inspector->sizeHint().height());
        page.inspector->grab().save(QStringLiteral("form_inspector.png"));
        FormAdvancedOptions options;
        FormOptionsDialog optionsDialog(nullptr, &options);
        optionsDialog.grab().save(QStringLiteral("form_options.png"));
    }
}

// The recipients' field says when the form mails and has nowhere to send: no address of its
// own and none for the site, or a text that is no address.
void TestFormEditor::inspectorNamesAFormWithoutAddress()
{
    SocialSettings *social = Project::instance()->socialSettings();
    QVERIFY(social);
    const QString kept = social->email();
    // Puts the site's address back on each way out, including the early return of a failed check.
    // The guard holds its own copies of the pointer and the old text.
    const auto restore = qScopeGuard([social, kept] { social->setEmail(kept); });
    social->setEmail(QString());

    FormOnPage page;
    InspectorCompContactForm *inspector = page.inspector;
    page.window.show();
    // isVisible() is true only when the window and the parents are shown too, so without this the
    // checks for a visible label could not pass.
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    QVERIFY(page.data->form()->email()->key().isEmpty());
    QVERIFY(inspector->noRecipientLabel()->isVisible());
    QVERIFY(inspector->noRecipientLabel()->text().contains(QStringLiteral("no address to send to")));
    // The pictures go beside the test program, whatever the working directory is, and the path is
    // printed so that it can be found in the log.
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/formeditor-no-recipient.png");
    QVERIFY(page.window.grab().save(shot));
    qInfo().noquote() << "screenshot:" << shot;

    QTest::keyClicks(inspector->emailEdit(), QStringLiteral("owner@example.test"));
    QVERIFY(!inspector->noRecipientLabel()->isVisible());
    inspector->emailEdit()->clear();
    QVERIFY(inspector->noRecipientLabel()->isVisible());

    // Typed as the tester did, a text that is no address is named as such, also beside a good one.
    for (const QString &typed : {QStringLiteral("owner-at-example"), QStringLiteral("owner@example.test, owner-at-example")}) {
        inspector->emailEdit()->clear();
        QTest::keyClicks(inspector->emailEdit(), typed);
        // The text is stored as typed even when it is no address; the label only tells of it and
        // does not hold the input back.
        QCOMPARE(page.data->form()->email()->key(), typed);
        QVERIFY2(inspector->noRecipientLabel()->isVisible(), qPrintable(typed));
        const QString said = inspector->noRecipientLabel()->text();
        QVERIFY2(said.contains(QStringLiteral("Not an e-mail address: \"owner-at-example\".")), qPrintable(said));
    }
    const QString wrongShot = QCoreApplication::applicationDirPath() + QStringLiteral("/formeditor-not-an-address.png");
    QVERIFY(page.window.grab().save(wrongShot));
    qInfo().noquote() << "screenshot:" << wrongShot;
    inspector->emailEdit()->clear();

    // The site's address serves a form without one, unless it is no address either; a form
    // that mails nothing needs none.
    social->setEmail(QStringLiteral("site-at-example"));
    // The site's address was changed behind the inspector's back. Setting the same item again
    // makes it look at the addresses anew; the later steps do the same after each change.
    inspector->setItem(page.item);
    QVERIFY(inspector->noRecipientLabel()->isVisible());
    QVERIFY(inspector->noRecipientLabel()->text().contains(QStringLiteral("\"site-at-example\"")));
    social->setEmail(QStringLiteral("site@example.test"));
    inspector->setItem(page.item);
    QVERIFY(!inspector->noRecipientLabel()->isVisible());
    social->setEmail(QString());
    // Neither the form nor the site has an address now, and still no warning is due because
    // mailing is off. Custom code is switched on along with it, as the options ask for one of the
    // two.
    page.data->advancedOptions()->setSendEmail(false);
    page.data->advancedOptions()->setUseCustomPhpCode(true);
    inspector->setItem(page.item);
    QVERIFY(!inspector->noRecipientLabel()->isVisible());
}

// Provides main() with the application object the widgets need. The include after it brings in the
// meta-object code for the class, which is needed here because the class is declared in a source
// file and not in a header.
QTEST_MAIN(TestFormEditor)
#include "tst_formeditor.moc"
