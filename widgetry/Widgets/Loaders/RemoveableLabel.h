/*
 * Declares a tag widget that carries a text for display and a free value for its owner.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

class Button;
class QLabel;

// Rounded tag with a small remove button; asks its owner to remove it, once, and deletes
// itself.
class WIDGETRY_EXPORT RemoveableLabel : public QWidget
{
    Q_OBJECT

public:
    explicit RemoveableLabel(const QString &text, QWidget *parent = nullptr);
    explicit RemoveableLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setData(const QVariant &data);
    void setColorBg(const QColor &color);
    void setColorBorder(const QColor &color);

signals:
    // Hands back the value given to setData(), so one slot can tell several tags apart.
    void requestRemove(const QVariant &data);
    // Follows the signal with data on each removal; an owner connected to both is told twice.
    void requestRemove();

public slots:
    void onRemove();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void init();

    QString mText;
    QVariant mData;
    QLabel *mLabel = nullptr;
    Button *mRemoveButton = nullptr;
    // Makes the removal happen once, however often onRemove() is called.
    bool mRemoved = false;
    QColor mColorBg = QColor(QStringLiteral("#eff1f2"));
    QColor mColorBorder = QColor(QStringLiteral("#a1a1a1"));
};
