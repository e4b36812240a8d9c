#include "ItemComponent.h"

#include "src/Elements/DataComponent.h"

ItemComponent::ItemComponent(QGraphicsItem *parent)
    : ItemBloc(parent)
{
    setCursor(Qt::SizeAllCursor);
    updateSize();
}

ItemComponent::~ItemComponent()
{
    delete mDataComponent;
}

void ItemComponent::loadBootstrapFromData(DataGeneric *data)
{
    auto *source = qobject_cast<DataComponent *>(data);
    if (!source || !mDataComponent || source == mDataComponent)
        return;
    *mDataComponent->blocBootstrapProperties() = *source->blocBootstrapProperties();
}

QString ItemComponent::xmlDump(const char *rootTag, bool pretty, bool asDocument)
{
    if (!mDataComponent)
        return QString();
    const QString tag = rootTag ? QString::fromLatin1(rootTag) : QStringLiteral("dump");
    return mDataComponent->toString(tag, pretty, asDocument);
}

QString ItemComponent::usualName(const char *) const
{
    return mDataComponent ? mDataComponent->displayName(0) : QString();
}

const char *ItemComponent::dataClassName() const
{
    return mDataComponent ? mDataComponent->metaObject()->className() : nullptr;
}

bool ItemComponent::isVisibleOnScreen(int screen)
{
    return !mDataComponent || mDataComponent->isVisibleOnScreen(screenOrCurrent(screen));
}

QColor ItemComponent::frameColor() const
{
    return QColor(QStringLiteral("#357FEB"));
}

double ItemComponent::defaultHeight() const
{
    return mDataComponent && mDataComponent->needsPlaceholderHeight() ? 40 : 10;
}

void ItemComponent::layoutChildren()
{
    updateLayoutUpwards();
}

BlocBootstrapProperties *ItemComponent::blocProperties()
{
    return mDataComponent ? mDataComponent->blocBootstrapProperties() : nullptr;
}

bool ItemComponent::needsPlaceholder() const
{
    return !mDataComponent || mDataComponent->needsPlaceholderHeight();
}

void ItemComponent::prepareForSave()
{
}

void ItemComponent::refreshContent()
{
}

void ItemComponent::setDataComponent(DataComponent *data)
{
    if (data == mDataComponent)
        return;
    delete mDataComponent;
    mDataComponent = data;
    updateSize();
}

void ItemComponent::refreshComponent()
{
    refreshContent();
    if (needsPlaceholder())
        updateSize();
    updateLayoutUpwards();
}
