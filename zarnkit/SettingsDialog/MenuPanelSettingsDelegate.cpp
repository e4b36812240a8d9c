/*
 * Paints a menu row from its model data: DisplayRole holds the title, UserRole + 2 the sub-title,
 * UserRole + 3 whether the sub-title has its own colour and UserRole + 4 that colour.
 * MenuSettingsPanelWidget writes these roles, so the numbers must agree in both places. sizeHint()
 * gives the row the height that paint() divides between the two texts.
 */
#include "MenuPanelSettingsDelegate.h"

#include <QPainter>

MenuPanelSettingsDelegate::MenuPanelSettingsDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void MenuPanelSettingsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);

    const QPalette &palette = option.palette;
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString subTitle = index.data(Qt::UserRole + 2).toString();
    const bool selected = option.state.testFlag(QStyle::State_Selected);

    QColor textColor = palette.color(QPalette::WindowText);
    // The base class paint() is not called, so the row background, alternate colours included, is
    // drawn here.
    QColor background = index.row() % 2 == 0 ? palette.color(QPalette::Base)
                                             : palette.color(QPalette::AlternateBase);
    if (selected) {
        background = palette.color(QPalette::Highlight);
        textColor = palette.color(QPalette::HighlightedText);
    }
    painter->setBrush(QBrush(background, Qt::SolidPattern));
    painter->drawRect(option.rect);

    const QRect area = option.rect.adjusted(10, 5, -5, -5);
    QRect titleRect = area;
    QRect subTitleRect = area;
    // The two texts meet at the centre: a row 60 high from y 0 has an area from 5 to 54, so the
    // title ends at 29 and the sub-title starts there. Without a sub-title the title is centred in
    // the whole area.
    if (!subTitle.isEmpty()) {
        titleRect.setBottom(area.center().y());
        subTitleRect.setTop(area.center().y());
    }

    const QFont baseFont = painter->font();
    QFont titleFont = baseFont;
    // A font sized in pixels reports -1 here and keeps its size; 10 pt becomes 11 pt.
    if (baseFont.pointSizeF() > 0)
        titleFont.setPointSizeF(baseFont.pointSizeF() * 1.1);
    titleFont.setBold(true);
    titleFont.setItalic(false);
    painter->setFont(titleFont);
    painter->setPen(textColor);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);

    if (!subTitle.isEmpty()) {
        QColor subColor = textColor;
        // A selected row keeps the highlight text colour, which is the one that suits its
        // background.
        if (!selected && index.data(Qt::UserRole + 3).toBool())
            subColor = index.data(Qt::UserRole + 4).value<QColor>();
        subColor.setAlphaF(0.7);
        QFont subFont = baseFont;
        subFont.setBold(false);
        subFont.setItalic(true);
        painter->setFont(subFont);
        painter->setPen(subColor);
        painter->drawText(subTitleRect, Qt::AlignLeft | Qt::AlignVCenter, subTitle);
    }

    // The view uses the same painter for other rows, so pen, brush and font must not leak out.
    painter->restore();
}

QSize MenuPanelSettingsDelegate::sizeHint(const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(size.height() * 3);
    return size;
}
