#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class ComponentCssCustom;
class PageLayoutEditor;
class QGraphicsItem;
class QLineEdit;

// The inspector's section for the custom CSS classes of the selected element.
class SITELUNE_EXPORT InspectorWidgetCssCustom : public QWidget
{
    Q_OBJECT
public:
    InspectorWidgetCssCustom(QWidget *parent, PageLayoutEditor *editor);

    // True when every selected item has a custom-CSS record; the field then edits the first.
    bool loadSelection();
    QList<QGraphicsItem *> selectedItems() const;
    QLineEdit *lineEdit() const { return mLineEdit; }

    static QString classesPattern();

signals:
    void modified();
    void modifiedLowPriority();

private slots:
    void onTextEdited(const QString &text);
    void onEditingFinished();

private:
    QPointer<PageLayoutEditor> mEditor;
    QPointer<ComponentCssCustom> mBound;
    QLineEdit *mLineEdit;
    QString mCommitted;
};
