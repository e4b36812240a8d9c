/*
 * Offers a button that opens the language configuration dialog on the panel's own DataLocalizer
 * and emits langConfigChanged() from the callback given to execThen(). The signal carries no data,
 * so listeners have to read the configuration again themselves.
 */
#include "InfosPanel.h"

#include "EditLanguageConfigDialog.h"

#include <QToolButton>
#include <QVBoxLayout>

InfosPanel::InfosPanel(QWidget *parent, DataLocalizer *data)
    : QWidget(parent)
    , mData(data)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QToolButton(this);
    button->setText(tr("Edit customized langs") + QStringLiteral("..."));
    connect(button, &QToolButton::clicked, this, &InfosPanel::onEditLangs);
    layout->addWidget(button);
    layout->addStretch();
}

void InfosPanel::onEditLangs()
{
    EditLanguageConfigDialog dialog(this, mData);
    dialog.execThen([this] { emit langConfigChanged(); });
}
