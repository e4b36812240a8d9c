/*
 * Checks the input validators through their factories, as a form would use them: a live validator
 * judges the text while it is typed, a final one judges the finished text, and a fix-up may
 * complete it in between. The table-driven test names a validator by a string, builds it afresh
 * for each row and compares the live state, the strict verdict and the repaired text. The other
 * tests take single pieces apart: the text functions for decimals, the ownership of the validators
 * held, and rules supplied by the caller. None of them needs a running event loop, so deferred
 * deletions are delivered by hand.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Form/DoubleValidator.h"
#include "widgetry/Form/GeneralQValidator.h"
#include "widgetry/Form/InputValidator.h"
#include "widgetry/InputValidatorUtils.h"

#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScopedPointer>
#include <QtTest>

namespace {

// Test data cannot carry a validator, so each row carries a name that is turned into an object
// here. The caller owns the result. An unknown name gives null, which factories() would
// dereference, so a new kind in the table needs a branch here as well.
InputValidator *makeValidator(const QString &kind)
{
    if (kind == QLatin1String("alphaNum"))
        return InputValidator::alphaNumValidator(1, 20, QStringLiteral("_-"));
    if (kind == QLatin1String("length3to10"))
        return InputValidator::lengthValidator(3, 10);
    if (kind == QLatin1String("length10NoBrackets"))
        return InputValidator::lengthValidator(10, QStringLiteral("<>"));
    if (kind == QLatin1String("int"))
        return InputValidator::intValidator(1, 10);
    if (kind == QLatin1String("double"))
        return InputValidator::doubleValidator(0, 100, 2);
    if (kind == QLatin1String("url"))
        return InputValidator::urlValidator();
    return nullptr;
}

void flushDeferredDeletes()
{
    // deleteLater() only posts an event, and no event loop runs inside a test function. Naming the
    // DeferredDelete type explicitly makes Qt deliver these events at once, for all receivers
    // because the first argument is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void factories_data();
    void factories();
    void doubleLiveTurnsCommaIntoPoint();
    void doubleFixup_data();
    void doubleFixup();
    void doublePreformat_data();
    void doublePreformat();
    void preformatValueAndValidateChangesText();
    void replacedValidatorsAreScheduledForDeletion();
    void finalValidationWithoutFinalValidator();
    void generalValidators();
};

// One row per text: the live state, the final verdict, and the text and verdict after the
// fix-up (no fix-up leaves the text unchanged).
void TestValidators::factories_data()
{
    // Each row must stream its values in this order and with exactly these types, since Qt Test
    // checks the type of every value against its column.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("liveState");
    QTest::addColumn<bool>("finalAccepted");
    QTest::addColumn<QString>("fixedText");
    QTest::addColumn<bool>("fixedAccepted");

    // The states are copied into plain ints because the liveState column is an int; streaming the
    // enum itself would not match the column type.
    const int invalid = QValidator::Invalid;
    const int intermediate = QValidator::Intermediate;
    const int acceptable = QValidator::Acceptable;
    // One character past the upper limit of 20, paired with a text exactly at the limit, so that
    // an off-by-one in the length check shows up in one of the two rows.
    const QString twentyOne(21, QLatin1Char('a'));
    const QString twenty(20, QLatin1Char('a'));

    QTest::newRow("alnum hyphen and underscore") << "alphaNum" << "a-b_c" << acceptable << true << "a-b_c" << true;
    QTest::newRow("alnum blank") << "alphaNum" << "a b" << invalid << false << "a b" << false;
    QTest::newRow("alnum 20 characters") << "alphaNum" << twenty << acceptable << true << twenty << true;
    QTest::newRow("alnum 21 characters") << "alphaNum" << twentyOne << invalid << false << twentyOne << false;
    QTest::newRow("alnum empty") << "alphaNum" << "" << intermediate << false << "" << false;
    QTest::newRow("alnum other punctuation") << "alphaNum" << "a.b" << invalid << false << "a.b" << false;

    // Line breaks count as ordinary characters: this text has seven, which lies within 3 to 10.
    QTest::newRow("length line breaks") << "length3to10" << "ab\ncd\r\n" << acceptable << true << "ab\ncd\r\n" << true;
    // Too short is only Intermediate, because more typing can still make it valid. Too long, in
    // the next row, is Invalid, since no further typing can repair it.
    QTest::newRow("length too short") << "length3to10" << "ab" << intermediate << false << "ab" << false;
    QTest::newRow("length too long") << "length3to10" << "abcdefghijk" << invalid << false << "abcdefghijk" << false;
    QTest::newRow("length excluded less-than") << "length10NoBrackets" << "<" << invalid << false << "<" << false;
    QTest::newRow("length excluded greater-than") << "length10NoBrackets" << "a>b" << invalid << false << "a>b" << false;
    QTest::newRow("length empty allowed") << "length10NoBrackets" << "" << acceptable << true << "" << true;
    // Exactly ten characters, counting the blank and the line break, so this sits on the upper
    // limit and also shows that quotes and ampersands are not excluded along with the angle
    // brackets.
    QTest::newRow("length ten other characters") << "length10NoBrackets" << "a&b\"c'd e\n" << acceptable << true << "a&b\"c'd e\n" << true;

    QTest::newRow("int inside") << "int" << "7" << acceptable << true << "7" << true;
    QTest::newRow("int letters") << "int" << "x" << invalid << false << "x" << false;

    QTest::newRow("url without scheme") << "url" << "example.com" << acceptable << false << "http://example.com" << true;
    QTest::newRow("url with scheme") << "url" << "https://example.com/a" << acceptable << true << "https://example.com/a" << true;
    // The fix-up adds the scheme without checking the rest, so the text changes even though the
    // verdict stays negative.
    QTest::newRow("url blank inside") << "url" << "exa mple.com" << invalid << false << "http://exa mple.com" << false;

    // The final validator wants exactly two decimals, while the live one accepts fewer. The fix-up
    // pads 3.5 to 3.50, which then passes.
    QTest::newRow("double one decimal") << "double" << "3.5" << acceptable << false << "3.50" << true;
    QTest::newRow("double two decimals") << "double" << "3.50" << acceptable << true << "3.50" << true;
    QTest::newRow("double integer") << "double" << "5" << acceptable << false << "5.00" << true;
    // A number above the range is Intermediate while typing, not Invalid. The fix-up pads the
    // decimals but does not clamp, so 150.00 is still refused.
    QTest::newRow("double above top") << "double" << "150" << intermediate << false << "150.00" << false;
    QTest::newRow("double letters") << "double" << "abc" << invalid << false << "abc.00" << false;
}

void TestValidators::factories()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, liveState);
    QFETCH(bool, finalAccepted);
    QFETCH(QString, fixedText);
    QFETCH(bool, fixedAccepted);

    QScopedPointer<InputValidator> validator(makeValidator(kind));
    QVERIFY(validator->liveValidator());
    QVERIFY(validator->finalValidator());
    QCOMPARE(int(InputValidatorUtils::validate(validator->liveValidator(), text)), liveState);
    QCOMPARE(validator->finalValidation(text), finalAccepted);

    // The fix-up writes into its argument, so it works on a copy and the fetched text stays as the
    // row gave it.
    QString fixed = text;
    QCOMPARE(validator->finalValidationWithFixup(fixed), fixedAccepted);
    QCOMPARE(fixed, fixedText);
}

void TestValidators::doubleLiveTurnsCommaIntoPoint()
{
    QScopedPointer<InputValidator> validator(InputValidator::doubleValidator(0, 100, 2));
    // validate() takes text and cursor position by reference and may rewrite them, so both must be
    // variables here.
    QString typed = QStringLiteral("3,5");
    int position = 0;
    QCOMPARE(validator->liveValidator()->validate(typed, position), QValidator::Acceptable);
    QCOMPARE(typed, QStringLiteral("3.5"));
}

void TestValidators::doubleFixup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");

    QTest::newRow("empty") << "" << "0.00";
    QTest::newRow("integer") << "5" << "5.00";
    QTest::newRow("leading point") << ".5" << "0.50";
    QTest::newRow("trailing point") << "5." << "5.00";
    QTest::newRow("one decimal") << "5.5" << "5.50";
    QTest::newRow("two decimals") << "5.55" << "5.55";
    // The fix-up only adds what is missing: surplus decimals are neither cut nor rounded.
    QTest::newRow("three decimals") << "5.555" << "5.555";
    QTest::newRow("lone point") << "." << "0.00";
}

void TestValidators::doubleFixup()
{
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    // fixupMethod() returns a callable that edits its argument in place. QFETCH made a local copy,
    // so the row's own data is not touched.
    DoubleValidator::fixupMethod()(text);
    QCOMPARE(text, fixed);
}

void TestValidators::doublePreformat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");

    // The comma becomes a point first, then the number is rounded to two decimals and trailing
    // zeros are dropped: 3,14159 becomes 3.14159 and then 3.14.
    QTest::newRow("comma rounded") << "3,14159" << "3.14";
    QTest::newRow("trailing zero") << "3,10" << "3.1";
    QTest::newRow("trailing point") << "5.00" << "5";
    // Both commas are replaced before the conversion to a number fails, so the replacement remains
    // in the result.
    QTest::newRow("not a number keeps the point") << "1,2,3" << "1.2.3";
    QTest::newRow("letters unchanged") << "abc" << "abc";
}

void TestValidators::doublePreformat()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    DoubleValidator::preformatMethod(0, 100, 2)(text);
    QCOMPARE(text, formatted);
}

void TestValidators::preformatValueAndValidateChangesText()
{
    QScopedPointer<InputValidator> validator(InputValidator::doubleValidator(0, 100, 2));
    // Pre-formatting works against the fix-up: it shortens 5.00 to 5, where the fix-up would pad 5
    // to 5.00.
    QString text = QStringLiteral("5.00");
    // Pre-formatted to 5, which the strict final validator rejects.
    QVERIFY(!validator->preformatValueAndValidate(text));
    QCOMPARE(text, QStringLiteral("5"));

    QScopedPointer<InputValidator> plain(InputValidator::lengthValidator(3, 10));
    text = QStringLiteral("abcd");
    QVERIFY(plain->preformatValueAndValidate(text));
    QCOMPARE(text, QStringLiteral("abcd"));
}

void TestValidators::replacedValidatorsAreScheduledForDeletion()
{
    // Held by a plain pointer because the test deletes it midway to see what happens to the
    // validators it holds. The QPointers below turn null when their object is destroyed.
    auto *validator = new InputValidator;
    QPointer<QValidator> first = new QIntValidator(nullptr);
    QPointer<QValidator> second = new QIntValidator(nullptr);
    QPointer<QValidator> third = new QIntValidator(nullptr);
    QPointer<QValidator> final = new QIntValidator(nullptr);

    validator->setLiveValidator(first);
    validator->setLiveValidator(second);
    validator->setLiveValidator(third);
    validator->setFinalValidator(final);
    // Setting the validator already held keeps it.
    validator->setFinalValidator(final);
    // Replacing a validator only schedules the old one for deletion, so without this flush first
    // and second would still be alive at the checks.
    flushDeferredDeletes();
    QVERIFY(!first);
    QVERIFY(!second);
    QVERIFY(third);
    QVERIFY(final);
    QCOMPARE(validator->liveValidator().data(), third.data());

    delete validator;
    flushDeferredDeletes();
    QVERIFY(!third);
    QVERIFY(!final);
}

void TestValidators::finalValidationWithoutFinalValidator()
{
    InputValidator validator;
    validator.setLiveValidator(new QIntValidator(nullptr));
    // The live integer validator would refuse this text. Acceptance shows that a missing final
    // validator means no final check, not a fall back to the live one.
    QVERIFY(validator.finalValidation(QStringLiteral("anything")));
    QString text = QStringLiteral("anything");
    QVERIFY(validator.finalValidationWithFixup(text));
}

void TestValidators::generalValidators()
{
    // A parent-only validator accepts everything and goes with its parent.
    auto *parent = new QObject;
    QPointer<GeneralQValidator> acceptAll = new GeneralQValidator(parent);
    QCOMPARE(InputValidatorUtils::validate(acceptAll, QStringLiteral("any text")), QValidator::Acceptable);
    delete parent;
    QVERIFY(!acceptAll);

    // An empty rule logs on every call and rejects.
    GeneralQValidator empty(GeneralQValidator::Rule(), nullptr);
    LogCapture log;
    QCOMPARE(InputValidatorUtils::validate(&empty, QStringLiteral("x")), QValidator::Invalid);
    QCOMPARE(InputValidatorUtils::validate(&empty, QStringLiteral("y")), QValidator::Invalid);
    // Two rejected calls must leave two entries, so the message is not limited to the first
    // occurrence.
    QCOMPARE(log.texts(LogProgrammingError).count(QStringLiteral("No validation method set")), 2);

    // The factory's rule sees the text and may change it.
    QScopedPointer<InputValidator> validator(InputValidator::generalValidator(
        [](QString &text, int &) {
            // The rule changes the text before judging it: abc becomes ABC and passes the test for
            // A, while bcd becomes BCD and fails.
            text = text.toUpper();
            return text.startsWith(QLatin1Char('A')) ? QValidator::Acceptable : QValidator::Invalid;
        }));
    QVERIFY(validator->finalValidation(QStringLiteral("abc")));
    QVERIFY(!validator->finalValidation(QStringLiteral("bcd")));
    QString typed = QStringLiteral("abc");
    int position = 0;
    QCOMPARE(validator->liveValidator()->validate(typed, position), QValidator::Acceptable);
    QCOMPARE(typed, QStringLiteral("ABC"));
}

// A QCoreApplication is enough, as no widget is created.
QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
