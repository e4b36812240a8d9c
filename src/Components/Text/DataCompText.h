#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentBackground;
class ComponentBorder;
class ComponentMargin;

// The text component: one rich text per site language (LocalizedDataText) in a box with its own
// padding, border and background.
class SITELUNE_EXPORT DataCompText : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompText(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool isFullTextIndexed() const override;
    // The box's CSS (padding, border, background), then the div with the published text of
    // the context's language.
    void writeComponent(CompHtmlWriterContext *context) override;
    QString displayName(int screen) const override;
    // Its per-language records hold the rich text.
    LocalizedData *newLangData() const override;

    ComponentMargin *internalMargin() const { return mInternalMargin; }
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    ComponentBackground *background() const { return mBackground; }
    ComponentBorder *border() const { return mBorder; }
    bool isIndexed() const { return mFtIndexed; }
    void setIndexed(bool indexed) { mFtIndexed = indexed; }
    // For the inspector's check box binding.
    bool *indexedValue() { return &mFtIndexed; }

private:
    // Created first, so that the component's own margin lookup finds the external one.
    ComponentMargin *mExternalMargin;
    ComponentMargin *mInternalMargin;
    ComponentBackground *mBackground;
    ComponentBorder *mBorder;
    bool mFtIndexed = true;
};
