/*
 * Keeps one number field and a four-field pop-up in step on the same four values. setValues loads
 * both without emitting anything itself, while an edit in either one refreshes the other and then
 * emits valuesPropertiesChanged followed by modified. Construction has two stages: the constructor
 * builds the row, then a subclass sets its maximum and calls init, which creates and connects the
 * pop-up.
 */
#include "Abstract4ValuesCtrl.h"

#include "Abstract4ValuesWidget.h"
#include "NumberLineEdit.h"
#include "src/common/BasicControls/ButtonSlrc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

Abstract4ValuesCtrl::Abstract4ValuesCtrl(QWidget *parent)
    : QWidget(parent)
    , mLayout(new QVBoxLayout(this))
    , mLabel(new QLabel(QStringLiteral("#Label"), this))
    , mValueRow(new QHBoxLayout)
    , mValueEdit(new NumberLineEdit(this))
    , mSettingsButton(new ButtonSlrc(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(mLabel);
    mLayout->addLayout(labelRow);
    mValueRow->setSpacing(2);
    mValueRow->setAlignment(Qt::AlignLeft);
    mLayout->addLayout(mValueRow);
    resize(91, 42);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);

    setMaximum(100);
    mValueEdit->setDefaultValue(0);
    mValueEdit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    mValueRow->insertWidget(0, mValueEdit);

    const int h = mValueEdit->minimumSizeHint().height();
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.setIconPath(QStringLiteral(":/BasicControls/settings.png"));
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(QStringLiteral("#E1E1E1")));
    style.fixedSize = QSize(h, h);
    style.iconSize = QSize(h, h);
    mSettingsButton->setStyle(style);
    mValueRow->addWidget(mSettingsButton, 0, Qt::AlignLeft);
}

// Kept out of the constructor because createPopup is pure virtual and the subclass override cannot
// be reached until the base constructor has finished. The pop-up takes mMaximum here once, so a
// maximum set later reaches only the number field.
void Abstract4ValuesCtrl::init()
{
    mSettingsButton->hide();
    mPopup = createPopup();
    mPopup->setRange(0, mMaximum);
    mPopup->hide();
    connect(mSettingsButton, &QAbstractButton::pressed, this, &Abstract4ValuesCtrl::onButtonClicked);
    connect(mValueEdit, &NumberLineEdit::edited, this, &Abstract4ValuesCtrl::onValueChanged);
    connect(mPopup, &Abstract4ValuesWidget::changed, this, &Abstract4ValuesCtrl::onPopupActivate);
}

void Abstract4ValuesCtrl::setMaximum(int maximum)
{
    mMaximum = maximum;
    mValueEdit->setRange(0, maximum, false);
}

bool Abstract4ValuesCtrl::setDefaultValue(int value)
{
    return mValueEdit->setDefaultValue(value);
}

void Abstract4ValuesCtrl::showValues(const QVector<int> &values)
{
    // The size test comes first, so first() is not called on an empty vector. Four equal values
    // such as 5,5,5,5 show as 5; 5,0,5,0 shows as (5,0,5,0), and four times -1 is written out in
    // brackets as well.
    const bool same = values.size() >= 4 && values.count(values.first()) == values.size() && values.first() != -1;
    if (same) {
        mValueEdit->setValue(values.first());
        return;
    }
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    mValueEdit->showText(QStringLiteral("(") + texts.join(QLatin1Char(',')) + QStringLiteral(")"));
}

void Abstract4ValuesCtrl::setValues(const QVector<int> &values)
{
    if (mPopup)
        mPopup->setValues(values);
    showValues(values);
    mSettingsButton->show();
}

// Hiding the button also takes away the way to open the pop-up; passing false, calling setValues
// or editing the field brings it back.
void Abstract4ValuesCtrl::setUndefined(bool undefined)
{
    mValueEdit->setUndefined(undefined);
    mSettingsButton->setVisible(!undefined);
}

void Abstract4ValuesCtrl::setLabel(const QString &text)
{
    mLabel->setText(text);
}

void Abstract4ValuesCtrl::setSpacing(int spacing)
{
    mLayout->setSpacing(spacing);
}

void Abstract4ValuesCtrl::hideSettingsButton()
{
    mSettingsButton->hide();
}

QLayout *Abstract4ValuesCtrl::bottomLayout()
{
    // Each call adds another 4 pixels, so a caller with several widgets fetches the layout once
    // and keeps it.
    mLayout->addSpacing(4);
    return mLayout;
}

QLayout *Abstract4ValuesCtrl::valueRowLayout() const
{
    return mValueRow;
}

void Abstract4ValuesCtrl::onButtonClicked()
{
    if (!mPopup)
        return;
    QScreen *screen = QApplication::activeWindow() ? QApplication::activeWindow()->screen() : QApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    const QPoint corner = mSettingsButton->mapToGlobal(mSettingsButton->rect().topRight());
    // The pop-up's lower left corner overlaps the button's upper right corner by about 5 pixels.
    mPopup->move(corner.x() - 5, corner.y() - mPopup->height() + 5);
    if (area.isValid()) {
        // Kept at least 5 pixels inside the screen's right edge.
        const int gap = area.right() - mPopup->geometry().right();
        // With the screen edge at 1919 and the pop-up's at 1950, gap is -31 and the move is 36 to
        // the left, ending at 1914. A gap of 0 to 4 becomes 5 to 9.
        if (gap < 0)
            mPopup->move(mPopup->x() + gap - 5, mPopup->y());
        else if (gap < 5)
            mPopup->move(mPopup->x() - 5, mPopup->y());
    }
    mPopup->show();
}

void Abstract4ValuesCtrl::onValueChanged(int value)
{
    mSettingsButton->show();
    const QVector<int> values(4, value);
    if (mPopup)
        mPopup->setValues(values);
    emit valuesPropertiesChanged(values);
    emit modified();
}

void Abstract4ValuesCtrl::onPopupActivate(const QVector<int> &data)
{
    // Only the field is refreshed, since the pop-up already holds these numbers.
    showValues(data);
    emit valuesPropertiesChanged(data);
    emit modified();
}
