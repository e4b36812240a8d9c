/*
 * Tests the line edit checks, confirmation questions and validators of InputValidatorUtils without
 * a box waiting for a user. A function installed through DialogBase::setTestAnswerer answers each
 * message box, and the tests compare afterwards what it noted: text, buttons, default button and,
 * where it matters, title, icon, parent and focus. That function is set statically and captures
 * local objects, so it has to be removed before they go out of scope, and the tests use one at a
 * time. The line edit tests also need an active window, since they follow the keyboard focus.
 */
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "testsupport/TestSupport.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QtTest>

#include <QPushButton>

#include <functional>
#include <memory>

namespace {

using Check = std::function<bool(QLineEdit *)>;

// One box answered through the hook.
struct SeenBox
{
    // Holds copies of the values, since the box itself may be gone by the time the test compares
    // them.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Only compared, never followed, so it does no harm if the widget no longer exists.
    QWidget *parent = nullptr;
    // Stays false when the recorder was given no line edit to look at.
    bool focusOnLineEdit = false;
};

// Answers every message box with one button and records what it showed.
class BoxRecorder
{
public:
    // The installed function keeps a pointer to this recorder, so the recorder has to stay where
    // it was built until its destructor removes the function.
    explicit BoxRecorder(QMessageBox::StandardButton answer, QLineEdit *lineEdit = nullptr)
    {
        DialogBase::setTestAnswerer([this, answer, lineEdit](QDialog &dialog) {
            auto *box = qobject_cast<MessageBoxZarn *>(&dialog);
            // Another kind of dialog is turned down and not recorded, so a test that expects a box
            // sees the count differ.
            if (!box)
                return int(QDialog::Rejected);
            SeenBox seen;
            seen.icon = box->icon();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.buttons = box->standardButtons();
            // QMessageBox hands out its default button as a pointer; this turns it into the enum
            // value, or NoButton when none was set.
            seen.defaultButton = box->standardButton(box->defaultButton());
            seen.parent = box->parentWidget();
            // Asked while the box is being answered, which shows whether the focus had moved
            // before the box came up, not just by the end of the check.
            seen.focusOnLineEdit = lineEdit && lineEdit->hasFocus();
            boxes << seen;
            return int(answer);
        });
    }
    // Also runs when a failing QCOMPARE returns early from a test, so the next test doesn't call
    // into a dead recorder.
    ~BoxRecorder() { DialogBase::setTestAnswerer(nullptr); }

    QList<SeenBox> boxes;
};

} // namespace

// Lets a Check travel through QVariant, as test columns and QFETCH require. The macro specialises
// a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Check)

class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void lineEditChecks_data();
    void lineEditChecks();
    void validateLineEditWithoutMessageShowsNoBox();
    void confirmAction_data();
    void confirmAction();
    void confirmDeleteElement_data();
    void confirmDeleteElement();
    void confirmSavingElement_data();
    void confirmSavingElement();
    void namedSavingQuestionSubject_data();
    void namedSavingQuestionSubject();
    void validators_data();
    void validators();
    void fixedValues();
};

