/*
 * Reduces the fluid and background flags of several containers to one layout mode, or to "mixed"
 * when the containers disagree. compute() fills the public fields from the containers, setMode()
 * fills them from a code, and mode() turns them back into a code. Nothing here is written back to
 * the containers.
 */
#include "LayoutBgComputer.h"

#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/DataContainer_nr.h"

#include <QCoreApplication>

namespace {

// No value at all does not count as all equal.
bool allEqual(const QList<bool> &values)
{
    if (values.isEmpty())
        return false;
    for (const bool value : values) {
        if (value != values.first())
            return false;
    }
    return true;
}

bool backgroundFluidSet(const DataContainer_nr *container)
{
    // The record alone is not enough: it must hold an image or be a color to count as extended.
    const ComponentBackground *background = container->backgroundFluid();
    return background && (background->hasImage() || background->isColor());
}

} // namespace

void LayoutBgComputer::compute(const QList<DataContainer_nr *> *list)
{
    containers = list;
    mixed = false;
    boxExtended = false;
    backgroundExtended = false;
    QList<bool> fluidFlags;
    QList<bool> backgroundFlags;
    if (list) {
        for (const DataContainer_nr *container : *list) {
            if (!container)
                continue;
            // The fields end up with the last container's flags, which stand for the whole list
            // once both flag lists prove uniform.
            boxExtended = container->bootstrapProperties().isFluid();
            backgroundExtended = backgroundFluidSet(container);
            fluidFlags << boxExtended;
            backgroundFlags << backgroundExtended;
        }
    }
    // Two fluid containers of which one has an extended background agree on the box but not on the
    // background, so the result is mixed. A null or empty list collects no flags and ends up mixed
    // as well.
    if (allEqual(fluidFlags) && allEqual(backgroundFlags))
        return;
    mixed = true;
    boxExtended = false;
    backgroundExtended = false;
}

void LayoutBgComputer::setMode(int code)
{
    mixed = false;
    boxExtended = code == BoxExtended;
    backgroundExtended = code == BackgroundExtended;
}

int LayoutBgComputer::mode() const
{
    if (boxExtended)
        return BoxExtended;
    if (backgroundExtended)
        return BackgroundExtended;
    return BoxNormal;
}

QString LayoutBgComputer::description(int code)
{
    switch (code) {
    case BoxNormal:
        return QCoreApplication::translate("LayoutBgComputer", "Description layout Box normal");
    case BackgroundExtended:
        return QCoreApplication::translate("LayoutBgComputer", "Description layout Background extended");
    case BoxExtended:
        return QCoreApplication::translate("LayoutBgComputer", "Description layout Box extended");
    default:
        return QString();
    }
}
