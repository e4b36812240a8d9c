#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"

// A reference to a file of the project's resources, which a link may open in a new window.
class SITELUNE_EXPORT EntityRefFile : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityRefFile(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    QString generateLink(const LinkGenerationContext &context) const override;

    bool openWindow() const { return openInNewWindow(); }
    // The key as published, shortened for preview runs.
    QString publishedPath(bool shorten) const;
};
