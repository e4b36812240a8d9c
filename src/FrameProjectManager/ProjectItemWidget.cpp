/*
 * Shows one project as a tile and turns mouse input into calls on the list. Two flags steer the
 * look: selection sets the background and shows the three buttons, while hovering only shades the
 * background. The text goes through updateText(), which rebuilds the label from the name, the
 * statistics and the list's sort type after a rename, when statistics arrive and on a resize.
 * Buttons and double click call list slots that take no tile, so they rely on this tile being the
 * current one.
 */
#include "ProjectItemWidget.h"

#include "ProjectExplorerWidget.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A name of 33 characters is shown whole; one of 34 shows its first 33 and three dots, while the
// tooltip keeps the full name.
const int kMaxDisplayedChars = 33;
const QColor kProjectColor(0x8e, 0x44, 0xad);

ButtonSlrcStyle openButtonStyle()
{
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(35, ProjectItemWidget::TileHeight);
    style.iconSize = QSize(30, 30);
    style.deriveDarker = false;
    ButtonSlrcStateStyle &normal = style.states[ButtonSlrcStyle::Normal];
    normal.background = Qt::white;
    normal.textColor = kProjectColor;
    normal.iconPath = QStringLiteral(":/welcome/open_project.png");
    for (int state : {ButtonSlrcStyle::Hover, ButtonSlrcStyle::Checked}) {
        style.states[state].background = Qt::white;
        style.states[state].iconPath = QStringLiteral(":/welcome/open_project_overed.png");
    }
    return style;
}

// The small white buttons on the right of a selected tile, black under the pointer.
ButtonSlrcStyle smallButtonStyle(const QString &icon)
{
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.colorizeIcons = true;
    style.deriveDarker = false;
    // 22 * 1.1 is 24.2, rounded to 24, so the button is two pixels larger than its icon each way.
    style.fixedSize = QSize(qRound(22 * 1.1), qRound(22 * 1.1));
    style.iconSize = QSize(22, 22);
    style.setIconPath(icon);
    // Transparent in each state, so that the band painted by the tile stays visible behind the
    // icon.
    for (int state = 0; state < ButtonSlrcStyle::StateCount; ++state)
        style.states[state].background = Qt::transparent;
    style.states[ButtonSlrcStyle::Normal].textColor = Qt::white;
    style.states[ButtonSlrcStyle::Hover].textColor = Qt::black;
    style.states[ButtonSlrcStyle::Checked].textColor = Qt::black;
    return style;
}

} // namespace

void drawProjectBand(QPainter *painter, const QRect &rect, const QColor &color, bool withIcon)
{
    painter->fillRect(rect, color);
    if (!withIcon)
        return;
    QPixmap smile(QStringLiteral(":/welcome/no_project_smile.png"));
    if (smile.isNull())
        return;
    ImageUtils::colorize(smile, Qt::white);
    const int side = 22;
    // QRect::right() is left + width - 1, hence the + 1. In a band of 400 x 52 at the origin the
    // icon starts at x = 400 - 15 - 22 = 363 and y = (52 - 22) / 2 = 15, which leaves 15 pixels
    // free on the right.
    const QRect target(rect.right() + 1 - 15 - side, rect.top() + (rect.height() - side) / 2, side, side);
    painter->drawPixmap(target, smile);
}

void layoutProjectLabel(const QRect &rect, const QString &title, const QString &subtitle, QLabel *label)
{
    if (!label)
        return;
    // Folder names on disk may hold any character: they are shown as text, never as markup.
    QString html = QStringLiteral("<div style='margin:0px;padding:0px;font-family:Segoe UI;color:")
                   + HTMLUtils::colorToCss(Qt::white) + QStringLiteral(";'>")
                   + QStringLiteral("<span style='font-weight:bold;font-size:15px;'>") + title.toHtmlEscaped()
                   + QStringLiteral("</span>");
    if (!subtitle.isEmpty())
        html += QStringLiteral("<br><span style='font-style:italic;font-size:12px;'>") + subtitle.toHtmlEscaped()
                + QStringLiteral("</span>");
    html += QStringLiteral("</div>");
    label->setText(html);
    // The 50 pixels skipped on the left leave room for the open button, 35 wide, and a gap. The
    // label is in no layout, so its place is correct only until the rectangle changes.
    label->setGeometry(rect.x() + 50, rect.y(), rect.width() - 50, rect.height());
}

