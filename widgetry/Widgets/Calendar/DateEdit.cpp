#include "DateEdit.h"

#include "CalendarFrame.h"
#include "DateEditLinePrivate.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QRegExpValidator>
#include <QSignalBlocker>

QString DateEdit::mDefaultDateFormat;

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    mLineEdit = new DateEditLinePrivate(this);
    mLineEdit->setMaximumWidth(110);
    connect(mLineEdit, &DateEditLinePrivate::buttonClicked, this, &DateEdit::getDate);
    layout->addWidget(mLineEdit);

    // The underscore leads the second class: after the hyphen it would make a range that
    // drops the hyphen itself, and dates like 2021-03-04 could not be typed.
    const QString chars = QStringLiteral(" /\\.|0-9|-");
    const QRegExp pattern(QLatin1Char('[') + chars + QStringLiteral("][\\_") + chars
                                  + QStringLiteral("]+"),
                          Qt::CaseSensitive);
    mLineEdit->setValidator(new QRegExpValidator(pattern, mLineEdit));
    mLineEdit->setPlaceholderText(displayFormat().toLower());
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
    connect(mLineEdit, &QLineEdit::textChanged, this, &DateEdit::modified);
}

QLineEdit *DateEdit::lineEdit() const
{
    return mLineEdit;
}

CalendarFrame *DateEdit::calendarFrame() const
{
    return mCalendarFrame;
}

void DateEdit::setDisplayFormat(const QString &format)
{
    mDisplayFormat = format;
}

QString DateEdit::displayFormat() const
{
    return mDisplayFormat.isEmpty() ? defaultDateFormat() : mDisplayFormat;
}

QString DateEdit::defaultDateFormat()
{
    return mDefaultDateFormat.isEmpty() ? getSystemDateFormat() : mDefaultDateFormat;
}

QString DateEdit::getSystemDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    format.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QDate DateEdit::createDateFromString(const QString &text, const QString &format)
{
    const QDate date = QDate::fromString(text, format);
    if (!date.isNull())
        return date;
    return QDate::fromString(text, Qt::TextDate);
}

QDate DateEdit::date() const
{
    return mLineEdit ? createDateFromString(mLineEdit->text(), displayFormat()) : QDate();
}

void DateEdit::setDate(const QDate &date, bool silent)
{
    if (date == mDate)
        return;
    mDate = date;
    setDateInLineEdit(date);
    if (silent)
        return;
    emit dateChanged(date);
    emit modified();
}

void DateEdit::setDateInLineEdit(const QDate &date)
{
    if (!mLineEdit)
        return;
    QString text;
    if (date.isValid())
        text = date.year() <= 0 ? QString::number(date.year()) : date.toString(displayFormat());
    // A date written by the program is not an edit: modified() comes from setDate's own rule.
    const QSignalBlocker blocker(mLineEdit.data());
    mLineEdit->setText(text);
}

void DateEdit::onDateSelected(const QDate &date)
{
    if (date != mDate) {
        mDate = date;
        setDateInLineEdit(date);
        emit dateChanged(date);
        emit modified();
    }
    if (mCalendarFrame)
        mCalendarFrame->deleteLater();
}

void DateEdit::getDate()
{
    mCalendarFrame = new CalendarFrame(this);
    const QDate current = date();
    if (current.isValid())
        mCalendarFrame->setCurrentDate(current);
    connect(mCalendarFrame, &CalendarFrame::dateSelected, this, &DateEdit::onDateSelected);
    mCalendarFrame->adjustSize();
    mCalendarFrame->move(mapToGlobal(QPoint(0, height())));
    mCalendarFrame->show();
    emit frameCalendarOpened();
}