// Each row carries a whole check as a function with its arguments bound, the text in the line edit
// and the message expected. One test body can so serve functions with different parameters.
void TestValidation::lineEditChecks_data()
{
    QTest::addColumn<Check>("check");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: the check passes

    const QString empty = QStringLiteral("This value don't be empty !");
    // The list holds a padded name and an empty one on purpose: "home" has to match " Home " when
    // case is ignored, and an empty text must not count as already there.
    const auto noExists = [](Qt::CaseSensitivity cs, const QString &message = QString()) {
        return Check([cs, message](QLineEdit *e) {
            return InputValidatorUtils::validateNoExists(
                e, {QStringLiteral(" Home "), QString()}, cs, message);
        });
    };

    // Blanks alone count as empty, while " a " passes, so surrounding blanks don't make a text
    // invalid.
    Check noEmpty = [](QLineEdit *e) { return InputValidatorUtils::validateNoEmpty(e); };
    QTest::newRow("no empty: three spaces") << noEmpty << "   " << empty;
    QTest::newRow("no empty: text") << noEmpty << " a " << "";
    QTest::newRow("no empty: own message")
        << Check([](QLineEdit *e) { return InputValidatorUtils::validateNoEmpty(e, QStringLiteral("Name?")); })
        << "" << "Name?";

    const auto range = [](int minimum, int maximum) {
        // Captures by value, because the check runs long after range() has returned and its
        // parameters are gone.
        return Check([=](QLineEdit *e) {
            return InputValidatorUtils::validateRangeLength(e, minimum, maximum);
        });
    };
    // With a minimum of 1, a text that is too short gets the message for an empty value. With a
    // minimum of 3, even an empty text gets the one about the length.
    QTest::newRow("range 1..30: empty") << range(1, 30) << "" << empty;
    // Four blanks would fit 1 to 30 by count, yet they are refused as empty.
    QTest::newRow("range 1..30: spaces only") << range(1, 30) << "    " << empty;
    QTest::newRow("range 3..30: two letters") << range(3, 30) << "ab"
                                              << "length have to be between 3 and 30";
    QTest::newRow("range 3..30: empty") << range(3, 30) << ""
                                        << "length have to be between 3 and 30";
    // The blank between the letters counts: the text has six characters as typed and three with
    // its ends trimmed, so it reaches the minimum of 3 either way.
    QTest::newRow("range 3..30: padded two letters") << range(3, 30) << "  a b "
                                                     << "";
    QTest::newRow("range 3..30: three letters") << range(3, 30) << "abc" << "";
    QTest::newRow("range 1..3: too long") << range(1, 3) << "abcd"
                                          << "length have to be between 1 and 3";

    const auto different = [](Qt::CaseSensitivity cs) {
        return Check([cs](QLineEdit *e) {
            return InputValidatorUtils::validateHaveToBeDifferent(e, QStringLiteral(" Home  page"), cs);
        });
    };
    // " Home  page" and "Home page " both simplify to "Home page", so they count as unchanged. The
    // message still quotes the text as typed, with its last blank.
    QTest::newRow("different: same once simplified") << different(Qt::CaseSensitive) << "Home page "
                                                     << "The value 'Home page ' haven't been changed'!";
    QTest::newRow("different: case, insensitive") << different(Qt::CaseInsensitive) << "HOME PAGE"
                                                  << "The value 'HOME PAGE' haven't been changed'!";
    QTest::newRow("different: case, sensitive") << different(Qt::CaseSensitive) << "HOME PAGE" << "";

    QTest::newRow("exists: insensitive") << noExists(Qt::CaseInsensitive) << "home"
                                         << "The value 'home' already exists !";
    QTest::newRow("exists: sensitive") << noExists(Qt::CaseSensitive) << "home" << "";
    // Case matters here, so the match comes from trimming alone: "  Home" and " Home " both become
    // "Home".
    QTest::newRow("exists: padded text") << noExists(Qt::CaseSensitive) << "  Home"
                                         << "The value '  Home' already exists !";
    QTest::newRow("exists: empty value ignored") << noExists(Qt::CaseSensitive) << "" << "";
    QTest::newRow("exists: own message") << noExists(Qt::CaseInsensitive, QStringLiteral("Taken"))
                                         << "HOME" << "Taken";
    // A marker in the caller's message is filled with the text as typed, so the blank after "home"
    // stays; a message without one is shown as it is, as in the row before.
    QTest::newRow("exists: own message with marker")
        << noExists(Qt::CaseInsensitive, QStringLiteral("'%1' is taken")) << "home "
        << "'home ' is taken";

    // Case and outer blanks are ignored, and the message quotes the reserved word, not the typed
    // text. The forbidden names below quote what was typed.
    QTest::newRow("reserved word")
        << Check([](QLineEdit *e) { return InputValidatorUtils::validateReservedWord(e, QStringLiteral("Index")); })
        << " index" << "Can't use value 'Index' !";
    // The whole word has to match; a longer word that begins with it passes.
    QTest::newRow("reserved word: other")
        << Check([](QLineEdit *e) { return InputValidatorUtils::validateReservedWord(e, QStringLiteral("Index")); })
        << "indexes" << "";

    const Check names = [](QLineEdit *e) {
        return InputValidatorUtils::validateForbiddenNames(e, {QStringLiteral("admin"), QStringLiteral("root")});
    };
    QTest::newRow("forbidden name") << names << "ROOT" << "Can't use value 'ROOT' !";
    QTest::newRow("forbidden name: longer") << names << "rooted" << "";

    const Check prefixes = [](QLineEdit *e) {
        return InputValidatorUtils::validateForbiddenStartNames(e, {QStringLiteral("sl_")});
    };
    QTest::newRow("forbidden prefix") << prefixes << "SL_page" << "Can't use value 'SL_page' !";
    // The forbidden text counts only at the start, so the same letters further on pass.
    QTest::newRow("forbidden prefix: inside") << prefixes << "page_sl_" << "";

    const Check parts = [](QLineEdit *e) {
        return InputValidatorUtils::validateForbiddenContainsString(
            e, {QStringLiteral("/"), QStringLiteral("\\")});
    };
    QTest::newRow("forbidden part: slash") << parts << "a/b" << "Can't use value 'a/b' !";
    QTest::newRow("forbidden part: backslash") << parts << "a\\b" << "Can't use value 'a\\b' !";
    QTest::newRow("forbidden part: none") << parts << "ab" << "";

    // A line edit with no validator counts as invalid, so forgetting to set one can't pass for a
    // valid input.
    QTest::newRow("line edit without validator")
        << Check([](QLineEdit *e) { return InputValidatorUtils::validateLineEdit(e, QStringLiteral("Invalid")); })
        << "anything" << "Invalid";
    const auto withEmailValidator = [](QLineEdit *e) {
        // QLineEdit doesn't take ownership of a validator; making the line edit its parent ties
        // their lifetimes together.
        e->setValidator(InputValidatorUtils::emailValidator(e));
        return InputValidatorUtils::validateLineEdit(e, QStringLiteral("Type a valid email"));
    };
    QTest::newRow("line edit validator: accepted") << Check(withEmailValidator) << "ann.lee@site.com" << "";
    // A text that could still grow into an address is refused too.
    QTest::newRow("line edit validator: unfinished") << Check(withEmailValidator) << "ann.lee@"
                                                     << "Type a valid email";
}

