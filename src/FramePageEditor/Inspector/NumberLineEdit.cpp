#include "NumberLineEdit.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace {

const int StandardEditWidth = 26;

} // namespace

NumberLineEdit::NumberLineEdit(QWidget *parent)
    : QWidget(parent)
    , mValidator(new QIntValidator(0, 0, this))
    , mEdit(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMaximumSize);
    mEdit->setFixedWidth(StandardEditWidth);
    mEdit->setValidator(mValidator);
    layout->addWidget(mEdit);
    connect(mEdit, &QLineEdit::textEdited, this, &NumberLineEdit::onLineEditChanged);
}

void NumberLineEdit::setRange(int minimum, int maximum, bool fitWidth)
{
    mValidator->setRange(minimum, maximum);
    if (!mHasDefaultValue) {
        mDefaultValue = minimum;
        mHasDefaultValue = true;
    }
    mHasRange = true;
    if (fitWidth) {
        const QFontMetricsF metrics(mEdit->font());
        mEdit->setFixedWidth(static_cast<int>(metrics.horizontalAdvance(QString::number(maximum))) + 8);
    }
}

bool NumberLineEdit::setDefaultValue(int value)
{
    if (mHasRange && (value < mValidator->bottom() || value > mValidator->top()))
        return false;
    mDefaultValue = value;
    mHasDefaultValue = true;
    return true;
}

bool NumberLineEdit::setValue(int value)
{
    if (value < mValidator->bottom() || value > mValidator->top())
        return false;
    mValue = value;
    mEdit->setFixedWidth(StandardEditWidth);
    mEdit->setText(QString::number(value));
    update();
    return true;
}

void NumberLineEdit::onLineEditChanged(const QString &text)
{
    QString input = text;
    int position = 0;
    if (mValidator->validate(input, position) != QValidator::Acceptable)
        return;
    mValue = input.toInt();
    emit edited(mValue);
    emit modified();
}
