/*
 * Checks line edits, builds validators and asks the user to confirm saving, deleting or other
 * actions. The checks test the text and return true at once when it passes; otherwise they focus
 * the edit and, apart from one silent case, show a warning before returning false, so callers can
 * chain them and stop at the first failure. Save questions share two pieces of process-wide state
 * set by guard objects: a counter that makes the question name its subject, and a function that
 * answers in place of the box. The guards must therefore outlive the questions they are meant to
 * affect.
 */
#include "InputValidatorUtils.h"

#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "zarncommon/Net/NetUtils.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

InputValidatorUtils::InputValidatorUtils(QObject *parent)
    : QObject(parent)
{
}

QString InputValidatorUtils::titleMessageBoxErrorValidation()
{
    return tr("Title messagebox Input validation error");
}

QString InputValidatorUtils::titleConfirmAction()
{
    return tr("Title messagebox confirm action");
}

QString InputValidatorUtils::messageTypeAValidEmail()
{
    return tr("Type a valid email");
}

// Returns false in every case, so that a check can end with "return fail(...)". The message is
// shown as given, so placeholders must be filled in before the call.
bool InputValidatorUtils::fail(QLineEdit *lineEdit, const QString &message)
{
    lineEdit->setFocus();
    MessageBoxZarn::warning(lineEdit, titleMessageBoxErrorValidation(), message,
                            QMessageBox::Ok, QMessageBox::NoButton);
    return false;
}

bool InputValidatorUtils::validateNoEmpty(QLineEdit *lineEdit, const QString &message)
{
    if (!lineEdit->text().simplified().isEmpty())
        return true;
    return fail(lineEdit, message.isEmpty() ? tr("This value don't be empty !") : message);
}

// Both bounds are inclusive and count the simplified text: "  ab   c " becomes "ab c", which has
// length 4. With a minimum of 1 an empty text gets the plainer message about emptiness; with a
// minimum of 0 it passes.
bool InputValidatorUtils::validateRangeLength(QLineEdit *lineEdit, int minimum, int maximum)
{
    const QString text = lineEdit->text().simplified();
    if (text.length() >= minimum && text.length() <= maximum)
        return true;
    if (minimum == 1 && text.isEmpty())
        return fail(lineEdit, tr("This value don't be empty !"));
    return fail(lineEdit, tr("length have to be between %1 and %2").arg(minimum).arg(maximum));
}

bool InputValidatorUtils::validateHaveToBeDifferent(QLineEdit *lineEdit, const QString &oldValue,
                                                    Qt::CaseSensitivity sensitivity)
{
    // Both sides are simplified, so a change in outer or repeated spaces alone counts as no
    // change: "My  plan" against "My plan" fails. Whether a change of case is enough depends on
    // the sensitivity passed in.
    const QString text = lineEdit->text().simplified();
    if (text.compare(oldValue.simplified(), sensitivity) != 0)
        return true;
    return fail(lineEdit, tr("The value '%1' haven't been changed'!").arg(lineEdit->text()));
}

bool InputValidatorUtils::validateNoExists(QLineEdit *lineEdit, const QStringList &existingValues,
                                           Qt::CaseSensitivity sensitivity,
                                           const QString &message)
{
    const QString text = lineEdit->text().simplified();
    bool exists = false;
    for (const QString &value : existingValues) {
        const QString existing = value.simplified();
        // Blank entries are skipped, so an empty text never counts as a duplicate. Emptiness has
        // to be checked separately with validateNoEmpty.
        if (!existing.isEmpty() && text.compare(existing, sensitivity) == 0) {
            exists = true;
            break;
        }
    }
    if (!exists)
        return true;
    QString shown = message.isEmpty() ? tr("The value '%1' already exists !") : message;
    // A caller's message may come without a placeholder, and calling arg() on such a text makes Qt
    // print a warning. The text shown is the one typed, before simplification.
    if (shown.contains(QLatin1String("%1")))
        shown = shown.arg(lineEdit->text());
    return fail(lineEdit, shown);
}

// The reserved word is compared as passed, without being simplified, so it should come without
// outer or doubled spaces. Case is ignored.
bool InputValidatorUtils::validateReservedWord(QLineEdit *lineEdit, const QString &reservedWord)
{
    if (lineEdit->text().simplified().compare(reservedWord, Qt::CaseInsensitive) != 0)
        return true;
    return fail(lineEdit, tr("Can't use value '%1' !").arg(reservedWord));
}

