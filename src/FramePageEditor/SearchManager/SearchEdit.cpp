/*
 * Joins a line edit and a button into a box that turns typing into delayed searches. Each text
 * change restarts one single-shot timer, and searchChanged() is emitted when it runs out. The
 * arrow and return keys are passed on at once, without waiting for it. The button's icon follows
 * the text, so code that changes the text with signals blocked must call updateIcon() itself.
 */
#include "SearchEdit.h"

#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ButtonSlrcStyle.h"
#include "src/common/BasicControls/ControlStyle.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/Theme/GuiTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>

SearchEdit::SearchEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const ControlStyle look;
    auto *edit = new LineEditSLRC(this);
    // Set before setFont() below: changeEvent() hands the font on only when this pointer is there.
    mLineEdit = edit;
    // The box's font is the text's: see changeEvent().
    setFont(look.font);
    edit->setObjectName(QStringLiteral("search_edit"));
    edit->setFixedHeight(30);
    edit->setTextMargins(10, 0, 0, 0);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::All, QPalette::Text, look.textColor);
    edit->setPalette(palette);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit->setPlaceholderText(tr("Search"));
    layout->addWidget(edit, 1);
    // Giving the focus to the box puts the cursor into the edit.
    setFocusProxy(edit);

    auto *button = new ButtonSlrc(this);
    button->setObjectName(QStringLiteral("search_button"));
    // A click on the button must not take the focus away from the edit.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    mButton = button;

    mTimer.setSingleShot(true);
    mTimer.setInterval(300);
    connect(edit, &QLineEdit::textChanged, this, &SearchEdit::onTextChanged);
    connect(edit, &LineEditSLRC::key_Up, this, &SearchEdit::key_Up);
    connect(edit, &LineEditSLRC::key_Down, this, &SearchEdit::key_Down);
    connect(edit, &QLineEdit::returnPressed, this, &SearchEdit::keyReturn);
    connect(button, &ButtonSlrc::clicked, this, &SearchEdit::onClickCloseSearch);
    connect(&mTimer, &QTimer::timeout, this, &SearchEdit::onTimeOut);
    updateIcon();
}

LineEditSLRC *SearchEdit::lineEdit() const
{
    return mLineEdit;
}

ButtonSlrc *SearchEdit::button() const
{
    return mButton;
}

// A line edit with a style sheet keeps the font it was polished with: a font given to the box
// is handed on.
void SearchEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && mLineEdit)
        mLineEdit->setFont(font());
}

void SearchEdit::setDelay(int milliseconds)
{
    mTimer.setInterval(milliseconds);
}

void SearchEdit::setPlaceholderText(const QString &text)
{
    mLineEdit->setPlaceholderText(text);
}

QString SearchEdit::text() const
{
    return mLineEdit->text();
}

void SearchEdit::setText(const QString &text)
{
    mLineEdit->setText(text);
}

// Changes the text behind the back of onTextChanged(), and then does by hand the part of its work
// that is still wanted, the icon.
void SearchEdit::clearWithoutSearch()
{
    {
        const QSignalBlocker blocker(mLineEdit.data());
        mLineEdit->setText(QString());
    }
    // A timer still running from earlier typing would otherwise emit a search for the now empty
    // text.
    mTimer.stop();
    updateIcon();
}

void SearchEdit::onTextChanged()
{
    // Starting a running timer begins its delay anew: with 300 ms, keys typed at 0, 100 and 200 ms
    // give one search at 500 ms.
    mTimer.start();
    updateIcon();
}

void SearchEdit::onTimeOut()
{
    // The text is read when the timer runs out. It is not compared with the last search, so adding
    // a trailing blank emits the same trimmed text again.
    emit searchChanged(mLineEdit->text().trimmed());
}

// Unlike clearWithoutSearch(), this lets textChanged through, so a search for the empty text
// follows after the delay. In an empty box only the focus changes.
void SearchEdit::onClickCloseSearch()
{
    mLineEdit->setText(QString());
    mLineEdit->setFocus(Qt::OtherFocusReason);
}

void SearchEdit::updateIcon()
{
    // Blanks alone count as empty, in line with the trimmed text that is searched: the magnifier
    // stays until a visible character is typed.
    const bool empty = mLineEdit->text().trimmed().isEmpty();
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(30, 30);
    style.fontPixelSize = 14;
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(0x66, 0x66, 0x66));
    style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
    style.setBackgroundColor(ButtonSlrcStyle::Hover, GuiTheme::colorAccentBlueLight());
    style.deriveDarker = true;
    style.iconSize = empty ? QSize(18, 18) : QSize(10, 10);
    style.setIconPath(empty ? QStringLiteral(":/BasicControls/SearchEdit/search.png")
                            : QStringLiteral(":/BasicControls/SearchEdit/delete.png"));
    mButton->setStyle(style);
    mButton->setFixedHeight(mLineEdit->height());
}
