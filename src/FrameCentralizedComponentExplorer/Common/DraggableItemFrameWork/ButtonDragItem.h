#pragma once

#include "src/sitelune_global.h"

#include <QPoint>
#include <QToolButton>

// An add button of an item-tree editor: clicked, or dragged into the view, it gives a new item
// made from the prototype's XML text.
class SITELUNE_EXPORT ButtonDragItem : public QToolButton
{
    Q_OBJECT
public:
    explicit ButtonDragItem(QWidget *parent = nullptr);

    void setXml(const QString &xml) { mXml = xml; }
    QString xml() const { return mXml; }

signals:
    void dragFinished();
    void clickXmlComponent(const QString &xml);

public slots:
    void onClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint mPressPos;
    QString mXml;
};
