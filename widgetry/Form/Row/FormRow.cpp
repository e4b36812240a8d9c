/*
 * Joins a label, an edit control, a validator and an error bubble into one form row. Edits are
 * coloured by the live validator as they happen; requestFinalValidatation() applies the final one
 * and, on failure, marks the row in error until the next edit. The event filter shows the bubble
 * when a control in error gains the focus and hides it when the focus leaves. With a
 * MultiLangString, a language chooser selects which entry the line edit shows and stores.
 * Construction has a fixed order: control, initMembers(), initBuddyWidgets(), then the
 * connections.
 */
#include "FormRow.h"

#include "BubbleWidget.h"
#include "FormLabel.h"
#include "platform/log/Log.h"
#include "widgetry/Form/InputValidator.h"
#include "widgetry/Form/MultiLangString.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/LineEdit/LineEdit.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarncommon/Utils/MetaObjectUtils.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTimer>

#include <memory>

namespace {

const int BubbleAnimationMs = 200;

} // namespace

FormRow::FormRow(ControlType type, const QString &label, const QString &toolTip,
                 InputValidator *validator, QObject *parent)
    : QObject(parent)
{
    QLineEdit *lineEdit = nullptr;
    QPlainTextEdit *editor = nullptr;
    if (type == ControlLineEdit)
        mControl = lineEdit = new LineEdit;
    else if (type == ControlPlainTextEdit)
        mControl = editor = new QPlainTextEdit;

    // The control must exist by now, as initBuddyWidgets() puts it into the container made here.
    // Another control type leaves it null, and isValid() then returns false.
    initMembers(label, toolTip, type, validator);
    initBuddyWidgets();

    if (lineEdit) {
        // Linked before modified() is connected, so the colour is already up to date when
        // listeners hear of the edit.
        linkLiveValidatorToWidget(lineEdit);
        connect(lineEdit, &QLineEdit::textEdited, this, &FormRow::modified);
    }
    if (editor) {
        linkLiveValidatorToWidget(editor);
        // QPlainTextEdit has no signal for user edits alone, so text set by code also emits
        // modified() here, unlike with the line edit.
        connect(editor, &QPlainTextEdit::textChanged, this, &FormRow::modified);
    }
}

// The row keeps the address of value and writes edits into it, so value must outlive the row.
FormRow::FormRow(MultiLangString &value, const QString &label, const QString &toolTip,
                 InputValidator *validator, QObject *notify, QObject *parent)
    : QObject(parent)
{
    auto *lineEdit = new LineEdit;
    mControl = lineEdit;
    initMembers(label, toolTip, ControlLineEdit, validator);
    initBuddyWidgets();
    linkLiveValidatorToWidget(lineEdit);
    bind(value, lineEdit, notify);
}

FormRow::~FormRow()
{
    // The container and the label belong to a layout once the row is added; before, to the row.
    if (mContainer && !mContainer->parent())
        delete mContainer.data();
    else if (mControl && !mControl->parent())
        delete mControl.data();
    // The label is never placed in the container, so it needs a check of its own.
    if (mFormLabel && !mFormLabel->parent())
        delete mFormLabel.data();
}

void FormRow::initMembers(const QString &label, const QString &toolTip, ControlType type,
                          InputValidator *validator)
{
    mLabel = label;
    mToolTip = toolTip;
    mControlType = type;
    mValidator = validator;
    mInError = false;
    mContainer = new QWidget;
    auto *layout = new QHBoxLayout(mContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    mLanguageChooser = nullptr;
    // Matches the chooser's first entry, which bind() shows at the start.
    mLastLanguageIndex = 0;
}

void FormRow::initBuddyWidgets()
{
    if (mControl) {
        // Position 0 keeps the control ahead of the language chooser that bind() adds later. The
        // layout also makes the container its parent, so deleting the container deletes the
        // control and its bubble.
        static_cast<QBoxLayout *>(mContainer->layout())->insertWidget(0, mControl);
        mValidationBubble = new BubbleWidget(mControl, QString(), QColor(Qt::white).darker(120),
                                             QColor(QStringLiteral("#666")), 15);
    }
    mFormLabel = new FormLabel(mLabel, mToolTip);
    if (mControl && (mControlType == ControlLineEdit || mControlType == ControlPlainTextEdit))
        mControl->installEventFilter(this);
}

bool FormRow::hasLiveValidator() const
{
    return mValidator && mValidator->liveValidator();
}

void FormRow::linkLiveValidatorToWidget(QLineEdit *lineEdit)
{
    if (!hasLiveValidator())
        return;
    // With the validator set, QLineEdit itself refuses typing that is Invalid; the handler below
    // then mostly tells Intermediate from Acceptable.
    lineEdit->setValidator(mValidator->liveValidator());
    connect(lineEdit, &QLineEdit::textEdited, this, [lineEdit](const QString &text) {
        if (lineEdit->validator())
            setPaletteValidateState(lineEdit, InputValidatorUtils::validate(lineEdit->validator(), text));
    });
}

void FormRow::linkLiveValidatorToWidget(QPlainTextEdit *editor)
{
    if (!hasLiveValidator())
        return;
    // A plain text edit takes no validator, so Invalid text stays in it and is merely coloured.
    // The guarded pointer covers a live validator that is replaced or deleted later.
    const QPointer<QValidator> live = mValidator->liveValidator();
    connect(editor, &QPlainTextEdit::textChanged, this, [editor, live] {
        if (live)
            setPaletteValidateState(editor, InputValidatorUtils::validate(live, editor->toPlainText()));
    });
}

QString FormRow::controlText() const
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(mControl))
        return lineEdit->text();
    if (auto *editor = qobject_cast<QPlainTextEdit *>(mControl))
        return editor->toPlainText();
    return QString();
}

