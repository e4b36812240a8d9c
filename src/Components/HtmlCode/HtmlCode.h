#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "src/Core/Entities/EntityRefFile.h"

#include <QString>
#include <QStringList>

class Project;

// A block of HTML typed by the user, with the files attached to it: the custom code of the
// site and of a page, and the content of the code-holding components.
class SITELUNE_EXPORT HtmlCode : public MObject
{
    Q_OBJECT
public:
    enum Location { InHead = 0, EndOfBody = 1 };

    explicit HtmlCode(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    bool isActive() const { return mActive; }
    void setActive(bool active) { mActive = active; }
    int location() const { return mLocation; }
    void setLocation(int location) { mLocation = location; }
    QString code() const { return mCode; }
    void setCode(const QString &code) { mCode = code; }
    bool isPreviewEnabled() const { return mPreviewEnabled; }
    void setPreviewEnabled(bool enabled) { mPreviewEnabled = enabled; }

    bool isCodeEmpty() const { return mCode.isEmpty(); }
    bool hasActiveCode() const { return mActive && !mCode.isEmpty(); }
    // The keys of the attached files, in list order.
    QStringList files() const;
    MObjectContainer<EntityRefFile> &fileRefs() { return mFiles; }
    // The fields themselves, for the controls bound to them.
    bool *activeValue() { return &mActive; }
    int *locationValue() { return &mLocation; }
    QString *codeValue() { return &mCode; }
    bool *previewValue() { return &mPreviewEnabled; }
    // The code the site gets: empty when inactive or while the project (when given) is in
    // debug mode.
    QString codeForSite(const Project *project) const;
    // What the layout designer runs: the site's code, only while live preview is on.
    QString codeForPreview(const Project *project) const;

private:
    bool mActive = true;
    int mLocation = InHead;
    QString mCode;
    MObjectContainer<EntityRefFile> mFiles;
    bool mPreviewEnabled = false;
};
