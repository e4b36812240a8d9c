#pragma once

#include "src/sitelune_global.h"

#include <QPoint>
#include <QToolButton>

class DataGeneric;
class PageLayoutScene;
class QDrag;
class QMimeData;

// A palette button standing for one kind of page element: a click asks for a copy of its
// element, a drag carries the element's XML to the scene. The element gets fresh identifiers
// before each, so that two insertions never share one.
class SITELUNE_EXPORT ButtonItemGenerator : public QToolButton
{
    Q_OBJECT
public:
    ButtonItemGenerator(QWidget *parent, PageLayoutScene *scene);

    // The caller keeps the element. Row jumps and anchors can only be dragged. An element that
    // cannot be written leaves the button disabled.
    void setElement(DataGeneric *element);
    void setXml(const QString &xml);
    QString xml() const { return mXml; }
    bool isClickAllowed() const { return mClickAllowed; }
    // False, the text kept, when the element with its new identifiers could not be written:
    // nothing is inserted then, so that no two insertions share one.
    [[nodiscard]] bool renewIdentifiers();
    // The payload of a drag: the XML under the mime type of the scene's current screen; null
    // when the identifiers could not be renewed.
    QMimeData *createDragMimeData();
    // The pixmap of an element drag: the move cursor over the element's toolbar icon.
    static void setDragIcon(QDrag *drag, const QString &iconPath);

signals:
    void dragFinished();
    void dragEnter();
    void clickXmlComponent(const QString &xml);

public slots:
    void onClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    PageLayoutScene *scene() const { return mScene; }

private:
    QPoint mPressPosition;
    QString mXml;
    bool mClickAllowed = true;
    PageLayoutScene *mScene;
};
