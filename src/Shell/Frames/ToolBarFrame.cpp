/*
 * Stacks the title bar over the button bar and stands between them and the frame. Language changes
 * and Back come up from the title bar as signals of this widget, while setLang() and setTitle()
 * pass values down to it. Both parts are held by guarded pointers.
 */
#include "ToolBarFrame.h"

#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ToolBarSlrc.h"
#include "src/FramePageEditor/TopToolbarWidget.h"

#include <QAbstractButton>
#include <QVBoxLayout>

ToolBarFrame::ToolBarFrame(QWidget *parent, bool withLangSelector)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tool_bar_frame"));
    // The maximum policy caps the height at the size hint, so spare height in the frame goes to
    // the content.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new TopToolbarWidget(this, withLangSelector, true);
    // langChanged has two overloads, with and without the language; each is relayed to its
    // counterpart.
    connect(top, QOverload<const QString &>::of(&TopToolbarWidget::langChanged), this,
            QOverload<const QString &>::of(&ToolBarFrame::langChanged));
    connect(top, QOverload<>::of(&TopToolbarWidget::langChanged), this, QOverload<>::of(&ToolBarFrame::langChanged));
    connect(top, &TopToolbarWidget::backRequested, this, &ToolBarFrame::backRequested);
    layout->addWidget(top);
    mTopToolbar = top;

    auto *bar = new ToolBarSlrc(this);
    layout->addWidget(bar);
    mToolBar = bar;
}

ToolBarSlrc *ToolBarFrame::toolBar() const
{
    return mToolBar;
}

TopToolbarWidget *ToolBarFrame::topToolbar() const
{
    return mTopToolbar;
}

void ToolBarFrame::addButton(QAbstractButton *button)
{
    if (!button || !mToolBar)
        return;
    // A ButtonSlrc is placed by the bar's own addButton(); any other button is reparented and put
    // in the left layout directly.
    if (auto *styled = qobject_cast<ButtonSlrc *>(button)) {
        mToolBar->addButton(styled, ToolBarSlrc::Left);
        return;
    }
    button->setParent(mToolBar);
    mToolBar->leftLayout()->addWidget(button);
}

void ToolBarFrame::setLang(const QString &lng)
{
    if (mTopToolbar)
        mTopToolbar->setLang(lng);
}

void ToolBarFrame::setTitle(const QString &title)
{
    if (mTopToolbar)
        mTopToolbar->setTitle(title);
}
