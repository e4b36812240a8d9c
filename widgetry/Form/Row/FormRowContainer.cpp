/*
 * Stacks form rows above an Ok and Cancel box and relays their edits through one signal. Ok runs
 * the final check on the rows in the order they were added, moves the focus to the first that
 * fails and then reports the outcome; Cancel is passed straight on. The panel does not close
 * itself in either case.
 */
#include "FormRowContainer.h"

#include "FormLabel.h"
#include "FormRow.h"
#include "platform/log/Log.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

FormRowContainer::FormRowContainer(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &FormRowContainer::onAccepted);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &FormRowContainer::rejected);
}

void FormRowContainer::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormRowContainer"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("FormRowContainer"));

    mVerticalLayout = new QVBoxLayout(this);
    mVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    mFormLayout = new QFormLayout;
    mFormLayout->setObjectName(QStringLiteral("formLayout"));
    mVerticalLayout->addLayout(mFormLayout);
    mVerticalLayout->addItem(new QSpacerItem(20, 242, QSizePolicy::Minimum, QSizePolicy::Expanding));
    mButtonBox = new QDialogButtonBox(this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    mVerticalLayout->addWidget(mButtonBox);

    QMetaObject::connectSlotsByName(this);
}

void FormRowContainer::addRow(FormRow *row)
{
    if (!row || !row->isValid()) {
        SLLOG(LogProgrammingError) << QLatin1String("Row not valid (") + (row ? row->label() : QString()) + QLatin1Char(')');
        return;
    }
    // From here on the row is destroyed together with the panel. A refused row keeps its former
    // parent, so its disposal stays with the caller.
    row->setParent(this);
    mRows << row;
    mFormLayout->addRow(row->formLabel(), row->widgetContainer());
    connect(row, &FormRow::modified, this, &FormRowContainer::modified);
}

FormRowContainer &FormRowContainer::operator<<(FormRow *row)
{
    addRow(row);
    return *this;
}

void FormRowContainer::onAccepted()
{
    FormRow *firstFailing = nullptr;
    for (FormRow *row : qAsConst(mRows)) {
        // The check stands first in the condition so that it also runs for the rows after a
        // failure; with the operands swapped those would go unchecked. If rows 2 and 4 of 5 fail,
        // the focus goes to row 2.
        if (!row->requestFinalValidatation() && !firstFailing)
            firstFailing = row;
    }
    if (firstFailing)
        firstFailing->setFocus();
    emit accepted(!firstFailing);
}
