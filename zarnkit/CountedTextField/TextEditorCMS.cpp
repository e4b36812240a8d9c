/*
 * Wraps a PlainTextEdit as a bindable form field with a live character counter. A change of the
 * text, typed or set from code, arrives through textChanged, which emits modified and refreshes
 * the counter. The limit is enforced by the PlainTextEdit; this class only passes it on and
 * displays it. The edit button opens a PlainTextEditDialog on this field, whose text comes back
 * through setBindValue(), as a newly bound value does.
 */
#include "TextEditorCMS.h"

#include "PlainTextEdit.h"
#include "PlainTextEditDialog.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Controls/DrawGuiElement.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TextEditorCMS::TextEditorCMS(QWidget *parent)
    : FormWidgetBindable(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);

    auto *editColumn = new QVBoxLayout;
    editColumn->setContentsMargins(0, 0, 0, 0);
    editColumn->setSpacing(0);
    layout->addLayout(editColumn);

    auto *markerColumn = new QVBoxLayout;
    markerColumn->setContentsMargins(0, 0, 0, 0);
    mMarker = new QLabel(this);
    mMarker->hide();
    markerColumn->addWidget(mMarker);
    markerColumn->addStretch();
    layout->addLayout(markerColumn);

    mTextEdit = new PlainTextEdit(this);
    // PlainTextEdit connected its own slot first, in its constructor, and Qt calls slots in
    // connection order: a text over the limit is already cut when these two run.
    connect(mTextEdit, &QPlainTextEdit::textChanged, this, &FormWidgetBindable::modified);
    connect(mTextEdit, &QPlainTextEdit::textChanged, this, &TextEditorCMS::onModify);
    editColumn->addWidget(mTextEdit);
    editColumn->addSpacing(5);

    auto *barRow = new QHBoxLayout;
    barRow->setSpacing(0);
    barRow->addStretch();
    mButtonBar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(mButtonBar);
    barLayout->setContentsMargins(0, 0, 0, 0);

    mCounter = new QLabel(mButtonBar);
    DrawUtils::setWidgetTextPixelSize(mCounter, 11);
    DrawUtils::setWidgetColorText(mCounter, Qt::gray);
    barLayout->addWidget(mCounter);

    mEditButton = new Button(tr("Edit text in a window"), mButtonBar);
    connect(mEditButton, &QPushButton::clicked, this, &TextEditorCMS::onEditText);
    barLayout->addWidget(mEditButton);

    barRow->addWidget(mButtonBar);
    editColumn->addLayout(barRow);

    updateLabelInfos();
}

QVariant TextEditorCMS::bindValue()
{
    return mTextEdit ? mTextEdit->toPlainText() : QString();
}

void TextEditorCMS::setBindValue(const QVariant &value)
{
    if (mTextEdit)
        mTextEdit->setPlainText(value.toString());
    updateLabelInfos();
}

// Changing the limit does not touch the text, so no textChanged comes and the counter is refreshed
// by hand.
void TextEditorCMS::setMaxLength(int length)
{
    if (mTextEdit)
        mTextEdit->setMaxLength(length);
    updateLabelInfos();
}

void TextEditorCMS::setFocus()
{
    if (mTextEdit)
        mTextEdit->setFocus();
}

int TextEditorCMS::maxChar() const
{
    return mTextEdit ? mTextEdit->maxChar() : -1;
}

void TextEditorCMS::setText(const QString &text)
{
    setBindValue(text);
}

QString TextEditorCMS::toText()
{
    return bindValue().toString();
}

void TextEditorCMS::hideEditButton()
{
    if (mEditButton)
        mEditButton->hide();
}

void TextEditorCMS::setMarkerLocalization(bool localized)
{
    if (!localized || !mMarker)
        return;
    mMarker->show();
    DrawGuiElement::putMultilangIcon(mMarker, true);
}

void TextEditorCMS::onEditText()
{
    PlainTextEditDialog dialog(this, this);
    // The callback refers to the local dialog, so it must run before this method returns.
    dialog.execThen([this, &dialog] { setBindValue(dialog.editor()->bindValue()); });
}

void TextEditorCMS::onModify()
{
    updateLabelInfos();
}

void TextEditorCMS::updateLabelInfos()
{
    if (!mCounter || !mTextEdit)
        return;
    // length() counts UTF-16 units, as the limit check in PlainTextEdit does, so the two numbers
    // agree; a character stored as a surrogate pair, such as most emoji, counts as two.
    mCounter->setText(QStringLiteral("%1 / %2")
                              .arg(mTextEdit->toPlainText().length())
                              .arg(mTextEdit->maxChar()));
}
