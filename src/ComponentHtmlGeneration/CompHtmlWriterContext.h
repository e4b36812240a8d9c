#pragma once

#include <QString>
#include <QStringList>

class DataComponent;
class EntityRefImage;
class Project;
class SynchronizationContext;

// The writing context of one component of the page being generated: what the component
// writes (CSS and HTML) and what it reads of the run and of the page.
class CompHtmlWriterContext
{
public:
    CompHtmlWriterContext(DataComponent *component, SynchronizationContext *context);

    DataComponent *component() const { return mComponent; }
    SynchronizationContext *synchronizationContext() const { return mContext; }

    Project *project() const;
    // Key of the page being written.
    QString pageKey() const;
    QString lang() const;
    bool isPreviewGeneration() const;

    // The URL under which the component refers to the image: its published name in a
    // generation run, the source file in the editor's rendering.
    QString imageUrl(const EntityRefImage *image, bool shorten) const;

    QString css;
    QString html;
    QStringList wrapperClasses;

private:
    DataComponent *mComponent;
    SynchronizationContext *mContext;
};
