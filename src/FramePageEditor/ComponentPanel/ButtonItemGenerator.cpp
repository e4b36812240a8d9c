/*
 * Holds an element as XML text and hands it out by click or drag. Both ways pass through
 * renewIdentifiers, which rebuilds the element, gives it new identifiers and writes it back to
 * mXml. A click then emits the text, and a drag packs it as mime data and blocks until the drop.
 */
#include "ButtonItemGenerator.h"

#include "ItemDragCursor.h"

#include "MObject/MObject.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataGeneric.h"
#include "src/Elements/DataRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>

ButtonItemGenerator::ButtonItemGenerator(QWidget *parent, PageLayoutScene *scene)
    : QToolButton(parent)
    , mScene(scene)
{
    connect(this, &QToolButton::clicked, this, &ButtonItemGenerator::onClick);
}

void ButtonItemGenerator::setElement(DataGeneric *element)
{
    if (!element)
        return;
    // The flag only ever goes to false: a button that once held a row jump or an anchor stays
    // drag-only.
    if (qobject_cast<DataRowJump *>(element) || element->inherits("DataCompAnchor"))
        mClickAllowed = false;
    bool written = false;
    const QString xml = element->toString(QStringLiteral("dump"), true, true, &written);
    setEnabled(written);
    // A failed write keeps the former text, with the button disabled.
    if (written)
        mXml = xml;
}

void ButtonItemGenerator::setXml(const QString &xml)
{
    mXml = xml;
}

bool ButtonItemGenerator::renewIdentifiers()
{
    // Only element classes are rebuilt: the text may come from another program's clipboard.
    std::unique_ptr<MObject> object = MimeDragDropManager::readElementData(mXml);
    // Text that yields no element counts as success and stays unchanged.
    auto *element = qobject_cast<DataGeneric *>(object.get());
    if (!element)
        return true;
    element->renewAllIdentifiers();
    // A component carries one more identifier, which the general renewal is not relied on to
    // cover.
    if (auto *component = qobject_cast<DataComponent *>(element))
        component->renewUnidComp();
    bool written = false;
    const QString xml = element->toString(QStringLiteral("dump"), true, true, &written);
    if (written)
        mXml = xml;
    return written;
}

QMimeData *ButtonItemGenerator::createDragMimeData()
{
    if (!renewIdentifiers())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(MimeDragDropManager::mimeType(mScene), mXml.toUtf8());
    return data;
}

void ButtonItemGenerator::setDragIcon(QDrag *drag, const QString &iconPath)
{
    setItemDragCursor(drag, iconPath);
}

void ButtonItemGenerator::onClick()
{
    if (!mClickAllowed) {
        MessageBoxZarn::warning(nullptr, QString(), tr("You can use this item by dragging with mouse"),
                                MessageBoxZarn::Ok);
        return;
    }
    if (renewIdentifiers())
        emit clickXmlComponent(mXml);
}

void ButtonItemGenerator::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        mPressPosition = event->pos();
}

void ButtonItemGenerator::mouseMoveEvent(QMouseEvent *event)
{
    // With a start distance of 10, a move by (6, 4) gives 10 and starts the drag, while (5, 4)
    // gives 9 and does not.
    if (!(event->buttons() & Qt::LeftButton)
        || (event->pos() - mPressPosition).manhattanLength() < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    // The data comes before dragEnter, so a failed renewal emits neither signal and the two stay
    // paired.
    QMimeData *data = createDragMimeData();
    if (!data)
        return;
    emit dragEnter();
    auto *drag = new QDrag(this);
    setDragIcon(drag, ItemGeneric::toolbarIconPath(MObject::classNameOfXmlDatas(mXml)));
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    // The drag swallows the button release, so the pressed look has to be cleared by hand.
    setDown(false);
    emit dragFinished();
}
