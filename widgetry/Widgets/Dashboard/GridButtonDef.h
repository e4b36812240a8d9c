#pragma once

#include "widgetry/widgetry_global.h"

#include "TuileItemState.h"
#include "TuilePaintingProperties.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

// One tile of a DashBoardGrid: cell, span, colours, icon, label and action.
class WIDGETRY_EXPORT GridButtonDef
{
public:
    QPoint position;
    QSize span;
    QColor backgroundColor;
    QColor foregroundColor = QColor(Qt::white);
    QString iconPath;
    QString label;
    QString tooltip;

    QString identifier() const;
    void setIdentifier(const QString &identifier);

    bool tintIcon = true;

    // The slot text is a Qt slot-macro signature ("1launchPageEditor()"); only the pointer is
    // kept, so it must outlive the definition.
    void connect(QObject *receiver, const char *slot);
    QObject *receiver() const;
    const char *slot() const;

    void setWidgetCustom(QWidget *widget);
    QWidget *widget_custom() const;

    QColor bgColor(TuileItemState *state) const;
    void compute(const QRectF &rect, TuilePaintingProperties *properties) const;
    void paint(const QRectF &rect, TuileItemState *state, QPainter *painter) const;

private:
    QString mIdentifier;
    QPointer<QObject> mReceiver;
    const char *mSlot = nullptr;
    QPointer<QWidget> mWidgetCustom;
};
