/*
 * Assembles the property box from numbered rows. A row method takes a number from newRow(), fills
 * the row with a label and a control, and passes both row and number to stripe(), which tints
 * every other row. Titles share the layout and the row list but take no number, so they do not
 * shift the stripes. The integer and spin box properties also tie their editor to the
 * ControlSynchronizer, whose modified signal is passed on as this widget's own.
 */
#include "GenericPropertiesCompWidget.h"

#include "InspectorUi.h"
#include "SpinBox.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/common/Theme/GuiTheme.h"
#include "widgetry/Widgets/Controls/Label.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using InspectorControls::SpinBox;

namespace {

QLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    return label;
}

} // namespace

GenericPropertiesCompWidget::GenericPropertiesCompWidget(QWidget *parent, ControlSynchronizer *sync)
    : QWidget(parent)
    , mSynchronizer(sync)
{
    QGroupBox *group = InspectorUi::mainGroupBox(tr("Component properties"), this);
    mGroupLayout = InspectorUi::groupLayout(group);
    mGroupLayout->setSpacing(0);
    mContentLayout = new QVBoxLayout;
    mContentLayout->setSpacing(10);
    // Nested here before any row exists, so widgets put into the content layout later still appear
    // above the rows.
    mGroupLayout->addLayout(mContentLayout);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(group);

    // A temporary tool button supplies the height that addPropertyRow() uses as the minimum for
    // its rows.
    mRowHeight = QToolButton().minimumSizeHint().height();
    if (mSynchronizer)
        connect(mSynchronizer, &ControlSynchronizer::modified, this, &GenericPropertiesCompWidget::modified);
}

GenericPropertiesCompWidget::~GenericPropertiesCompWidget()
{
    // A deleted row leaves its parent, so QWidget's destructor does not delete it a second time.
    // The list holds plain pointers: a row must not be deleted elsewhere while it is listed.
    qDeleteAll(mRows);
}

// Creates an empty row at the end of the box and returns its number through index, which must not
// be null. Numbers start at 0 and grow with each call, except where addWidget() steps the counter
// back.
QWidget *GenericPropertiesCompWidget::newRow(int *index)
{
    auto *row = new QWidget(this);
    *index = mRowCounter++;
    if (mGroupLayout)
        mGroupLayout->addWidget(row);
    mRows << row;
    return row;
}

// Call it after the row has its layout, because the margins are set on that layout. Even numbers
// get the tint and odd ones stay clear: rows 0, 1, 2 come out tinted, clear, tinted.
void GenericPropertiesCompWidget::stripe(QWidget *row, int index)
{
    if (auto *box = qobject_cast<QBoxLayout *>(row->layout()))
        box->setContentsMargins(3, 2, 3, 2);
    // A negative number gives a row its margins without a stripe.
    if (index < 0)
        return;
    QColor tint(QStringLiteral("#b4ccfe"));
    tint.setAlphaF(0.3);
    // Only the window role: a transparent button role would pass to the row's spin boxes and
    // paint their arrow buttons black.
    row->setAutoFillBackground(true);
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, index % 2 ? QColor(Qt::transparent) : tint);
    row->setPalette(palette);
}

void GenericPropertiesCompWidget::addTitle(const QString &text)
{
    auto *row = new QWidget(this);
    GuiTheme::applyUniqueGradientStyle(row);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text, row);
    GuiTheme::styleInfoLabel(label);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    layout->addWidget(label);
    if (mGroupLayout)
        mGroupLayout->addWidget(row);
    mRows << row;
}

// Returns the row's layout so that the caller can add more behind the control. A null control
// leaves a row with just its label.
QHBoxLayout *GenericPropertiesCompWidget::addPropertyRow(const QString &label, QWidget *control)
{
    int index = 0;
    QWidget *row = newRow(&index);
    auto *layout = new QHBoxLayout(row);
    row->setMinimumHeight(mRowHeight);
    QLabel *text = rowLabel(label, row);
    // The label takes the tooltip as it is now; one set on the control afterwards does not reach
    // it.
    if (control && !control->toolTip().isEmpty())
        text->setToolTip(control->toolTip());
    layout->addWidget(text);
    if (control)
        layout->addWidget(control, 0, Qt::AlignRight);
    stripe(row, index);
    return layout;
}