bool FormRow::requestFinalValidatation()
{
    // Without a final validator or a control there is nothing to reject, so the row passes.
    if (!mValidator || !mValidator->finalValidator() || !mControl)
        return true;
    if (mControlType != ControlLineEdit && mControlType != ControlPlainTextEdit)
        return true;
    // Judges the text as it stands: Intermediate fails too, and the validator's fix-up is not run
    // here.
    if (InputValidatorUtils::validate(mValidator->finalValidator(), controlText()) == QValidator::Acceptable)
        return true;

    setRowInFinalValidationState(mControl, false);

    // The first edit after the failure clears the error state, once.
    auto clearing = std::make_shared<QMetaObject::Connection>();
    // The connections are held through shared pointers because the lambda that cuts them is
    // created before connect() returns them.
    auto disconnecting = std::make_shared<QMetaObject::Connection>();
    const QPointer<QWidget> control = mControl;
    auto clearError = [this, control] {
        hideValidatorInfo();
        mInError = false;
        // A live validator has already coloured this same edit, as its handler was connected
        // first; painting Acceptable here would wipe out its verdict.
        if (!hasLiveValidator() && control)
            setPaletteValidateState(control, QValidator::Acceptable);
    };
    // Connected after clearError and therefore called after it, so the error is cleared before
    // both connections are cut. Each failed check adds its own pair, and the next edit removes
    // them all.
    auto disconnectBoth = [clearing, disconnecting] {
        QObject::disconnect(*clearing);
        QObject::disconnect(*disconnecting);
    };
    if (auto *lineEdit = qobject_cast<QLineEdit *>(mControl)) {
        *clearing = connect(lineEdit, &QLineEdit::textEdited, this, clearError);
        *disconnecting = connect(lineEdit, &QLineEdit::textEdited, this, disconnectBoth);
    } else if (auto *editor = qobject_cast<QPlainTextEdit *>(mControl)) {
        *clearing = connect(editor, &QPlainTextEdit::textChanged, this, clearError);
        *disconnecting = connect(editor, &QPlainTextEdit::textChanged, this, disconnectBoth);
    }
    return false;
}

void FormRow::setRowInFinalValidationState(QWidget *widget, bool valid)
{
    if (valid) {
        hideValidatorInfo();
        mInError = false;
        // With a live validator the colour is left to its handler.
        if (!hasLiveValidator())
            setPaletteValidateState(widget, QValidator::Acceptable);
        return;
    }
    setPaletteValidateState(widget, QValidator::Invalid);
    // Makes eventFilter() show the bubble the next time the control gains the focus; nothing is
    // shown at this point.
    mInError = true;
}

FormRow *FormRow::setValidatorInfo(const QString &text)
{
    if (mValidationBubble)
        mValidationBubble->setText(text);
    return this;
}

void FormRow::showValidatorInfo()
{
    if (!mValidationBubble || !mControl)
        return;
    const QPoint topLeft = mControl->mapToGlobal(QPoint(0, 0));
    // Puts the bubble's lower edge at the top of the control, 50 to the left: a control at (300,
    // 200) and a hint height of 60 give (250, 140). The size hint is used because the text may
    // have changed since the last layout.
    mValidationBubble->move(topLeft - QPoint(50, mValidationBubble->sizeHint().height()));
    WidgetUtils::showAnimated(mValidationBubble, BubbleAnimationMs);
}

void FormRow::hideValidatorInfo()
{
    if (mValidationBubble)
        WidgetUtils::hideAnimated(mValidationBubble, BubbleAnimationMs);
}

FormRow *FormRow::setLabel(const QString &label)
{
    mLabel = label;
    return this;
}