// The list may be null: the tile then has no parent and its buttons are not connected. No text is
// set here; the resize event that Qt sends before the first show fills the label.
ProjectItemWidget::ProjectItemWidget(ProjectExplorerWidget *list, const QString &projectName)
    : QWidget(list ? list->contentWidget() : nullptr)
    , mList(list)
    , mProjectName(projectName)
    , mLabel(new QLabel(this))
    , mOpen(new ButtonSlrc(this))
    , mRename(new ButtonSlrc(this))
    , mDelete(new ButtonSlrc(this))
{
    setFixedHeight(TileHeight);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setToolTip(projectName);
    mLabel->setWordWrap(true);
    // The label lies over most of the tile; presses and moves must pass through it to reach the
    // tile's own handlers.
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    mLabel->setTextFormat(Qt::RichText);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    mOpen->setObjectName(QStringLiteral("open_project"));
    mOpen->setStyle(openButtonStyle());
    mOpen->setToolTip(tr("Open project-tooltip"));
    mRename->setObjectName(QStringLiteral("rename_project"));
    mRename->setStyle(smallButtonStyle(QStringLiteral(":/welcome/rename_project.png")));
    mRename->setToolTip(tr("Rename project-tooltip"));
    mDelete->setObjectName(QStringLiteral("delete_project"));
    mDelete->setStyle(smallButtonStyle(QStringLiteral(":/welcome/delete_project.png")));
    mDelete->setToolTip(tr("Delete project-tooltip"));
    // The slots work on the list's current project. That is this tile's project, because the
    // buttons show only while the tile is selected.
    if (list) {
        connect(mOpen, &QAbstractButton::clicked, list, &ProjectExplorerWidget::emit_doubleClick);
        connect(mRename, &QAbstractButton::clicked, list, &ProjectExplorerWidget::renameCurrentProject);
        connect(mDelete, &QAbstractButton::clicked, list, &ProjectExplorerWidget::removeCurrentProject);
    }

    layout->addWidget(mOpen, 0, Qt::AlignVCenter);
    layout->addSpacing(15);
    layout->addStretch();
    layout->addWidget(mRename, 0, Qt::AlignVCenter);
    layout->addWidget(mDelete, 0, Qt::AlignVCenter);
    layout->addSpacing(15);

    // Nothing is selected yet, so this hides the three buttons, which would otherwise appear
    // together with the tile.
    updateButtons();
    update();
}

// Changes only what the tile holds and shows; the folder on disk is not touched here.
void ProjectItemWidget::setProjectName(const QString &name)
{
    mProjectName = name;
    setToolTip(name);
    updateText();
}

void ProjectItemWidget::setSelected(bool selected)
{
    if (selected == mSelected)
        return;
    // Set before the list is told, so that a call coming back with the same value ends at the
    // check above instead of recursing.
    mSelected = selected;
    if (mList) {
        // A deselected tile clears the list's current item only if it still is that item; when
        // another tile has already taken over, that choice stays.
        if (selected)
            mList->setCurrentItem(this);
        else if (mList->currentItem() == this)
            mList->setCurrentItem(nullptr);
    }
    updateButtons();
    update();
}

void ProjectItemWidget::setStatistics(const ProjectStatistics &statistics)
{
    mStatistics = statistics;
    // The flag must be set before updateText(), which otherwise shows the name alone.
    mHasStatistics = true;
    updateText();
}

QString ProjectItemWidget::displayName() const
{
    if (mProjectName.size() <= kMaxDisplayedChars)
        return mProjectName;
    return mProjectName.left(kMaxDisplayedChars) + QStringLiteral("...");
}

QString ProjectItemWidget::labelText() const
{
    return mLabel ? mLabel->text() : QString();
}

void ProjectItemWidget::updateText()
{
    // Dates and size come with the statistics; a size of 0 shown meanwhile would be wrong.
    if (!mHasStatistics) {
        layoutProjectLabel(rect(), displayName(), QString(), mLabel);
        return;
    }
    // The sort type is read at this moment, so after it changes the tile needs another
    // updateText() to switch dates. Sorting by name or size shows the creation date.
    const bool byModification = mList && mList->sortType() == ProjectExplorerWidget::SortModificationDate;
    QString subtitle = byModification
        ? tr("Modified on : %1").arg(mStatistics.modificationDate.date().toString(Qt::SystemLocaleShortDate))
        : tr("Created on : %1").arg(mStatistics.creationDate.date().toString(Qt::SystemLocaleShortDate));
    subtitle += QStringLiteral("  (") + FileUtils::fileSizeToString(qint64(mStatistics.totalSize))
                + QLatin1Char(')');
    layoutProjectLabel(rect(), displayName(), subtitle, mLabel);
}

void ProjectItemWidget::updateButtons()
{
    mOpen->setVisible(mSelected);
    mRename->setVisible(mSelected);
    mDelete->setVisible(mSelected);
}

// Only the left button selects, and pressing a selected tile leaves it selected.
void ProjectItemWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (!mSelected)
        setSelected(true);
    updateButtons();
    update();
}

void ProjectItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    emit clicked();
}

// Qt delivers a normal press before the double click, so a left double click finds this tile
// already selected when the list reacts.
void ProjectItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    if (mList)
        mList->emit_doubleClick();
}

void ProjectItemWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Moves come in streams; only the first one after entering changes the look, so the rest skip
    // the repaint.
    if (mHovered)
        return;
    mHovered = true;
    updateButtons();
    update();
}

void ProjectItemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mHovered = false;
    updateButtons();
    update();
}

// Losing the focus also drops the hover shade; the next mouse move over the tile brings it back.
void ProjectItemWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    mHovered = false;
    updateButtons();
    update();
}

void ProjectItemWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QColor color = Qt::transparent;
    if (mSelected) {
        // darker(110) divides the brightness by 1.1. An unselected tile under the pointer gets the
        // same colour at 15 % opacity, and one that is neither selected nor hovered stays
        // transparent.
        color = mHovered ? kProjectColor.darker(110) : kProjectColor;
    } else if (mHovered) {
        color = kProjectColor;
        color.setAlphaF(0.15);
    }
    QPainter painter(this);
    drawProjectBand(&painter, rect(), color, false);
}

void ProjectItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label's geometry is computed from rect(), so it has to be laid out again for the new
    // size.
    updateText();
}
