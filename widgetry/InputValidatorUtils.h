#pragma once

#include "widgetry_global.h"

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QValidator>

#include <functional>

class QLineEdit;
class QRegularExpressionValidator;

// Checks run on line edits before a dialog accepts, standard confirmation questions and
// ready-made validators. A failed check focuses the line edit and shows a warning over it.
class WIDGETRY_EXPORT InputValidatorUtils : public QObject
{
    Q_OBJECT
public:
    explicit InputValidatorUtils(QObject *parent = nullptr);

    // The text checked is the line edit's text simplified.
    static bool validateNoEmpty(QLineEdit *lineEdit, const QString &message = QString());
    static bool validateRangeLength(QLineEdit *lineEdit, int minimum, int maximum);
    static bool validateHaveToBeDifferent(QLineEdit *lineEdit, const QString &oldValue,
                                          Qt::CaseSensitivity sensitivity);
    static bool validateNoExists(QLineEdit *lineEdit, const QStringList &existingValues,
                                 Qt::CaseSensitivity sensitivity,
                                 const QString &message = QString());
    static bool validateReservedWord(QLineEdit *lineEdit, const QString &reservedWord);
    static bool validateForbiddenNames(QLineEdit *lineEdit, const QStringList &forbiddenValues);
    static bool validateForbiddenStartNames(QLineEdit *lineEdit,
                                            const QStringList &forbiddenPrefixes);
    static bool validateForbiddenContainsString(QLineEdit *lineEdit,
                                                const QStringList &forbiddenParts);
    // The raw text against the line edit's own validator; no box when the message is empty.
    static bool validateLineEdit(QLineEdit *lineEdit, QString message);

    // Each owned by the parent.
    static QRegularExpressionValidator *emailValidator(QObject *parent);
    static QRegularExpressionValidator *emailMultiValidator(QObject *parent);
    static QRegularExpressionValidator *internetAdressValidator(QObject *parent);
    static QRegularExpressionValidator *classicPasswordValidator(QObject *parent);

    static QValidator::State validate(const QValidator *validator, const QString &text);
    static int emailMaxLength();
    static QString titleMessageBoxErrorValidation();
    static QString messageTypeAValidEmail();

    // The save question naming what it is about: the subject is a name the user sees (a frame's
    // or a dialog's title, a page's name).
    static QString savingQuestion(const QString &subject);
    // A window's title as a save question names it: without the ellipsis that the menu entry
    // opening the window ends with ("Preferences..." names "Preferences").
    static QString subjectOfTitle(const QString &title);
    // While one lives, each save question names what it is about, the frame or the dialog it is
    // asked over: a leaving that may ask more than once.
    class WIDGETRY_EXPORT NamedSavingQuestions
    {
    public:
        NamedSavingQuestions();
        ~NamedSavingQuestions();
        NamedSavingQuestions(const NamedSavingQuestions &) = delete;
        NamedSavingQuestions &operator=(const NamedSavingQuestions &) = delete;
    };
    // While one lives, save questions show no box: each is answered by the function, given the
    // widget the question is asked over. The desktop session's end answers them so.
    class WIDGETRY_EXPORT PresetSavingAnswers
    {
    public:
        using Answerer = std::function<QMessageBox::StandardButton(QWidget *asker)>;
        explicit PresetSavingAnswers(Answerer answerer);
        ~PresetSavingAnswers();
        PresetSavingAnswers(const PresetSavingAnswers &) = delete;
        PresetSavingAnswers &operator=(const PresetSavingAnswers &) = delete;
    };
    // Yes saves, No discards, Cancel (also Escape and the box's close button) keeps everything as
    // it is: leaving then waits.
    [[nodiscard]] static QMessageBox::StandardButton confirmSavingElement(QWidget *parent,
                                                                          const QString &message = QString());
    static bool confirmDeleteElement(QWidget *parent, const QString &message = QString(),
                                     const QString &elementName = QString());
    // With a cancel flag the box also offers Cancel, and the flag tells whether it was chosen.
    static bool confirmAction(QWidget *parent, bool *cancelled, const QString &message,
                              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

private:
    static bool fail(QLineEdit *lineEdit, const QString &message);
    static QString titleConfirmAction();
};