bool InputValidatorUtils::validateForbiddenNames(QLineEdit *lineEdit,
                                                 const QStringList &forbiddenValues)
{
    const QString text = lineEdit->text().simplified();
    for (const QString &forbidden : forbiddenValues) {
        if (text.compare(forbidden, Qt::CaseInsensitive) == 0)
            return fail(lineEdit, tr("Can't use value '%1' !").arg(text));
    }
    return true;
}

// Entries must not be empty, since a text starts with the empty string and would be refused
// whatever it holds. Case is ignored, and the first matching prefix ends the search.
bool InputValidatorUtils::validateForbiddenStartNames(QLineEdit *lineEdit,
                                                      const QStringList &forbiddenPrefixes)
{
    const QString text = lineEdit->text().simplified();
    for (const QString &prefix : forbiddenPrefixes) {
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            return fail(lineEdit, tr("Can't use value '%1' !").arg(text));
    }
    return true;
}

// Matches anywhere in the text, even inside a word: the part "con" refuses "Icon". As with
// prefixes, an empty entry would match and refuse the text.
bool InputValidatorUtils::validateForbiddenContainsString(QLineEdit *lineEdit,
                                                          const QStringList &forbiddenParts)
{
    const QString text = lineEdit->text().simplified();
    for (const QString &part : forbiddenParts) {
        if (text.contains(part, Qt::CaseInsensitive))
            return fail(lineEdit, tr("Can't use value '%1' !").arg(text));
    }
    return true;
}

// An edit without a validator fails, and so does a text that is merely Intermediate, such as one
// still too short. With an empty message the focus is the only sign of failure.
bool InputValidatorUtils::validateLineEdit(QLineEdit *lineEdit, QString message)
{
    const QValidator *validator = lineEdit->validator();
    if (validator && validate(validator, lineEdit->text()) == QValidator::Acceptable)
        return true;
    if (message.isEmpty()) {
        lineEdit->setFocus();
        return false;
    }
    return fail(lineEdit, message);
}

// QValidator::validate takes its text and cursor position by non-const reference and may change
// both. The copy keeps the caller's text as it was, and the position is discarded.
QValidator::State InputValidatorUtils::validate(const QValidator *validator, const QString &text)
{
    QString copy = text;
    int position = 0;
    return validator->validate(copy, position);
}

QRegularExpressionValidator *InputValidatorUtils::emailValidator(QObject *parent)
{
    return new QRegularExpressionValidator(NetUtils::emailAddressRx(), parent);
}

QRegularExpressionValidator *InputValidatorUtils::emailMultiValidator(QObject *parent)
{
    return new QRegularExpressionValidator(NetUtils::emailAddressMultiRx(), parent);
}

QRegularExpressionValidator *InputValidatorUtils::internetAdressValidator(QObject *parent)
{
    return new QRegularExpressionValidator(NetUtils::webAddressRx(true), parent);
}

// Accepts 6 to 15 ASCII letters, digits or underscores: "abc_12" is Acceptable, "abc_1" only
// Intermediate because more typing could complete it, and "abc-12" Invalid.
QRegularExpressionValidator *InputValidatorUtils::classicPasswordValidator(QObject *parent)
{
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[A-Za-z0-9_]{6,15}$")), parent);
}

int InputValidatorUtils::emailMaxLength()
{
    return NetUtils::MAX_EMAIL_LENTGH;
}

namespace {

// A counter rather than a flag, so that guards can nest: when an inner one ends, the count drops
// from 2 to 1 and questions go on naming their subject.
int sNamedSavingQuestions = 0;

// What a save question asked over the widget is about: the first frame around it that has a
// name, or the dialog around it. A dialog is named by its own title only: one without a title
// is not the dialog under it, which is asked about on its own.
QString savingSubject(const QWidget *widget)
{
    // The walk starts at the widget itself and climbs through its parents. A frame with an empty
    // subject is passed over, while a dialog ends the search even when its title is empty; the
    // caller then keeps its general wording.
    for (; widget; widget = widget->parentWidget()) {
        if (const auto *frame = qobject_cast<const FrameDialogBaseCommon *>(widget)) {
            const QString subject = frame->savingSubject();
            if (!subject.isEmpty())
                return subject;
        } else if (qobject_cast<const QDialog *>(widget)) {
            return InputValidatorUtils::subjectOfTitle(widget->windowTitle());
        }
    }
    return QString();
}

} // namespace

namespace {

// Holds the single answering function for the process. It is handed out by reference, so the guard
// that sets it and the question that reads it work on the same object, and it is created on first
// use, whatever the order of static initialization.
std::function<QMessageBox::StandardButton(QWidget *)> &presetSavingAnswerer()
{
    static std::function<QMessageBox::StandardButton(QWidget *)> answerer;
    return answerer;
}

} // namespace

