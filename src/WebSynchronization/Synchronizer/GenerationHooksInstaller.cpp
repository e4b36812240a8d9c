// Installs, when the application object is built, how the components that hand a run files of
// their own make those units: the album of a carousel or a gallery grid, the handler of a form;
// the run's generation log; and how the model's changes reach the logs and the published marker.

#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EntityFormulary.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/GenerationHooks.h"
#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/ObsoleteOutputCleaner.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QCoreApplication>

namespace {

// The album's unit comes last, after the units of its photos.
QList<EntitySynchronisable *> albumUnits(EntityGallery *gallery, SynchronizationContext *context)
{
    QList<EntitySynchronisable *> units = gallery->imageEntities(context);
    units.append(gallery);
    return units;
}

QList<EntitySynchronisable *> carouselUnits(DataComponentSynchronizable *component, SynchronizationContext *context)
{
    auto *carousel = static_cast<DataCompCarousel *>(component);
    Project *project = context ? context->project() : nullptr;
    auto *gallery = new EntityGallery(project, project ? project->langs() : QStringList(), EntityGallery::CarouselMode,
                                      carousel->unidComp());
    gallery->setCoverMode(carousel->coverMode());
    gallery->setGalleryRef(carousel->gallery(), project);
    return albumUnits(gallery, context);
}

QList<EntitySynchronisable *> galleryUnits(DataComponentSynchronizable *component, SynchronizationContext *context)
{
    auto *grid = static_cast<DataCompGallery *>(component);
    Project *project = context ? context->project() : nullptr;
    auto *gallery = new EntityGallery(project, project ? project->langs() : QStringList(), EntityGallery::ComponentMode,
                                      grid->unidComp());
    gallery->setGalleryRef(grid->gallery(), project);
    return albumUnits(gallery, context);
}

QList<EntitySynchronisable *> formUnits(DataComponentSynchronizable *component, SynchronizationContext *context)
{
    const Project *project = context ? context->project() : nullptr;
    const QStringList langs = project && project->localizationProperties() ? project->localizationProperties()->langs()
                                                                           : QStringList();
    return {new EntityFormulary(static_cast<DataCompContactForm *>(component), langs)};
}

void installGenerationHooks()
{
    GenerationHooks::setUnitMaker(DataCompCarousel::staticMetaObject.className(), carouselUnits);
    GenerationHooks::setUnitMaker(DataCompGallery::staticMetaObject.className(), galleryUnits);
    GenerationHooks::setUnitMaker(DataCompContactForm::staticMetaObject.className(), formUnits);

    GenerationHooks::RunLog runLog;
    runLog.create = [](QObject *parent) { return new SynchroLogger(parent); };
    runLog.fileName = SynchroLogger::fileName();
    runLog.cleanUnused = &ObsoleteOutputCleaner::clean;
    GenerationHooks::setRunLog(runLog);

    GenerationHooks::Refresh refresh;
    refresh.removePublishedMarker = &GlobalWebSiteRefresher::removePublishedMarker;
    refresh.dependantsOfPage = &GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage;
    refresh.pages = &GlobalWebSiteRefresher::forceRefreshPages;
    refresh.searchIndex = &GlobalWebSiteRefresher::forceRefreshSearchIndex;
    refresh.pageOutputs = [](Project *project, const QStringList &pageKeys) {
        GlobalWebSiteRefresher::forceRefreshProjectElements(project, GlobalWebSiteRefresher::PageDependantsKind,
                                                            pageKeys);
    };
    refresh.unitsByPrefix = [](Project *project, const QStringList &keyPrefixes) {
        GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshPagesByPrefix, keyPrefixes);
    };
    GenerationHooks::setRefresh(refresh);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installGenerationHooks)
