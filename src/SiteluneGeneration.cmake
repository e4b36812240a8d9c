# The generation: the synchronizer and its unit pool, the publisher, the preview server, the
# server tests and the page renderer. It links the model only.
set(SITELUNE_GENERATION_SOURCES
    # WebSynchronization/Preview
    WebSynchronization/Preview/MiniHttpServer.cpp WebSynchronization/Preview/MiniHttpServer.h
    # WebSynchronization/Renderer
    WebSynchronization/Renderer/ItemContainerPainterHelper.cpp WebSynchronization/Renderer/ItemContainerPainterHelper.h
    WebSynchronization/Renderer/RenderThread.cpp WebSynchronization/Renderer/RenderThread.h
    # WebSynchronization
    WebSynchronization/ServerTesting.cpp WebSynchronization/ServerTesting.h
    # WebSynchronization/Synchronizer
    WebSynchronization/Synchronizer/Synchronizer.cpp WebSynchronization/Synchronizer/Synchronizer.h
    WebSynchronization/Synchronizer/UnitWritePool.cpp WebSynchronization/Synchronizer/UnitWritePool.h
    # WebSynchronization/WebPublisher
    WebSynchronization/WebPublisher/WebPublisher.cpp WebSynchronization/WebPublisher/WebPublisher.h
)
