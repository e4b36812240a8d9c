#include "LineEdit.h"

#include "TextFieldCharacterFilter.h"

#include "zarncommon/Currency/CurrencyUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QValidator>

namespace {

// Pasted text on one line, each run of blanks and line breaks one space; a blank at either end
// of the paste stays there as one, as a typed one does.
QString pastedOnOneLine(const QString &text)
{
    const QString words = text.simplified();
    if (words.isEmpty())
        return words;
    const QString before = text.at(0).isSpace() ? QStringLiteral(" ") : QString();
    const QString after = text.at(text.size() - 1).isSpace() ? QStringLiteral(" ") : QString();
    return before + words + after;
}

} // namespace

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(parent)
    , mInitialMargins(textMargins())
    , mPasteFixup(pastedOnOneLine)
{
    connect(this, &QLineEdit::textEdited, this, &LineEdit::modified);
}

void LineEdit::setSuffixe(const QString &suffix)
{
    mSuffix = suffix;
    mSuffixWidth = suffix.isEmpty() ? 0 : fontMetrics().horizontalAdvance(suffix) + 4;
    QMargins margins = mInitialMargins;
    margins.setRight(margins.right() + mSuffixWidth);
    setTextMargins(margins);
    update();
}

void LineEdit::setCurrencySuffixe(const QString &currencyCode)
{
    setSuffixe(CurrencyUtils::currencySymbol(currencyCode, QLocale::CurrencySymbol));
}

QString LineEdit::suffix() const
{
    return mSuffix;
}

void LineEdit::setToolTipValidatorHandling(bool handling)
{
    mToolTipValidatorHandling = handling;
}

bool LineEdit::toolTipValidatorHandling() const
{
    return mToolTipValidatorHandling;
}

void LineEdit::setPasteFixupHandling(bool handling)
{
    mPasteFixupHandling = handling;
}

bool LineEdit::pasteFixupHandling() const
{
    return mPasteFixupHandling;
}

void LineEdit::setAcceptedInputHint(const QString &hint)
{
    mAcceptedInputHint = hint;
}

double LineEdit::stringEditToDouble(const QString &text, bool *ok)
{
    QString normalized = text;
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    return normalized.toDouble(ok);
}

void LineEdit::specialInsert(const QString &text, bool pasted)
{
    // QLineEdit::insert() ignores the read-only flag.
    if (isReadOnly())
        return;

    const QString kept = pasted ? StringUtils::xmlCharactersOnly(text) : text;
    QString inserted = pasted && mPasteFixupHandling ? mPasteFixup(kept) : kept;
    // A paste that keeps nothing, once cleaned and fixed up, leaves the field and its selection
    // as they are.
    if (inserted.isEmpty() && !text.isEmpty())
        return;
    if (validator()) {
        // The blanks a paste keeps at its ends go where the validator refuses a typed one.
        if (pasted && mPasteFixupHandling && !validatorAccepts(inserted))
            inserted = inserted.trimmed();
        if (!validatorAccepts(inserted)) {
            displayTooltipWrongInput();
            emit inputRejected();
            return;
        }
    }
    if (pasted)
        TextFieldCharacterFilter::insertPasted(this, inserted);
    else
        insert(inserted);
}

void LineEdit::displayTooltipWrongInput()
{
    if (!mToolTipValidatorHandling)
        return;
    // The hint says what is refused and why; the bare notice is only for fields without one.
    const QString text = mAcceptedInputHint.isEmpty() ? tr("QLineEdit validator : Wrong input!") : mAcceptedInputHint;
    QToolTip::showText(mapToGlobal(QPoint(0, 0)), text, this, rect(), mAcceptedInputHint.isEmpty() ? 2000 : 5000);
}

bool LineEdit::validatorAccepts(const QString &inserted)
{
    QString future = processFuturString(inserted);
    int position = 0;
    return validator()->validate(future, position) != QValidator::Invalid;
}

QString LineEdit::processFuturString(const QString &text)
{
    QString future = QLineEdit::text();
    if (hasSelectedText())
        return future.replace(selectionStart(), selectedText().size(), text);
    return future.insert(cursorPosition(), text);
}

void LineEdit::pasteFromClipboard()
{
    specialInsert(QApplication::clipboard()->text(), true);
}

bool LineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ChildPolished) {
        auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(event)->child());
        if (menu && menu->objectName() == QLatin1String("qt_edit_menu")) {
            const QList<QAction *> actions = menu->actions();
            // Index 5 is the paste action of the standard menu.
            if (actions.size() > 5) {
                QAction *paste = actions.at(5);
                paste->disconnect();
                connect(paste, &QAction::triggered, this, &LineEdit::pasteFromClipboard);
            }
        }
    }
    return QLineEdit::event(event);
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && !(event->modifiers() & Qt::ControlModifier)
        && typed.at(0).category() != QChar::Other_Control) {
        specialInsert(typed, false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The selection goes where the press put the cursor, by the road of the other pastes.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QApplication::clipboard()->supportsSelection()) {
        deselect();
        specialInsert(QApplication::clipboard()->text(QClipboard::Selection), true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void LineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (mSuffix.isEmpty())
        return;

    QPainter painter(this);
    const QRect box(width() - 1 - mSuffixWidth, 1, mSuffixWidth, height() - 2);
    painter.fillRect(box, QColor(QStringLiteral("#fafbfc")));
    QFont suffixFont = font();
    suffixFont.setPixelSize(12);
    painter.setFont(suffixFont);
    painter.setPen(Qt::gray);
    painter.drawText(box, Qt::AlignCenter, mSuffix);
}
