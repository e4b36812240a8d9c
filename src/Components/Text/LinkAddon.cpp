/*
 * Edits a link through a private copy. setLink() fills the copy and loads the link widget from it,
 * accept() writes the widget's state and the tooltip back, and getLinkData() copies the result
 * out. A caller therefore gets the edited link only after accept() has run, while the two texts
 * come straight from their fields.
 */
#include "LinkAddon.h"

#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/commonControlsSL/Link/LinkWidget.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

LinkAddon::LinkAddon(QWidget *parent)
    : AddonWidget(parent)
{
    setObjectName(QStringLiteral("LinkAddon"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(7);
    mLinkWidget = new LinkWidget(this, QList<int>());
    mTextPanel = createTextPanel(tr("Link text"), mTextEdit);
    mTooltipPanel = createTextPanel(tr("Link Tooltip"), mTooltipEdit);
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(mLinkWidget);
    layout->addWidget(mTextPanel);
    layout->addWidget(mTooltipPanel);
    layout->addStretch();
    layout->addWidget(mButtons);

    setPositionMode(BelowOwnWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidth(250);
    setWindowTitle(tr("Link Manager - Text Component"));

    connect(mLinkWidget, &LinkWidget::sizeUpdated, this, &LinkAddon::onLinkWidgetSizeChanged);
    connect(mButtons, &QDialogButtonBox::accepted, this, &LinkAddon::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &LinkAddon::reject);
}

// The line edit comes back through the reference parameter. It is a child of the panel, so hiding
// the panel hides the label and the field together.
QWidget *LinkAddon::createTextPanel(const QString &label, LineEditSLRC *&edit)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, panel));
    edit = new LineEditSLRC(panel);
    layout->addWidget(edit);
    return panel;
}

void LinkAddon::setLink(EntityLink *link)
{
    // With a null link the copy keeps its former content, and the widget is loaded from that
    // again.
    if (link)
        mLink.copyFrom(link);
    mLinkWidget->loadLink(&mLink);
}

void LinkAddon::setLinkText(const QString &text)
{
    mTextEdit->setValue(text);
}

void LinkAddon::setLinkTooltip(const QString &tooltip)
{
    mTooltipEdit->setValue(tooltip);
}

void LinkAddon::setImageSelected(bool selected)
{
    // Hidden fields are still read by accept() and getLinkData(), so they are emptied too.
    // Switching back shows the panels but does not bring the texts back.
    if (selected) {
        mTextEdit->setValue(QString());
        mTooltipEdit->setValue(QString());
    }
    mTextPanel->setVisible(!selected);
    mTooltipPanel->setVisible(!selected);
}

void LinkAddon::getLinkData(EntityLink *link, QString &text, QString &tooltip) const
{
    if (link)
        link->copyFrom(&mLink);
    text = mTextEdit->text();
    tooltip = mTooltipEdit->text();
}

void LinkAddon::accept()
{
    // The copy must be complete before the base class accepts. The tooltip is set after
    // writeLink(), so the field's text stands whatever the widget wrote.
    mLinkWidget->writeLink(&mLink);
    mLink.setTooltip(mTooltipEdit->text());
    AddonWidget::accept();
}

void LinkAddon::onLinkWidgetSizeChanged()
{
    // The width stays and the height follows the layout, which leaves hidden panels out, so the
    // pop-up can shrink as well as grow.
    setGeometry(QRect(geometry().topLeft(), QSize(width(), minimumSizeHint().height())));
}
