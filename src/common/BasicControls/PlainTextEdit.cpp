#include "PlainTextEdit.h"

#include <QSignalBlocker>

namespace BasicControls {

PlainTextEdit::PlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
    , mValue(&mOwnValue)
{
    connect(this, &QPlainTextEdit::textChanged, this, &PlainTextEdit::onTextChanged);
    updateLook();
}

void PlainTextEdit::setValue(const QString &text)
{
    *mValue = text;
    setPlainText(text);
}

void PlainTextEdit::bindValue(QString *value)
{
    mValue = value ? value : &mOwnValue;
    const QSignalBlocker blocker(this);
    setPlainText(*mValue);
}

void PlainTextEdit::onTextChanged()
{
    *mValue = toPlainText();
    emit modified();
}

QSize PlainTextEdit::sizeHint() const
{
    return QSize(QAbstractScrollArea::minimumSizeHint().width(), 20);
}

void PlainTextEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isReadOnly()) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    emit doubleClickedToBeEdited();
    setFocus(Qt::OtherFocusReason);
}

void PlainTextEdit::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    updateLook();
}

void PlainTextEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    updateLook();
}

void PlainTextEdit::updateLook()
{
    const QString name = QString::fromLatin1(metaObject()->className());
    QString sheet = name + QStringLiteral(" { border: 1px solid #e5e5e5; }");
    if (!isReadOnly()) {
        sheet += name + QStringLiteral(":focus { border: 1px solid #4285f4; }") + name
                 + QStringLiteral(":hover { border: 1px solid #b2b2b2; }");
    }
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

} // namespace BasicControls
