/*
 * Supplies the record and the inspector of the HTML zone and paints what stands in for the code
 * while no preview shows. A double click runs through doubleClick() and editHTML() to the
 * inspector, whose control opens the dialog.
 */
#include "ItemCompHtml.h"

#include "DataCompHtml.h"
#include "InspectorCompHtml.h"

ItemCompHtml::ItemCompHtml(QGraphicsItem *parent)
    : ItemComponentWebView(parent)
{
    // The user's code is previewed alone, without the editor's sheets, scripts and base folder.
    setTemplateKind(BasicTemplate);
}

DataComponent *ItemCompHtml::newData() const
{
    return new DataCompHtml;
}

InspectorComponent *ItemCompHtml::newInspector() const
{
    return new InspectorCompHtml;
}

DataCompHtml *ItemCompHtml::htmlData() const
{
    return dataAs<DataCompHtml>();
}

void ItemCompHtml::paintContent(QPainter *painter, const QString &)
{
    const QRectF rect = contentRect();
    if (!rect.isValid()) {
        paintInvalidContent(painter, localRect());
        return;
    }
    const DataCompHtml *data = htmlData();
    // The null test has to stay ahead of the preview test below, which reads the record.
    if (!data || data->needsPlaceholderHeight()) {
        paintPlaceholder(painter, rect, false, QString());
        return;
    }
    // With the preview on nothing is painted here, which leaves the area to the web view.
    if (!data->htmlCode()->isPreviewEnabled())
        paintPlaceholder(painter, rect, true, QStringLiteral("<HTML CODE>"));
}

void ItemCompHtml::onDoubleClicked()
{
    doubleClick();
}

void ItemCompHtml::doubleClick()
{
    editHTML();
}

void ItemCompHtml::editHTML()
{
    if (auto *inspector = qobject_cast<InspectorCompHtml *>(inspectorComponent()))
        inspector->editCodeInAWindow();
}
