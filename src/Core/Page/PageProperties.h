/*
 * Declares the settings held for one page: plain values with getters and setters, and three
 * sub-objects that live as long as the settings and are edited in place.
 */
#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

class ComponentBackground;
class HtmlCode;

// Settings of one page: output name, PHP, custom code, search engines, background.
class SITELUNE_EXPORT PageProperties : public MObject
{
    Q_OBJECT
public:
    explicit PageProperties(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool phpExtensionEnabled() const { return mPhpExtension; }
    void setPhpExtensionEnabled(bool enabled) { mPhpExtension = enabled; }
    // The user-chosen base name of the output file; empty for the page's own name.
    QString htmlFilename() const { return mHtmlFilename; }
    void setHtmlFilename(const QString &name) { mHtmlFilename = name; }
    // The sub-objects have getters only: a caller changes the object behind the pointer and must
    // not delete it, since it is a child of these settings.
    HtmlCode *customMetatags() const { return mCustomMetatags; }
    HtmlCode *headHtml() const { return mHeadHtml; }
    bool underConstruction() const { return mUnderConstruction; }
    void setUnderConstruction(bool on) { mUnderConstruction = on; }
    bool ignoreSearchEngine() const { return mIgnoreSearchEngine; }
    void setIgnoreSearchEngine(bool on) { mIgnoreSearchEngine = on; }
    bool noFollow() const { return mNoFollow; }
    void setNoFollow(bool on) { mNoFollow = on; }
    ComponentBackground *background() const { return mBackground; }

private:
    bool mPhpExtension = false;
    QString mHtmlFilename;
    // The pointers have no default here, so a further constructor would have to create the three
    // objects as well.
    HtmlCode *mCustomMetatags;
    HtmlCode *mHeadHtml;
    bool mUnderConstruction = false;
    bool mIgnoreSearchEngine = false;
    bool mNoFollow = false;
    ComponentBackground *mBackground;
};
