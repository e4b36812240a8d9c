/*
 * Exercises Form and its helper classes with Qt Test. The tests add FormField objects to a form,
 * bind widgets to them by key, and then check what validate, changeLang and the value accessors do
 * to the widgets, the keyboard focus, the modified state and the log. BoxRecorder catches dialogs,
 * countingValidator shows whether a field was reached, and TextBindable stands for a custom form
 * widget. The tests keep their objects in local variables; the one thing that outlasts a test is
 * the static dialog hook, which BoxRecorder sets and clears.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Form/Form.h"
#include "widgetry/Form/FormField.h"
#include "widgetry/Form/FormWidgetBindable.h"
#include "widgetry/Form/InputValidator.h"
#include "widgetry/Form/IntValueFormBinder.h"
#include "widgetry/Form/MultiLangString.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Records the message boxes that reach the answer hook, and removes the hook afterwards.
class BoxRecorder
{
public:
    // The hook captures this, so it must not outlive the recorder; the destructor clears it for
    // that reason.
    BoxRecorder()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            // A dialog that is not a QMessageBox still adds an empty entry to both lists, so a
            // check for an empty list also catches other kinds of dialog, and the two lists stay
            // the same length.
            texts << (box ? box->text() : QString());
            titles << (box ? box->windowTitle() : QString());
            return int(QMessageBox::Ok);
        });
    }
    ~BoxRecorder() { DialogBase::setTestAnswerer(nullptr); }

    QStringList texts;
    QStringList titles;
};

// An InputValidator whose final verdict is fixed and which counts how often it is asked.
InputValidator *countingValidator(int *calls, bool accept)
{
    // The lambda keeps the raw pointer, so the caller's counter must still exist whenever the
    // validator is asked. The verdict is either Acceptable or Invalid, never Intermediate, and the
    // text passed in by reference is left as it is.
    return InputValidator::generalValidator([calls, accept](QString &, int &) {
        ++*calls;
        return accept ? QValidator::Acceptable : QValidator::Invalid;
    });
}

// Smallest usable bindable widget: it keeps its value as a string and records the calls the form
// makes on it. Tests may write mValue directly, which changes the value without any signal.
class TextBindable : public FormWidgetBindable
{
public:
    using FormWidgetBindable::FormWidgetBindable;
    QVariant bindValue() override { return mValue; }
    void setBindValue(const QVariant &value) override { mValue = value.toString(); }
    void setMaxLength(int length) override { maxLength = length; }
    // Replaces the focus request by a count, so the widget does not receive keyboard focus here
    // and tests must look at focusCalls instead of hasFocus.
    void setFocus() override { ++focusCalls; }

    QString mValue;
    int maxLength = 0;
    int focusCalls = 0;
};

// Qt reports a focus widget only inside the active window, so tests that check the focus call this
// before they validate. It returns false when the window does not become active in time; callers
// wrap it in QVERIFY to stop there.
bool showAndActivate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Qt Test runs the private slots in the order of declaration. The slot ending in _data is not a
// test itself but supplies the rows for the slot with the same name.
class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void formWithoutFinalValidatorsPasses();
    void firstFailingFieldStopsValidation();
    void failingWidgetOnHiddenTabGetsFocus();
    void validateWithoutMessageSetsErrorText();
    void realFieldPassesThroughFixup();
    void changeLangRestoresTypedText();
    void numericLineEditWidths_data();
    void numericLineEditWidths();
    void fieldCopiesShareValidator();
    void multiLangStringEntries();
    void fieldLookupAndLogs();
    void readAndWriteBoundObjects();
    void labelsOfBindings();
};

void TestForm::formWithoutFinalValidatorsPasses()
{
    BoxRecorder boxes;
    // A form without fields has nothing that could fail, so it passes.
    Form empty;
    QVERIFY(empty.validate(nullptr, true));

    Form form;
    form << new FormField(QStringLiteral("name"), FormFieldType::TypeText, 20);
    QLineEdit lineEdit;
    lineEdit.setText(QStringLiteral("  anything "));
    auto *liveOnly = new InputValidator;
    // The text is not an integer, so an integer check would reject it. The form passes all the
    // same, which shows that validate does not consult the live validator when there is no final
    // one.
    liveOnly->setLiveValidator(new QIntValidator(nullptr));
    form.bind(QStringLiteral("name"), &lineEdit, liveOnly);
    QVERIFY(form.validate(nullptr, true));
    QVERIFY(boxes.texts.isEmpty());
}

void TestForm::firstFailingFieldStopsValidation()
{
    BoxRecorder boxes;
    Form form;
    auto *code = new FormField(QStringLiteral("code"), FormFieldType::TypeText, 20);
    auto *price = new FormField(QStringLiteral("price"), FormFieldType::TypeReal);
    price->setLabelShort(QStringLiteral("Price"));
    auto *later = new FormField(QStringLiteral("later"), FormFieldType::TypeText, 20);
    // The order in which fields are added is the order of validation: code passes, price fails,
    // and later would fail too if it were asked.
    form << code << price << later;

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *codeEdit = new QLineEdit(QStringLiteral("abc"));
    auto *priceEdit = new QLineEdit(QStringLiteral("xyz"));
    auto *laterEdit = new QLineEdit(QStringLiteral("keep me"));
    layout->addWidget(codeEdit);
    layout->addWidget(priceEdit);
    layout->addWidget(laterEdit);
    QVERIFY(showAndActivate(&window));

    int laterCalls = 0;
    form.bind(QStringLiteral("code"), codeEdit, InputValidator::alphaNumValidator(1, 20));
    form.bind(QStringLiteral("price"), priceEdit, InputValidator::doubleValidator(0, 100, 2));
    // The counter tells whether this field was reached. Its validator rejects everything, so the
    // return value of validate alone could not tell which field failed.
    form.bind(QStringLiteral("later"), laterEdit, countingValidator(&laterCalls, false));

    // "abc" satisfies the alphanumeric check, "xyz" is no number between 0 and 100, and the run
    // ends there: laterCalls stays 0 and the texts of both remaining editors are untouched.
    QVERIFY(!form.validate(&window, true));
    QCOMPARE(laterCalls, 0);
    QCOMPARE(laterEdit->text(), QStringLiteral("keep me"));
    QCOMPARE(priceEdit->text(), QStringLiteral("xyz"));
    QCOMPARE(QApplication::focusWidget(), priceEdit);
    // The message names the field by its short label "Price", not by its key "price". Comparing
    // whole lists also proves that exactly one box appeared.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Validation error on : Price")});
    QCOMPARE(boxes.titles, QStringList{QString()});
}

void TestForm::failingWidgetOnHiddenTabGetsFocus()
{
    Form form;
    form << new FormField(QStringLiteral("first"), FormFieldType::TypeText, 20)
         << new FormField(QStringLiteral("second"), FormFieldType::TypeText, 20);

    QTabWidget tabs;
    auto *firstPage = new QWidget;
    auto *secondPage = new QWidget;
    auto *firstEdit = new QLineEdit(QStringLiteral("fine"), firstPage);
    // The extra widget puts the editor two levels below the tab page, so the form has to climb the
    // parent chain to find the page that must be raised; looking at the direct parent would not be
    // enough.
    auto *inner = new QWidget(secondPage);
    auto *secondEdit = new QLineEdit(QStringLiteral("a b"), inner);
    tabs.addTab(firstPage, QStringLiteral("One"));
    tabs.addTab(secondPage, QStringLiteral("Two"));
    QVERIFY(showAndActivate(&tabs));
    QCOMPARE(tabs.currentIndex(), 0);

    form.bind(QStringLiteral("first"), firstEdit, InputValidator::alphaNumValidator(1, 20));
    form.bind(QStringLiteral("second"), secondEdit, InputValidator::alphaNumValidator(1, 20));

    // "fine" passes, but "a b" contains a blank and fails the alphanumeric check, so the failing
    // editor is the one on the page that is not showing.
    QVERIFY(!form.validate(&tabs, false));
    QCOMPARE(tabs.currentIndex(), 1);
    // A widget on a hidden page cannot hold the keyboard focus, so this holds only if the page was
    // made current as well.
    QVERIFY(secondEdit->hasFocus());
}

void TestForm::validateWithoutMessageSetsErrorText()
{
    BoxRecorder boxes;
    Form form;
    form << new FormField(QStringLiteral("nickname"), FormFieldType::TypeText, 20)
         << new FormField(QStringLiteral("custom"), FormFieldType::TypeText, 20);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *lineEdit = new QLineEdit(QStringLiteral("no blanks allowed"));
    auto *bindable = new TextBindable;
    layout->addWidget(lineEdit);
    layout->addWidget(bindable);
    QVERIFY(showAndActivate(&window));

    form.bind(QStringLiteral("nickname"), lineEdit, InputValidator::alphaNumValidator(1, 20));
    // The second argument is false, so no box may appear; the reason for the failure is then
    // available through lastErrorText only.
    QVERIFY(!form.validate(&window, false));
    QVERIFY(boxes.texts.isEmpty());
    // This field has no label, so its key takes the place of the label in the message.
    QCOMPARE(form.lastErrorText(), QStringLiteral("Validation error on : nickname"));
    QVERIFY(lineEdit->hasFocus());

    // A failing bindable widget also gets its own focus call; the field takes its validator
    // from outside the bind call.
    lineEdit->setText(QStringLiteral("fine"));
    // The validator is set on the field before the bind, and the bind call names none. The failure
    // below proves that such a bind keeps the validator already there.
    form.field(QStringLiteral("custom"))->setFieldValidator(InputValidator::alphaNumValidator(1, 20));
    form.bind(QStringLiteral("custom"), bindable);
    // Written after the bind, so validate has to fetch the current value through bindValue to
    // notice the blank.
    bindable->mValue = QStringLiteral("a b");
    QVERIFY(!form.validate(&window, false));
    QCOMPARE(form.lastErrorText(), QStringLiteral("Validation error on : custom"));
    // One call in total, so the earlier failure on the nickname field did not touch this widget.
    QCOMPARE(bindable->focusCalls, 1);
}

void TestForm::realFieldPassesThroughFixup()
{
    Form form;
    form << new FormField(QStringLiteral("price"), FormFieldType::TypeReal)
         << new FormField(QStringLiteral("next"), FormFieldType::TypeText, 20);
    QLineEdit priceEdit;
    QLineEdit nextEdit(QStringLiteral("x"));
    int nextCalls = 0;
    form.bind(QStringLiteral("price"), &priceEdit, InputValidator::doubleValidator(0, 100, 2));
    form.bind(QStringLiteral("next"), &nextEdit, countingValidator(&nextCalls, true));
    priceEdit.setText(QStringLiteral("5"));
    // Resets the modified state after the setText above, so that the checks below see only what
    // validate itself causes.
    form.emitModified(false);

    // Both spies are created after the text was set and the state reset. A validation that rewrote
    // "5" in another notation, even for a moment, would show up as a text change.
    QSignalSpy textChanges(&priceEdit, &QLineEdit::textChanged);
    QSignalSpy modified(&form, &Form::modified);
    QVERIFY(form.validate(nullptr, false));
    QCOMPARE(priceEdit.text(), QStringLiteral("5"));
    QCOMPARE(textChanges.count(), 0);
    QCOMPARE(modified.count(), 0);
    QVERIFY(!form.isModified());
    // The real field passed, so validation went on to the next field and asked its validator once.
    QCOMPARE(nextCalls, 1);

    // A value above the top stays rejected after the fix-up.
    priceEdit.setText(QStringLiteral("150"));
    // The upper limit is 100. The rejected 150 must stay in the editor as typed, neither cut down
    // to the limit nor cleared.
    QVERIFY(!form.validate(nullptr, false));
    QCOMPARE(priceEdit.text(), QStringLiteral("150"));
}

void TestForm::changeLangRestoresTypedText()
{
    Form form;
    // Only title carries the MultiLang flag; plain serves as the counterexample that must keep its
    // text through every switch.
    form << new FormField(QStringLiteral("title"), FormFieldType::TypeText, 50, FormFieldType::MultiLang)
         << new FormField(QStringLiteral("plain"), FormFieldType::TypeText, 50);
    QLineEdit titleEdit(QStringLiteral("Bonjour"));
    QLineEdit plainEdit(QStringLiteral("same everywhere"));
    form.bind(QStringLiteral("title"), &titleEdit);
    form.bind(QStringLiteral("plain"), &plainEdit);

    // The first switch leaves the text in place, so "Bonjour" becomes the text of language 1. The
    // keys typed next are added at its end and give "Bonjour tout".
    form.changeLang(1);
    QCOMPARE(titleEdit.text(), QStringLiteral("Bonjour"));
    titleEdit.setFocus();
    QTest::keyClicks(&titleEdit, QStringLiteral(" tout"));
    QVERIFY(form.isModified());
    form.emitModified(false);

    QSignalSpy modified(&form, &Form::modified);
    // Language 2 has no text yet, so the editor becomes empty, while the typed text of language 1
    // has to be kept for the way back.
    form.changeLang(2);
    QCOMPARE(titleEdit.text(), QString());
    titleEdit.setText(QStringLiteral("Hello"));
    // Order matters: the state is reset first and the spy cleared last, so that no signal sent by
    // the setText or by the reset is counted below.
    form.emitModified(false);
    modified.clear();

    // Switching to 1 and back to 2 changes the editor's text twice. Neither change may count as an
    // edit by the user, so no modified signal is sent and the state stays unmodified.
    form.changeLang(1);
    QCOMPARE(titleEdit.text(), QStringLiteral("Bonjour tout"));
    form.changeLang(2);
    QCOMPARE(titleEdit.text(), QStringLiteral("Hello"));
    QCOMPARE(modified.count(), 0);
    QVERIFY(!form.isModified());
    QCOMPARE(plainEdit.text(), QStringLiteral("same everywhere"));
}

void TestForm::numericLineEditWidths_data()
{
    // The type travels as an int, which Qt's meta type system knows already; the test casts it
    // back to TypeField.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("maximumWidth");

    QTest::newRow("integer") << int(FormFieldType::TypeInteger) << 80;
    QTest::newRow("real") << int(FormFieldType::TypeReal) << 100;
    // QWIDGETSIZE_MAX is Qt's default maximum width, so this row expects that binding a text field
    // sets no limit.
    QTest::newRow("text") << int(FormFieldType::TypeText) << QWIDGETSIZE_MAX;
}

void TestForm::numericLineEditWidths()
{
    QFETCH(int, type);
    QFETCH(int, maximumWidth);

    Form form;
    form << new FormField(QStringLiteral("value"), FormFieldType::TypeField(type), 10);
    QLineEdit lineEdit;
    form.bind(QStringLiteral("value"), &lineEdit);
    QCOMPARE(lineEdit.maximumWidth(), maximumWidth);
    // These two checks do not depend on the row. They tie the widths in the table to the values
    // that Form hands out.
    QCOMPARE(Form::preferedMaximumWidthNumericLineEditInteger(), 80);
    QCOMPARE(Form::preferedMaximumWidthNumericLineEditDouble(), 100);
}

void TestForm::fieldCopiesShareValidator()
{
    Form form;
    auto *field = new FormField(QStringLiteral("code"), FormFieldType::TypeText, 20);
    form << field;
    QLineEdit lineEdit(QStringLiteral("a b"));
    form.bind(QStringLiteral("code"), &lineEdit, InputValidator::alphaNumValidator(1, 20));
    // A QPointer becomes null when its object is deleted, which lets the test watch the
    // validator's lifetime without holding it alive.
    const QPointer<InputValidator> shared = field->fieldValidator();

    {
        // Covers both ways of copying, construction and assignment. Both copies must refer to the
        // same validator, and their destruction at the end of the block must not delete it while
        // the form's field still uses it.
        FormField copy(*field);
        FormField assigned;
        assigned = *field;
        QCOMPARE(copy.fieldValidator().data(), shared.data());
        QCOMPARE(assigned.fieldValidator().data(), shared.data());
    }
    // The copies are gone; the form's field still validates.
    QVERIFY(shared);
    QVERIFY(!form.validate(nullptr, false));

    // The last holder deletes it; a replaced validator held by a copy lives on with the copy.
    FormField *survivor = new FormField(*field);
    // The field lets go of the old validator, but survivor still holds it, so it lives on. The
    // text "a b" has three characters, within 0 to 5, so the form that failed a moment ago now
    // passes.
    field->setFieldValidator(InputValidator::lengthValidator(0, 5));
    QVERIFY(shared);
    QVERIFY(form.validate(nullptr, false));
    // With the field already on another validator, this removes the last holder, and the old
    // validator is deleted at once.
    delete survivor;
    QVERIFY(!shared);

    const QPointer<InputValidator> current = field->fieldValidator();
    // Setting null releases the current validator too. The field is its only holder, so it is
    // deleted.
    field->setFieldValidator(nullptr);
    QVERIFY(!current);
    QVERIFY(!field->fieldValidator());
}

void TestForm::multiLangStringEntries()
{
    MultiLangString text;
    // Reading a missing tag through value inserts an empty entry for it, as the next check shows.
    // Code that only wants to look should go through map instead.
    QVERIFY(text.value(QStringLiteral("fr-FR")).isEmpty());
    QVERIFY(text.map().contains(QStringLiteral("fr-FR")));
    // The call returns a reference into the stored entries, so assigning to it changes the text
    // itself.
    text.value(QStringLiteral("fr-FR")) = QStringLiteral("Bonjour");
    text.setEntry(QStringLiteral("en-US"), QStringLiteral("Hello"));
    // A second entry for the same tag replaces the first instead of adding another.
    text.setEntry(QStringLiteral("en-US"), QStringLiteral("Hi"));
    QCOMPARE(text.map().value(QStringLiteral("fr-FR")), QStringLiteral("Bonjour"));
    QCOMPARE(text.map().value(QStringLiteral("en-US")), QStringLiteral("Hi"));

    // A locale's region tag is its second interface language.
    text.setEntry(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Hallo"));
    QCOMPARE(text.map().value(QStringLiteral("de-DE")), QStringLiteral("Hallo"));

    // The C locale lists one interface language only.
    const QLocale oneEntry = QLocale::c();
    QCOMPARE(oneEntry.uiLanguages().size(), 1);
    // With a single interface language there is no second entry to take, so the first one has to
    // serve as the tag.
    text.setEntry(oneEntry, QStringLiteral("plain"));
    QCOMPARE(text.map().value(oneEntry.uiLanguages().first()), QStringLiteral("plain"));

    MultiLangString moved(std::move(text));
    // The four entries are fr-FR, en-US, de-DE and the one for the C locale; the repeated en-US
    // counts once.
    QCOMPARE(moved.map().size(), 4);
    MultiLangString copied;
    copied = moved;
    QCOMPARE(copied.map(), moved.map());
}

void TestForm::fieldLookupAndLogs()
{
    // Must exist before the fields are added, because the complaint about the missing maximum
    // length is expected as soon as they are in the form.
    LogCapture log;
    Form form;
    auto *first = new FormField(QStringLiteral("twin"), FormFieldType::TypeText, 10);
    auto *second = new FormField(QStringLiteral("twin"), FormFieldType::TypeText, 20);
    // The third field leaves out the maximum length, which for a text field is reported as a
    // programming error. The field is added nevertheless, as the list of keys shows.
    form << first << second << new FormField(QStringLiteral("unbounded"), FormFieldType::TypeText);
    QVERIFY(log.contains(QStringLiteral("The TEXT field 'unbounded' must have a maximum length !!!"),
                         LogProgrammingError));
    QCOMPARE(form.fieldKeys(), (QStringList{QStringLiteral("twin"), QStringLiteral("twin"),
                                            QStringLiteral("unbounded")}));
    // Duplicate keys are both kept, but a lookup by key returns the first one added, so the second
    // twin cannot be reached this way.
    QCOMPARE(form.field(QStringLiteral("twin")), first);
    // Keys are case sensitive. A miss returns null and is logged, so callers must check the
    // result.
    QVERIFY(!form.field(QStringLiteral("Twin")));
    QVERIFY(log.texts(LogProgrammingError).contains(QStringLiteral("Twin does not exist !")));

    // Binding an unknown key binds nothing and leaves the validator with the caller.
    QLineEdit lineEdit;
    // The scoped pointer deletes the validator at the end of the test. That works only because a
    // failed bind does not take ownership; otherwise it would be deleted twice.
    QScopedPointer<InputValidator> validator(InputValidator::intValidator(0, 5));
    form.bind(QStringLiteral("missing"), &lineEdit, validator.data());
    QVERIFY(!lineEdit.validator());
    QSignalSpy modified(&form, &Form::modified);
    // Had the editor been connected to the form in spite of the unknown key, this change would
    // raise modified.
    lineEdit.setText(QStringLiteral("3"));
    QCOMPARE(modified.count(), 0);
}

void TestForm::readAndWriteBoundObjects()
{
    Form form;
    form << new FormField(QStringLiteral("check"), FormFieldType::TypeUndefined)
         << new FormField(QStringLiteral("line"), FormFieldType::TypeText, 40)
         << new FormField(QStringLiteral("notes"), FormFieldType::TypeText, 400)
         << new FormField(QStringLiteral("count"), FormFieldType::TypeInteger)
         << new FormField(QStringLiteral("unbound"), FormFieldType::TypeInteger);
    QCheckBox checkBox;
    QLineEdit lineEdit;
    QPlainTextEdit notes;
    IntValueFormBinder counter;
    form.bind(QStringLiteral("check"), &checkBox);
    form.bind(QStringLiteral("line"), &lineEdit);
    form.bind(QStringLiteral("notes"), &notes);
    form.bind(QStringLiteral("count"), &counter);

    QSignalSpy modified(&form, &Form::modified);
    FormField *line = form.field(QStringLiteral("line"));
    // The value comes back as "two words": blanks at both ends are dropped and the inner run
    // shrinks to one. The last argument, false, keeps the write from being announced as a
    // modification.
    form.setWidgetValue(line, QStringLiteral("  two   words "), false);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(form.valueWidget(line), QVariant(QStringLiteral("two words")));
    form.setWidgetValue(line, QStringLiteral("typed"), true);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.last().first().toBool(), true);
    QVERIFY(form.isModified());

    FormField *unbound = form.field(QStringLiteral("unbound"));
    // Neither variant may fail on a field without a bound object. The value then reads as an
    // invalid QVariant and the object as null.
    form.setWidgetValue(unbound, 4, false);
    form.setWidgetValue(unbound, 4, true);
    QVERIFY(!form.valueWidget(unbound).isValid());
    QVERIFY(!form.object(unbound));

    form.setWidgetValue(form.field(QStringLiteral("check")), true, false);
    QCOMPARE(form.valueWidget(form.field(QStringLiteral("check"))), QVariant(true));
    // Unlike the line edit, the multi-line editor keeps its blanks and line breaks exactly as
    // written.
    form.setWidgetValue(form.field(QStringLiteral("notes")), QStringLiteral(" a\n  b "), false);
    QCOMPARE(form.valueWidget(form.field(QStringLiteral("notes"))), QVariant(QStringLiteral(" a\n  b ")));

    // The binder notifies on a written value only when asked to.
    QSignalSpy binderChanges(&counter, &IntValueFormBinder::valueChanged);
    counter.setValue(5, false);
    QCOMPARE(binderChanges.count(), 0);
    // The form reads the binder directly, so it sees 5 although no signal announced the change.
    QCOMPARE(form.valueWidget(form.field(QStringLiteral("count"))), QVariant(5));
    modified.clear();
    // One write must give one signal from the binder and one from the form. The spy was cleared
    // just before, because earlier writes had already been counted.
    form.setWidgetValue(form.field(QStringLiteral("count")), 9, true);
    QCOMPARE(counter.value(), 9);
    QCOMPARE(binderChanges.count(), 1);
    QCOMPARE(modified.count(), 1);
}

void TestForm::labelsOfBindings()
{
    Form form;
    auto *name = new FormField(QStringLiteral("name"), FormFieldType::TypeText, 20);
    name->setLabelShort(QStringLiteral("Name"));
    auto *group = new FormField(QStringLiteral("group"), FormFieldType::TypeText, 20);
    group->setLabelShort(QStringLiteral("Short"));
    group->setLabelLong(QStringLiteral("Long group title"));
    auto *check = new FormField(QStringLiteral("check"), FormFieldType::TypeUndefined);
    check->setLabelLong(QStringLiteral("Enable"));
    auto *bindable = new FormField(QStringLiteral("bindable"), FormFieldType::TypeText, 33);
    form << name << group << check << bindable;

    QLabel label(QStringLiteral("before"));
    QLineEdit nameEdit;
    form.bind(QStringLiteral("name"), &nameEdit, &label, nullptr);
    QCOMPARE(label.text(), QStringLiteral("Name"));

    QGroupBox groupBox;
    QPlainTextEdit editor;
    form.bind(QStringLiteral("group"), &editor, &groupBox, nullptr);
    // The group box shows the long label although a short one is set as well, whereas the QLabel
    // above received the short label.
    QCOMPARE(groupBox.title(), QStringLiteral("Long group title"));

    QCheckBox checkBox;
    form.bind(QStringLiteral("check"), &checkBox);
    // A check box carries its own caption, so it is filled from the field's long label without a
    // separate label widget.
    QCOMPARE(checkBox.text(), QStringLiteral("Enable"));

    TextBindable widget;
    QLabel untouched(QStringLiteral("kept"));
    // The field has no label text, and the QLabel keeps what it had. Binding also hands the
    // field's maximum length of 33 to the widget through setMaxLength.
    form.bind(QStringLiteral("bindable"), &widget, &untouched);
    QCOMPARE(widget.maxLength, 33);
    QCOMPARE(untouched.text(), QStringLiteral("kept"));
    QSignalSpy modified(&form, &Form::modified);
    // The form must pass on the widget's own signal, exactly once per emission.
    emit widget.modified();
    QCOMPARE(modified.count(), 1);
}

// Creates the QApplication that the widgets need and runs the tests. The class with Q_OBJECT is
// declared in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestForm)
#include "tst_form.moc"