// Runs one check on the second of two fields while the first has the focus, so that a move of the
// focus can be told from a focus that was there all along.
void TestValidation::lineEditChecks()
{
    QFETCH(Check, check);
    QFETCH(QString, text);
    QFETCH(QString, message);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *lineEdit = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(lineEdit);
    window.show();
    // Without an active window hasFocus() is false for both fields, and the focus checks would say
    // nothing about the code.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // Set unvalidated: the line edit's validator would refuse to take some texts.
    lineEdit->setText(text);

    BoxRecorder recorder(QMessageBox::Ok, lineEdit);
    const bool valid = check(lineEdit);
    // An empty expected message stands for a check that passes.
    QCOMPARE(valid, message.isEmpty());
    if (valid) {
        QVERIFY(recorder.boxes.isEmpty());
        // A passing check leaves the focus where the user had it.
        QVERIFY(other->hasFocus());
        return;
    }
    QCOMPARE(recorder.boxes.size(), 1);
    const SeenBox &box = recorder.boxes.first();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, InputValidatorUtils::titleMessageBoxErrorValidation());
    // Fixes the wording itself; the line above would hold for whatever title the function returns.
    QCOMPARE(box.title, QStringLiteral("Title messagebox Input validation error"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::NoButton);
    QCOMPARE(box.parent, lineEdit);
    QVERIFY(box.focusOnLineEdit);
}

// An empty message leaves out the box but not the rest: the check still fails, here for want of a
// validator, and the line edit still gets the focus.
void TestValidation::validateLineEditWithoutMessageShowsNoBox()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *lineEdit = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(lineEdit);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    BoxRecorder recorder(QMessageBox::Ok);
    QVERIFY(!InputValidatorUtils::validateLineEdit(lineEdit, QString()));
    QVERIFY(recorder.boxes.isEmpty());
    QVERIFY(lineEdit->hasFocus());
}

// The cancelled column is the value expected in the flag and is compared only in rows that pass
// one. There is no row for Cancel without a flag, as that box doesn't offer the button.
void TestValidation::confirmAction_data()
{
    QTest::addColumn<bool>("withFlag");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("cancelled");

    QTest::newRow("flag, yes") << true << int(QMessageBox::Yes) << true << false;
    QTest::newRow("flag, no") << true << int(QMessageBox::No) << false << false;
    QTest::newRow("flag, cancel") << true << int(QMessageBox::Cancel) << false << true;
    QTest::newRow("no flag, yes") << false << int(QMessageBox::Yes) << true << false;
    QTest::newRow("no flag, no") << false << int(QMessageBox::No) << false << false;
}

void TestValidation::confirmAction()
{
    QFETCH(bool, withFlag);
    QFETCH(int, answer);
    QFETCH(bool, confirmed);
    QFETCH(bool, cancelled);

    QWidget parent;
    // The braces matter: with parentheses this line would declare a function with a parameter
    // called answer, and no recorder would exist.
    BoxRecorder recorder{QMessageBox::StandardButton(answer)};
    bool flag = true; // set back to false before the question
    QCOMPARE(InputValidatorUtils::confirmAction(&parent, withFlag ? &flag : nullptr,
                                                QStringLiteral("Publish now?"), QMessageBox::No),
             confirmed);
    // The flag started as true, so the Yes and No rows would also catch a call that never writes
    // to it.
    if (withFlag)
        QCOMPARE(flag, cancelled);

    QCOMPARE(recorder.boxes.size(), 1);
    const SeenBox &box = recorder.boxes.first();
    QCOMPARE(box.title, QStringLiteral("Title messagebox confirm action"));
    QCOMPARE(box.text, QStringLiteral("Publish now?"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.parent, &parent);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    // Cancel is offered only when the caller passes a flag that can tell it from No.
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withFlag)
        buttons |= QMessageBox::Cancel;
    QCOMPARE(box.buttons, buttons);
}

