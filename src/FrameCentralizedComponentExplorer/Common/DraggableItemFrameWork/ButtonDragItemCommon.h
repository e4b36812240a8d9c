#pragma once

#include "src/sitelune_global.h"

#include <QPoint>
#include <QToolButton>

// What the add buttons of the item-tree views share: clicked, or dragged into a view, the button
// gives a new row made from its prototype text. Each view takes the clicks of its own button class.
class SITELUNE_EXPORT ButtonDragItemCommon : public QToolButton
{
    Q_OBJECT
public:
    explicit ButtonDragItemCommon(QWidget *parent = nullptr);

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
