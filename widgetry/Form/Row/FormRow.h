#pragma once

#include "widgetry/widgetry_global.h"

#include <QObject>
#include <QPointer>
#include <QValidator>

class BubbleWidget;
class FormLabel;
class InputValidator;
class MultiLangString;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// One line of a FormRowContainer: a label with its help bubble and an editing control whose
// background shows the state of validation. The row only points to its validator.
class WIDGETRY_EXPORT FormRow : public QObject
{
    Q_OBJECT
public:
    enum ControlType {
        ControlNone = 0,
        ControlLineEdit = 1,
        ControlPlainTextEdit = 3
    };

    // A line edit (LineEdit) or a multi-line plain-text editor; any other type makes a row
    // without control, which no container accepts.
    FormRow(ControlType type, const QString &label, const QString &toolTip,
            InputValidator *validator = nullptr, QObject *parent = nullptr);
    // A line edit for one text per language, with a language chooser beside it. The value
    // must outlive the row; notify, when given, has its modified() raised on each stored edit.
    FormRow(MultiLangString &value, const QString &label, const QString &toolTip,
            InputValidator *validator = nullptr, QObject *notify = nullptr,
            QObject *parent = nullptr);
    ~FormRow() override;

    void initMembers(const QString &label, const QString &toolTip, ControlType type,
                     InputValidator *validator);
    void initBuddyWidgets();

    FormRow *setValidatorInfo(const QString &text);
    void showValidatorInfo();
    void hideValidatorInfo();

    FormRow *setLabel(const QString &label);
    FormRow *setToolTip(const QString &toolTip);
    QString label() const;
    QString toolTip() const;
    FormRow *setPlaceholder(const QString &text);

    void setFocus();
    bool isValid() const;

    QWidget *control() const;
    ControlType controlType() const;
    FormLabel *formLabel() const;
    QWidget *widgetContainer() const;
    BubbleWidget *validationWidget() const;
    InputValidator *validator() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    bool requestFinalValidatation();

signals:
    void modified();

private:
    void linkLiveValidatorToWidget(QLineEdit *lineEdit);
    void linkLiveValidatorToWidget(QPlainTextEdit *editor);
    void setRowInFinalValidationState(QWidget *widget, bool valid);
    void bind(MultiLangString &value, QLineEdit *lineEdit, QObject *notify);
    bool hasLiveValidator() const;
    QString controlText() const;
    static void setPaletteValidateState(QWidget *widget, QValidator::State state);

    QPointer<QWidget> mControl;
    QPointer<QWidget> mContainer;
    QPointer<QComboBox> mLanguageChooser;
    int mLastLanguageIndex = 0;
    QPointer<BubbleWidget> mValidationBubble;
    QPointer<FormLabel> mFormLabel;
    QString mLabel;
    QString mToolTip;
    ControlType mControlType = ControlNone;
    QPointer<InputValidator> mValidator;
    bool mInError = false;
};
