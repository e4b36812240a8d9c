#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

// A painted speech bubble: a rounded box with a downward arrow. Only one bubble of the
// application shows at a time; one shown while another is up hides again at once.
class WIDGETRY_EXPORT BubbleWidget : public QWidget
{
    Q_OBJECT
public:
    BubbleWidget(QWidget *parent, const QString &text, const QColor &textColor,
                 const QColor &backgroundColor, int margin);
    ~BubbleWidget() override;

    QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintDownArrow(QPainter *painter, const QRectF &arrowRect);
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    static bool SHOWED;
    // Guarded, and cleared by the destructor, so a bubble deleted while shown frees the state.
    static QPointer<BubbleWidget> mCurrentShow;

    QColor mTextColor;
    QColor mBackgroundColor;
    int mMargin = 0;
    QLabel *mLabel = nullptr;
};
