/*
 * Declares a tile widget that turns mouse and focus events into hover, colour and click signals.
 * The definition supplies colours, icon and action, while label and tooltip are held apart from it
 * so that setLabel() leaves the definition alone.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include "GridButtonDef.h"
#include "TuileItemState.h"
#include "TuilePaintingProperties.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class TuileBoardWidget;

// One tile of a TuileBoardWidget: background, icon (or a custom widget) and label.
class WIDGETRY_EXPORT TuileItemWidget : public QWidget
{
    Q_OBJECT
public:
    TuileItemWidget(TuileBoardWidget *board, const QRectF &rect, const GridButtonDef &definition);

    QString identifier() const;
    QString label() const;
    void setLabel(const QString &text);
    void updateIcon(const QString &path);
    // Drops hover and press at once, with both signals sent even when the tile was not hovered.
    void leaveOverState();

signals:
    void overChanged(bool over);
    void clicked();
    // Carries the colour for the current hover state; a custom widget with a matching slot is
    // connected to it.
    void colorBackgroundChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void takeCustomWidget(QWidget *widget);
    void updateLabel();

    // Resting place on the board, which a press leaves by two pixels.
    QPoint mPosition;
    QSize mSize;
    TuileItemState mState;
    GridButtonDef mDefinition;
    QPointer<QLabel> mLabel;
    QPointer<QWidget> mWidgetCustom;
    QString mLabelText;
    QString mTooltip;
    // Areas and font size from the constructor; painting computes its own.
    TuilePaintingProperties mProperties;
    TuileBoardWidget *mBoard = nullptr;
};