void GenericPropertiesCompWidget::addSection(const QString &title, QWidget *widget)
{
    int index = 0;
    QWidget *row = newRow(&index);
    auto *layout = new QVBoxLayout(row);
    layout->addWidget(rowLabel(title, row));
    if (widget)
        layout->addWidget(widget);
    stripe(row, index);
}

void GenericPropertiesCompWidget::addWidget(QWidget *widget, Qt::Alignment alignment, bool joinPrevious)
{
    // Stepping back makes the new row reuse the last number and so the last stripe: after rows 0
    // and 1 the counter is 2, drops to 1, and the new row is number 1 again. With no numbered row
    // yet there is nothing to join.
    if (joinPrevious && mRowCounter > 0)
        --mRowCounter;
    int index = 0;
    QWidget *row = newRow(&index);
    auto *layout = new QHBoxLayout(row);
    if (widget)
        layout->addWidget(widget, 0, alignment);
    stripe(row, index);
}

// Goes into the content layout above the rows, so it takes no number, gets no stripe and is not
// part of rows().
void GenericPropertiesCompWidget::addTitledWidget(const QString &label, QWidget *widget)
{
    if (!mContentLayout)
        return;
    auto *layout = new QVBoxLayout;
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new Label(label);
    title->setContentsMargins(0, 0, 0, 0);
    title->setMargin(0);
    layout->addWidget(title);
    if (widget)
        layout->addWidget(widget);
    mContentLayout->addLayout(layout);
}

int GenericPropertiesCompWidget::addIntScreenProperty(const QString &label, IntPropertyAccordingScreen *property,
                                                      const QVariantMap &options)
{
    auto *editor = new IntPropAccordingScreenLineEditWidget;
    editor->setRange(options.value(QStringLiteral("minimum"), 0).toInt(),
                     options.value(QStringLiteral("maximum"), 999999).toInt());
    if (options.contains(QStringLiteral("default")))
        editor->setDefaultValue(options.value(QStringLiteral("default")).toInt());
    int index = 0;
    QWidget *row = newRow(&index);
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(rowLabel(label, row));
    layout->addStretch();
    layout->addWidget(editor);
    stripe(row, index);
    if (mSynchronizer)
        mSynchronizer->connectControl(editor);
    // Without a property the row still appears and uses up its number, but its editor is given
    // nothing to edit.
    if (property)
        editor->setPropertyList({property}, options.value(QStringLiteral("screen"), -1).toInt());
    // This is the stripe number, not a position in rows(): after one title, the first property
    // returns 0 but is rows()[1].
    return index;
}

int GenericPropertiesCompWidget::addSpinBoxProperty(const QString &label, int *value, const QVariantMap &options)
{
    auto *spinBox = new SpinBox;
    // An option that is left out is not replaced by a value from here; the spin box keeps its own
    // default.
    if (options.contains(QStringLiteral("minimum")))
        spinBox->setMinimum(options.value(QStringLiteral("minimum")).toInt());
    if (options.contains(QStringLiteral("maximum")))
        spinBox->setMaximum(options.value(QStringLiteral("maximum")).toInt());
    if (options.contains(QStringLiteral("prefix")))
        spinBox->setPrefix(options.value(QStringLiteral("prefix")).toString());
    if (options.contains(QStringLiteral("suffix")))
        spinBox->setSuffix(options.value(QStringLiteral("suffix")).toString());
    if (options.contains(QStringLiteral("step")))
        spinBox->setSingleStep(options.value(QStringLiteral("step")).toInt());
    int index = 0;
    QWidget *row = newRow(&index);
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(rowLabel(label, row));
    layout->addStretch();
    layout->addWidget(spinBox);
    stripe(row, index);
    // Bound after the options, so that the range is in place before the spin box meets the value.
    spinBox->bindValue(value, mSynchronizer);
    return index;
}
