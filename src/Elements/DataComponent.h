#pragma once

#include "src/sitelune_global.h"

#include "DataBloc.h"
#include "MObject/MObjectContainer.h"
#include "src/Elements/Localized/LocalizedData.h"

#include <QSize>

class AnchorProperties;
class AnimationProperty;
class CompHtmlWriterContext;
class ComponentCssCustom;
class ComponentMargin;
class ComponentVerticalAlign;
class IndentedTextWriter;
class LocalizedData;
class SynchronizationContext;
class TextStreamUTF8;

// The common data of every page component: a bloc with per-language data, an anchor, an
// entrance animation, custom CSS classes, vertical alignment and two identifiers.
class SITELUNE_EXPORT DataComponent : public DataBloc
{
    Q_OBJECT
public:
    explicit DataComponent(QObject *parent = nullptr);
    ~DataComponent() override;

    void sync(MObjectContext *context) override;
    QString customCssClasses() const override;
    void renewId() override;
    QString elementId() const override;
    BootstrapVisibilityProperties *visibilityProperties() override;
    BlocBootstrapProperties *blocBootstrapProperties() override;

    // Gives the component object a new identity.
    virtual void copyComponent();
    // Fills the content of a new component.
    virtual void initDefaultContent();
    virtual bool isFullTextIndexed() const;
    // 1 when the height is known only once the page has loaded.
    virtual int heightCalculationMode() const;
    virtual QSize contentSize(SynchronizationContext *context) const;
    virtual void writeComponent(CompHtmlWriterContext *context);
    virtual void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer);
    // The same into a stream that does not indent.
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, TextStreamUTF8 *stream);
    virtual QString displayName(int screen) const;
    virtual bool needsPlaceholderHeight() const;
    virtual bool isVisibleOnScreen(int screen);
    // A new per-language object of the kind's own class; null when the kind has none.
    virtual LocalizedData *newLangData() const;

    // "sl-" and the class name in lower case without "data".
    QString cssClassName() const;
    static QString cssClassNameOf(const QString &className);
    QString htmlId() const;
    QString paddingWrapperCssClass() const;
    QString paddingWrapperHtmlId() const;

    QString unidComp() const { return mUnidComp; }
    void renewUnidComp();
    bool isAnchorActive() const;

    QList<LocalizedData *> localizedDataList() const { return mLangDatas.list(); }
    LocalizedData *getLangData(const QString &code) const;
    LocalizedData *getOrCreateLangData(const QString &code, bool create);
    QList<LocalizedData *> languageDataOfLanguages(const QStringList &codes) const;

    ComponentVerticalAlign *verticalAlign() const { return mVerticalAlign; }
    AnchorProperties *anchor() const { return mAnchor; }
    ComponentCssCustom *cssCustom() const { return mCssCustom; }
    AnimationProperty *animation() const { return mAnimation; }
    // The kind's padding, when it has one among its members.
    ComponentMargin *componentMargin() const;

private:
    ComponentVerticalAlign *mVerticalAlign;
    MObjectContainer<LocalizedData> mLangDatas;
    AnchorProperties *mAnchor;
    ComponentCssCustom *mCssCustom;
    AnimationProperty *mAnimation;
    QString mUnidComp;
    QString mElementId;
};
