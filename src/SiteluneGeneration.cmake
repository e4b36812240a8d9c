# The generation: the units of the generated site (pages and their documents, images, albums,
# form handlers, global files, search data, sitemap, .htaccess) with what only they use, the
# gathering and the synchronizer with its unit pool, the publisher, the preview server, the
# server tests, the page renderer, the generation logs and the refresher that invalidates them.
# It links the model only, and installs at start-up how a component makes the units it hands a
# run, the run's log and the model's invalidations (GenerationHooks).
set(SITELUNE_GENERATION_SOURCES
    # ComponentHtmlGeneration
    ComponentHtmlGeneration/PageCssOptimizer.cpp ComponentHtmlGeneration/PageCssOptimizer.h
    # Components/Form
    Components/Form/EntityFormulary.cpp Components/Form/EntityFormulary.h
    # Components/Shop
    Components/Shop/EntityShopPage.cpp Components/Shop/EntityShopPage.h
    # Core/Entities/EntitySynchronisable
    Core/Entities/EntitySynchronisable/EntityFile.cpp Core/Entities/EntitySynchronisable/EntityFile.h
    Core/Entities/EntitySynchronisable/EntityFileStatic.cpp Core/Entities/EntitySynchronisable/EntityFileStatic.h
    Core/Entities/EntitySynchronisable/EntityGlobalJsVariables.cpp Core/Entities/EntitySynchronisable/EntityGlobalJsVariables.h
    Core/Entities/EntitySynchronisable/EntityGlobalPhp.cpp Core/Entities/EntitySynchronisable/EntityGlobalPhp.h
    Core/Entities/EntitySynchronisable/EntityHtaccess.cpp Core/Entities/EntitySynchronisable/EntityHtaccess.h
    Core/Entities/EntitySynchronisable/EntityImage.cpp Core/Entities/EntitySynchronisable/EntityImage.h
    Core/Entities/EntitySynchronisable/EntityPage.cpp Core/Entities/EntitySynchronisable/EntityPage.h
    Core/Entities/EntitySynchronisable/EntityPageDocument.cpp
    Core/Entities/EntitySynchronisable/EntitySearchEngine.cpp Core/Entities/EntitySynchronisable/EntitySearchEngine.h
    Core/Entities/EntitySynchronisable/EntitySerializable.cpp Core/Entities/EntitySynchronisable/EntitySerializable.h
    Core/Entities/EntitySynchronisable/EntitySerializableImage.cpp Core/Entities/EntitySynchronisable/EntitySerializableImage.h
    Core/Entities/EntitySynchronisable/EntitySitemap.cpp Core/Entities/EntitySynchronisable/EntitySitemap.h
    # Core/Styles
    Core/Styles/EntityGlobalTextStyle.cpp Core/Styles/EntityGlobalTextStyle.h
    # Core/WebFonts
    Core/WebFonts/EntityGlobalWebFonts.cpp Core/WebFonts/EntityGlobalWebFonts.h
    # FrameGalleryManager
    FrameGalleryManager/EntityGallery.cpp FrameGalleryManager/EntityGallery.h
    FrameGalleryManager/EntityGalleryPhoto.cpp FrameGalleryManager/EntityGalleryPhoto.h
    FrameGalleryManager/EntityGalleryThumbnail.cpp FrameGalleryManager/EntityGalleryThumbnail.h
    # WebSynchronization
    WebSynchronization/GlobalWebSiteRefresher.cpp WebSynchronization/GlobalWebSiteRefresher.h
    WebSynchronization/ServerTesting.cpp WebSynchronization/ServerTesting.h
    # WebSynchronization/Htaccess
    WebSynchronization/Htaccess/htaccess.qrc
    # WebSynchronization/Preview
    WebSynchronization/Preview/MiniHttpServer.cpp WebSynchronization/Preview/MiniHttpServer.h
    # WebSynchronization/Renderer
    WebSynchronization/Renderer/ItemContainerPainterHelper.cpp WebSynchronization/Renderer/ItemContainerPainterHelper.h
    WebSynchronization/Renderer/RenderThread.cpp WebSynchronization/Renderer/RenderThread.h
    # WebSynchronization/Sitemap
    WebSynchronization/Sitemap/sitemap.qrc
    # WebSynchronization/SynchroLogger
    WebSynchronization/SynchroLogger/LocalFolderChanges.cpp WebSynchronization/SynchroLogger/LocalFolderChanges.h
    WebSynchronization/SynchroLogger/ObsoleteOutputCleaner.cpp WebSynchronization/SynchroLogger/ObsoleteOutputCleaner.h
    WebSynchronization/SynchroLogger/RefreshKind.h
    WebSynchronization/SynchroLogger/SynchroLogItem.cpp WebSynchronization/SynchroLogger/SynchroLogItem.h
    WebSynchronization/SynchroLogger/SynchroLogJournal.cpp WebSynchronization/SynchroLogger/SynchroLogJournal.h
    WebSynchronization/SynchroLogger/SynchroLogger.cpp WebSynchronization/SynchroLogger/SynchroLogger.h
    # WebSynchronization/Synchronizer
    WebSynchronization/Synchronizer/GenerationHooksInstaller.cpp
    WebSynchronization/Synchronizer/Synchronizer.cpp WebSynchronization/Synchronizer/Synchronizer.h
    WebSynchronization/Synchronizer/UnitWritePool.cpp WebSynchronization/Synchronizer/UnitWritePool.h
    # WebSynchronization/WebPublisher
    WebSynchronization/WebPublisher/WebPublisher.cpp WebSynchronization/WebPublisher/WebPublisher.h
    # resources
    resources/php_templates.qrc
)
