#include "BindingClient.h"

#include "Serializable/SContext.h"
#include "Serializable/SerializableBuild.h"

#include <QPoint>
#include <QRect>

#include <memory>

// BINDING_CLIENT_PREFIX ("serializable" or "modelcore") and BINDING_CLIENT_ITEM come from the
// build of each client.
#define BINDING_CONCAT2(a, b) a##b
#define BINDING_CONCAT(a, b) BINDING_CONCAT2(a, b)
#define BINDING_FUNCTION(name) BINDING_CONCAT(BINDING_CLIENT_PREFIX, name)
// One more level so that the class name is expanded before it is turned into text.
#define BINDING_POLY_USE(Class) SERIALIZABLE_POLY_USE(Class)
#define BINDING_REGISTER(Class) SERIALIZABLE_REGISTER(Class)

class BindingShapes : public Serializable
{
public:
    BindingShapes() : Serializable(false) {}

    void sync() override
    {
        context()->sync(QStringLiteral("point"), point);
        context()->sync(QStringLiteral("rect"), rect);
    }

    QPoint point{1, 2};
    QRect rect{1, 2, 30, 40};
};

class BINDING_CLIENT_ITEM : public Serializable
{
    BINDING_POLY_USE(BINDING_CLIENT_ITEM)
public:
    BINDING_CLIENT_ITEM() : Serializable(false) {}
    void sync() override {}
};

BINDING_REGISTER(BINDING_CLIENT_ITEM)

QString BINDING_FUNCTION(ClientBuildName)()
{
    return SerializableBuild::name();
}

QString BINDING_FUNCTION(ClientShapesText)()
{
    return BindingShapes().toString();
}

bool BINDING_FUNCTION(ClientKnowsClass)(const QString &name)
{
    const std::unique_ptr<Serializable> object(SContext::newInstance(name));
    return object != nullptr;
}