// There is one slot and no stack: a second guard replaces the function of the first, and the end
// of either empties the slot. Unlike NamedSavingQuestions, these guards must not overlap.
InputValidatorUtils::PresetSavingAnswers::PresetSavingAnswers(Answerer answerer)
{
    presetSavingAnswerer() = std::move(answerer);
}

InputValidatorUtils::PresetSavingAnswers::~PresetSavingAnswers()
{
    presetSavingAnswerer() = nullptr;
}

InputValidatorUtils::NamedSavingQuestions::NamedSavingQuestions()
{
    ++sNamedSavingQuestions;
}

InputValidatorUtils::NamedSavingQuestions::~NamedSavingQuestions()
{
    --sNamedSavingQuestions;
}

QString InputValidatorUtils::savingQuestion(const QString &subject)
{
    return tr("Do you want to save your changes to \"%1\"?").arg(subject);
}

QString InputValidatorUtils::subjectOfTitle(const QString &title)
{
    QString subject = title;
    // One ellipsis is removed, either three dots or the single character U+2026, and then the
    // spaces before it: "Export ..." becomes "Export " and then "Export". Trailing spaces go even
    // when there was no ellipsis.
    if (subject.endsWith(QLatin1String("...")))
        subject.chop(3);
    else if (subject.endsWith(QChar(0x2026)))
        subject.chop(1);
    while (subject.endsWith(QLatin1Char(' ')))
        subject.chop(1);
    // A title that is nothing but the ellipsis stays as it is.
    return subject.isEmpty() ? title : subject;
}

QMessageBox::StandardButton InputValidatorUtils::confirmSavingElement(QWidget *parent, const QString &message)
{
    // Comes before anything is built or focused, so no window appears. The function's answer is
    // returned unchanged, and the message plays no part.
    if (const auto &preset = presetSavingAnswerer())
        return preset(parent);
    QString text = message.isEmpty() ? tr("Do you want to save modifications?") : message;
    // While naming is on, a subject that was found replaces even a message given by the caller.
    // Without a subject the text chosen above stays.
    if (sNamedSavingQuestions > 0) {
        const QString subject = savingSubject(parent);
        if (!subject.isEmpty())
            text = savingQuestion(subject);
    }
    MessageBoxZarn box(QMessageBox::Question, titleConfirmAction(), text,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // "Not now" must never throw the changes away.
    box.setEscapeButton(QMessageBox::Cancel);
    // Not now leaves everything as it was, the keyboard focus included.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // The focused widget has to be noted before this call, because the box takes the focus. It is
    // held by a QPointer since it may be destroyed while the box is open.
    const QMessageBox::StandardButton answer = box.ask();
    if (answer == QMessageBox::Yes || answer == QMessageBox::No)
        return answer;
    // The window is activated first, as a widget receives the keyboard only in the active window.
    // Any answer other than Yes or No ends here and is returned as Cancel.
    if (focused) {
        focused->window()->activateWindow();
        focused->setFocus(Qt::OtherFocusReason);
    }
    return QMessageBox::Cancel;
}

bool InputValidatorUtils::confirmDeleteElement(QWidget *parent, const QString &message,
                                               const QString &elementName)
{
    QString text;
    if (message.isEmpty()) {
        text = elementName.isEmpty() ? tr("Do you want to remove this element ?")
                                     : tr("Do you want to remove element '%1' ?").arg(elementName);
    } else {
        text = message;
        // The name is inserted only where the message has a numbered placeholder: "Remove %1?"
        // with "Logo" gives "Remove Logo?". A message without one is shown as it stands, and the
        // name is dropped.
        if (!elementName.isEmpty() && text.contains(QRegularExpression(QStringLiteral("%\\d"))))
            text = text.arg(elementName);
    }
    // No is the default button, so pressing Enter by reflex deletes nothing. Only an explicit Yes
    // returns true.
    return MessageBoxZarn::question(parent, titleConfirmAction(), text,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool InputValidatorUtils::confirmAction(QWidget *parent, bool *cancelled, const QString &message,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    // The flag is cleared before the question so that an old value cannot be read as a choice.
    // False then means No while the flag is false, and Cancel when it is true; without a flag the
    // box has no Cancel button.
    if (cancelled) {
        *cancelled = false;
        buttons |= QMessageBox::Cancel;
    }
    const QMessageBox::StandardButton answer =
        MessageBoxZarn::question(parent, titleConfirmAction(), message, buttons, defaultButton);
    if (cancelled && answer == QMessageBox::Cancel)
        *cancelled = true;
    return answer == QMessageBox::Yes;
}