void TestValidation::confirmDeleteElement_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("nothing") << "" << "" << "Do you want to remove this element ?";
    QTest::newRow("name only") << "" << "Home" << "Do you want to remove element 'Home' ?";
    // Only %1 takes the name; another marker stays in the text as it is.
    QTest::newRow("message with markers") << "Remove %2 from %1?" << "Home" << "Remove %2 from Home?";
    QTest::newRow("message with %1") << "Remove %1?" << "Home" << "Remove Home?";
    QTest::newRow("message without marker") << "Remove it?" << "Home" << "Remove it?";
    // Without a name nothing is filled in, and the marker is shown unchanged.
    QTest::newRow("message, no name") << "Remove %1?" << "" << "Remove %1?";
}

void TestValidation::confirmDeleteElement()
{
    QFETCH(QString, message);
    QFETCH(QString, name);
    QFETCH(QString, shown);

    BoxRecorder recorder(QMessageBox::Yes);
    QVERIFY(InputValidatorUtils::confirmDeleteElement(nullptr, message, name));
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, shown);
    QCOMPARE(recorder.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default, so pressing Enter without reading removes nothing.
    QCOMPARE(recorder.boxes[0].defaultButton, QMessageBox::No);
}

void TestValidation::confirmSavingElement_data()
{
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("answer");
    // The enum goes through the table as an int and is cast back in the test, which spares it a
    // metatype of its own. Rows that leave by Escape or the close button have no button to name
    // and pass 0.
    const int click = int(TestSupport::BoxLeaving::Click);
    QTest::newRow("Yes") << click << int(QMessageBox::Yes) << int(QMessageBox::Yes);
    QTest::newRow("No") << click << int(QMessageBox::No) << int(QMessageBox::No);
    QTest::newRow("Cancel") << click << int(QMessageBox::Cancel) << int(QMessageBox::Cancel);
    QTest::newRow("Escape") << int(TestSupport::BoxLeaving::Escape) << 0 << int(QMessageBox::Cancel);
    QTest::newRow("close button") << int(TestSupport::BoxLeaving::CloseButton) << 0 << int(QMessageBox::Cancel);
}

// The save question offers Yes, No and Cancel, Yes the default; only No discards: Escape and
// the close button answer Cancel.
void TestValidation::confirmSavingElement()
{
    QFETCH(int, leaving);
    QFETCH(int, clicked);
    QFETCH(int, answer);
    QList<SeenBox> boxes;
    // BoxRecorder would return a fixed answer. Here the box has to be left by a real click, key or
    // close button, because the answer that results is what the test is about.
    DialogBase::setTestAnswerer([&boxes, leaving, clicked](QDialog &dialog) {
        auto *box = qobject_cast<MessageBoxZarn *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        SeenBox seen;
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        seen.defaultButton = box->standardButton(box->defaultButton());
        boxes << seen;
        return TestSupport::leaveBox(*box, TestSupport::BoxLeaving(leaving), clicked);
    });
    const QMessageBox::StandardButton given = InputValidatorUtils::confirmSavingElement(nullptr);
    // Removed before the comparisons, since a failing one returns at once and the function refers
    // to the local list.
    DialogBase::setTestAnswerer(nullptr);

    QCOMPARE(int(given), answer);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Do you want to save modifications?"));
    QCOMPARE(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(boxes[0].defaultButton, QMessageBox::Yes);

    // A text of the caller's own takes the place of the default one.
    BoxRecorder recorder(QMessageBox::No);
    QCOMPARE(InputValidatorUtils::confirmSavingElement(nullptr, QStringLiteral("Save the page?")), QMessageBox::No);
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("Save the page?"));
}