FormRow *FormRow::setToolTip(const QString &toolTip)
{
    mToolTip = toolTip;
    return this;
}

QString FormRow::label() const
{
    return mLabel;
}

QString FormRow::toolTip() const
{
    return mToolTip;
}

FormRow *FormRow::setPlaceholder(const QString &text)
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(mControl); lineEdit && mControlType == ControlLineEdit)
        lineEdit->setPlaceholderText(text);
    else if (auto *editor = qobject_cast<QPlainTextEdit *>(mControl); editor && mControlType == ControlPlainTextEdit)
        editor->setPlaceholderText(text);
    else
        SLLOG(LogProgrammingError) << "Cant put a placeholder on control type" << int(mControlType);
    return this;
}

void FormRow::setFocus()
{
    if (mControl)
        mControl->setFocus();
}

bool FormRow::isValid() const
{
    return !mControl.isNull();
}

QWidget *FormRow::control() const
{
    return mControl;
}

FormRow::ControlType FormRow::controlType() const
{
    return mControlType;
}

FormLabel *FormRow::formLabel() const
{
    return mFormLabel;
}

QWidget *FormRow::widgetContainer() const
{
    return mContainer;
}

BubbleWidget *FormRow::validationWidget() const
{
    return mValidationBubble;
}

InputValidator *FormRow::validator() const
{
    return mValidator;
}

bool FormRow::eventFilter(QObject *watched, QEvent *event)
{
    // A bubble without text stays hidden, so a row with no validator info shows its error by
    // colour alone.
    if (watched == mControl && mValidationBubble && !mValidationBubble->text().isEmpty()) {
        if (event->type() == QEvent::FocusIn && mInError)
            showValidatorInfo();
        else if (event->type() == QEvent::FocusOut)
            hideValidatorInfo();
    }
    // The filter only watches; the focus event still goes on to the control.
    return QObject::eventFilter(watched, event);
}

void FormRow::bind(MultiLangString &value, QLineEdit *lineEdit, QObject *notify)
{
    auto *chooser = new QComboBox(mContainer);
    mLanguageChooser = chooser;
    mContainer->layout()->addWidget(chooser);
    for (const QString &tag : {QStringLiteral("fr-FR"), QStringLiteral("en-US")})
        chooser->addItem(tag, tag);
    // value() inserts an empty text when the map has no entry for the first language.
    lineEdit->setText(value.value(chooser->currentData().toString()));

    MultiLangString *text = &value;
    // activated() comes from a choice by the user, not from setCurrentIndex(), so the step back
    // below does not call this handler again.
    connect(chooser, QOverload<int>::of(&QComboBox::activated), this,
            [this, chooser, lineEdit, text](int index) {
                // The text of the language being left must pass first. If it fails, the focus
                // returns to the control, which brings up the bubble, and the chooser goes back to
                // the language whose text is still shown.
                if (!requestFinalValidatation()) {
                    setFocus();
                    chooser->setCurrentIndex(mLastLanguageIndex);
                    return;
                }
                // setText() does not emit textEdited(), so switching languages neither stores
                // anything nor reports a modification.
                lineEdit->setText(text->value(chooser->currentData().toString()));
                mLastLanguageIndex = index;
            });

    // The object to notify may be deleted before the row, so it is checked at each edit.
    const QPointer<QObject> guardedNotify(notify);
    connect(lineEdit, &QLineEdit::textEdited, this,
            [this, chooser, lineEdit, text, guardedNotify](const QString &edited) {
                // A text that is not yet Acceptable is neither stored nor announced; the entry
                // keeps the last one that was.
                if (lineEdit->validator()
                    && InputValidatorUtils::validate(lineEdit->validator(), edited) != QValidator::Acceptable)
                    return;
                // Stored before the notifications, so listeners that read the value find the new
                // text. The leading 2 in the call below is the mark that Qt's SIGNAL() macro puts
                // before a signature.
                text->setEntry(chooser->currentData().toString(), edited);
                if (guardedNotify)
                    MetaObjectUtils::invokeSignalOrSlot(guardedNotify.data(), "2modified()");
                emit modified();
            });
}

void FormRow::setPaletteValidateState(QWidget *widget, QValidator::State state)
{
    QColor color(Qt::white);
    // Red at 20 percent marks Invalid and at 10 percent Intermediate, so an unfinished text looks
    // milder than a wrong one; Acceptable is plain white.
    if (state != QValidator::Acceptable) {
        color = QColor(Qt::red);
        color.setAlphaF(state == QValidator::Invalid ? 0.2 : 0.1);
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    // The widget is the timers' context, so a repaint still pending when it is deleted is dropped
    // and the captured pointer is not used.
    for (const int delay : {0, 100, 500})
        QTimer::singleShot(delay, widget, [widget] { widget->update(); });
}
