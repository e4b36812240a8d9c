/*
 * Builds a bar of fixed height from left to right: optional Back button, title, stretch, optional
 * language strip. A choice in the strip goes out through this widget's langChanged and from there
 * to CurrentPageManager; a change in the manager comes back to the strip through setLang(). Back
 * is only passed on as a signal, so its effect is up to the receiver.
 */
#include "TopToolbarWidget.h"

#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FramePageEditor/PagePanel/LocalizerToolbar.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Shared by the bar and its Back button, so that the button fills the height of the bar, whose
// layout has no margins.
const int BarHeight = 38;

ButtonSlrcStyle backButtonStyle()
{
    ButtonSlrcStyle style;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.setIconPath(ButtonSlrcStyle::Normal, QStringLiteral(":/toolbar_icons/back_to_main_frame.png"));
    style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
    style.fontPixelSize = 11;
    style.deriveDarker = true;
    style.fixedSize = QSize(-1, BarHeight);
    style.iconSize = QSize(20, 20);
    style.setBackgroundColor(ButtonSlrcStyle::Normal, GuiTheme::colorDarkRed());
    return style;
}

} // namespace

TopToolbarWidget::TopToolbarWidget(QWidget *parent, bool withLangSelector, bool withBackButton)
    : QWidget(parent)
    , mFont(GuiTheme::defaultFont())
{
    mFont.setPixelSize(12);
    setFixedHeight(BarHeight);
    DrawUtils::setWidgetColorBackground(this, QColor(QStringLiteral("#942C21")));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    if (withBackButton) {
        // tr() looks up the text exactly as written, so the upper case is applied to its result.
        auto *back = new ButtonSlrc(this, QLatin1Char(' ') + tr("Back").toUpper());
        back->setObjectName(QStringLiteral("bt_back"));
        // The platform's standard Close shortcut triggers the button too, and so ends in
        // backRequested as a click does.
        back->setShortcut(QKeySequence::Close);
        back->setStyle(backButtonStyle());
        connect(back, &ButtonSlrc::clicked, this, &TopToolbarWidget::backRequested);
        layout->addWidget(back);
        mBackButton = back;
    }

    // A little air between the button (or the window edge) and the title.
    layout->addSpacing(12);
    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("top_toolbar_title"));
    title->setFont(mFont);
    DrawUtils::setWidgetColorText(title, Qt::white);
    layout->addWidget(title);
    layout->addStretch();
    mTitle = title;

    // Without the strip no language connection is made: mLangSelector stays null and setLang()
    // does nothing.
    if (!withLangSelector)
        return;
    auto *selector = new LocalizerToolbar(this);
    layout->addWidget(selector);
    mLangSelector = selector;
    connect(selector, QOverload<const QString &>::of(&LocalizerToolbar::langChanged), this,
            QOverload<const QString &>::of(&TopToolbarWidget::langChanged));
    connect(selector, QOverload<>::of(&LocalizerToolbar::langChanged), this,
            QOverload<>::of(&TopToolbarWidget::langChanged));
    CurrentPageManager *pages = CurrentPageManager::instance();
    // Set before the manager's setLang() is connected below, so the initial language cannot travel
    // back to the manager.
    selector->setLang(pages->lang());
    connect(pages, QOverload<const QString &>::of(&CurrentPageManager::langChanged), this,
            &TopToolbarWidget::setLang);
    connect(this, QOverload<const QString &>::of(&TopToolbarWidget::langChanged), pages,
            &CurrentPageManager::setLang);
}

ButtonSlrc *TopToolbarWidget::backButton() const
{
    return mBackButton;
}

LocalizerToolbar *TopToolbarWidget::langSelector() const
{
    return mLangSelector;
}

void TopToolbarWidget::setTitle(const QString &title)
{
    // QLabel by default shows text that looks like markup as rich text, so a caller must escape
    // plain text such as page names.
    if (mTitle)
        mTitle->setText(title);
}

QString TopToolbarWidget::title() const
{
    // Gives the text as it was set, tags and entities included, not as the user sees it.
    return mTitle ? mTitle->text() : QString();
}

void TopToolbarWidget::setLang(const QString &lng)
{
    if (mLangSelector)
        mLangSelector->setLang(lng);
}
