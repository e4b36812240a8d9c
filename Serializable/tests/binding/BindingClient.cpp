#include "BindingClient.h"

#include "SerializableBuild.h"

QString BINDING_CLIENT_FUNCTION()
{
    return SerializableBuild::name();
}