void TestValidation::namedSavingQuestionSubject_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subject");
    QTest::newRow("dialog, three dots") << false << "Preferences..." << "Preferences";
    QTest::newRow("dialog, ellipsis") << false << QStringLiteral("Preferences\u2026") << "Preferences";
    // The blank in front of the dots goes with them, so the question doesn't end its quoted name
    // in a space.
    QTest::newRow("dialog, blank before the dots") << false << "Export ..." << "Export";
    QTest::newRow("dialog, plain title") << false << "Gallery edition" << "Gallery edition";
    // Only dots at the end are cut.
    QTest::newRow("dialog, dots within") << false << "Step 1...2" << "Step 1...2";
    // Cutting here would leave no name at all, so the title is kept whole.
    QTest::newRow("dialog, nothing but dots") << false << "..." << "...";
    QTest::newRow("frame, three dots") << true << "Photo albums..." << "Photo albums";
    QTest::newRow("frame, plain title") << true << "Photo albums" << "Photo albums";
}

// A named save question names the window it is asked over by its title, without the dots of the
// menu entry that opened it.
void TestValidation::namedSavingQuestionSubject()
{
    QFETCH(bool, frame);
    QFETCH(QString, title);
    QFETCH(QString, subject);
    std::unique_ptr<QDialog> window;
    // The frame gets its title through its constructor and the plain dialog through
    // setWindowTitle(), so both ways of titling a window are tried.
    if (frame) {
        window = std::make_unique<FrameDialogBaseCommon>(nullptr, title);
    } else {
        window = std::make_unique<QDialog>();
        window->setWindowTitle(title);
    }
    // The question is asked from a child, so the name has to be found by going up to its window.
    // Declared after the window, the field is destroyed first; otherwise the window would delete
    // an object that lives on the stack.
    QWidget field(window.get());
    BoxRecorder recorder(QMessageBox::Cancel);
    // Nothing reads this object; it is there for its lifetime. It needs a name, as an unnamed
    // temporary would be gone before the question is asked.
    const InputValidatorUtils::NamedSavingQuestions named;
    QCOMPARE(InputValidatorUtils::confirmSavingElement(&field), QMessageBox::Cancel);
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("Do you want to save your changes to \"%1\"?").arg(subject));
}

void TestValidation::validators_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("email") << "email" << "ann.lee@site.com" << true;
    // The validator for one address refuses a list; the one for several takes a semicolon or a
    // comma between them, but not a space alone.
    QTest::newRow("email: two") << "email" << "a.b@site.com, c.d@site.com" << false;
    QTest::newRow("email: no dot") << "email" << "ann@site" << false;
    QTest::newRow("emails") << "emails" << "a.b@site.com; c.d@site.org,e.f@site.net" << true;
    QTest::newRow("emails: space only") << "emails" << "a.b@site.com c.d@site.com" << false;
    // The scheme is required; a port and a path are accepted, a query is not.
    QTest::newRow("web https") << "web" << "https://www.site.com:8080/a/b.html" << true;
    QTest::newRow("web no scheme") << "web" << "www.site.com" << false;
    QTest::newRow("web query") << "web" << "http://site.com/?a=1" << false;
    QTest::newRow("password") << "password" << "abc_12" << true;
    // These rows mark the limits: 6 and 15 characters pass, 5 and 16 don't. Letters, digits and
    // the underscore are accepted, the dash and accented letters are not.
    QTest::newRow("password 15") << "password" << "abcdefghij12345" << true;
    QTest::newRow("password 5") << "password" << "abc12" << false;
    QTest::newRow("password 16") << "password" << "abcdefghij123456" << false;
    QTest::newRow("password dash") << "password" << "abc-123" << false;
    QTest::newRow("password accent") << "password" << QString::fromUtf8("abcdé12") << false;
}

void TestValidation::validators()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);

    // Owns the validator made below, which is why the test checks the parent and deletes nothing
    // itself.
    QObject owner;
    QRegularExpressionValidator *validator = nullptr;
    if (kind == QLatin1String("email"))
        validator = InputValidatorUtils::emailValidator(&owner);
    else if (kind == QLatin1String("emails"))
        validator = InputValidatorUtils::emailMultiValidator(&owner);
    else if (kind == QLatin1String("web"))
        validator = InputValidatorUtils::internetAdressValidator(&owner);
    else
        validator = InputValidatorUtils::classicPasswordValidator(&owner);
    QCOMPARE(validator->parent(), &owner);
    // Unfinished and invalid texts both count as refused here; the table doesn't tell them apart.
    QCOMPARE(InputValidatorUtils::validate(validator, text) == QValidator::Acceptable, acceptable);
}

// Holds two values fixed, so changing either one means changing this test as well.
void TestValidation::fixedValues()
{
    QCOMPARE(InputValidatorUtils::emailMaxLength(), 254);
    QCOMPARE(InputValidatorUtils::messageTypeAValidEmail(), QStringLiteral("Type a valid email"));
}

QTEST_MAIN(TestValidation)
#include "tst_validation.moc"
