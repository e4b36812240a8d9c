/*
 * Holds what components share: ids, margins and anchor settings, animation, custom CSS and one
 * data object per language. sync() carries these fields to and from a context, and fills in
 * missing ids after reading. For output, generateHtml() lets the subclass fill a writer context
 * through writeComponent(), passes the CSS to the page and writes the HTML, wrapped in a div where
 * padding or classes call for it. The CSS class names and HTML ids used for that are derived from
 * the runtime class name and the element id.
 */
#include "DataComponent.h"

#include "CssBlock.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/Localized/LocalizedData.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarncommon/Text/TextStreamUTF8.h"

DataComponent::DataComponent(QObject *parent)
    : DataBloc(parent)
    , mVerticalAlign(new ComponentVerticalAlign(this))
    , mAnchor(new AnchorProperties(this))
    , mCssCustom(new ComponentCssCustom(this))
    , mAnimation(new AnimationProperty(this))
    , mUnidComp(StringUtils::generateUniqueId(this))
{
}

DataComponent::~DataComponent() = default;

void DataComponent::sync(MObjectContext *context)
{
    DataBloc::sync(context);
    context->sync(QStringLiteral("valign"), mVerticalAlign);
    if (auto *retriever = qobject_cast<EntitiesRetreiver *>(context)) {
        // References of languages the site does not publish are not the page's. The walk may
        // be over a project that is not the open one (opening, generation runs).
        const Project *project = retriever->cache() ? retriever->cache()->project() : nullptr;
        // Falls back to the open project when the walk carries none.
        const QStringList langs = (project ? project : Project::instance())->langs();
        for (LocalizedData *data : mLangDatas.list()) {
            if (!langs.contains(data->langCode()))
                continue;
            retriever->handle(data);
            data->sync(retriever);
        }
    } else {
        context->sync(QStringLiteral("i2n_datas"), mLangDatas);
    }
    context->sync(QStringLiteral("anchor"), mAnchor);
    context->sync(QStringLiteral("css_custom"), mCssCustom);
    context->sync(QStringLiteral("animation"), mAnimation);
    context->sync(QStringLiteral("unid_comp"), mUnidComp);
    context->sync(QStringLiteral("sl_id"), mElementId);
    // Ids are made up after all fields are read, so a stored id is kept and an empty one is
    // replaced.
    if (!context->isReadingMode())
        return;
    if (mElementId.isEmpty())
        renewId();
    if (mUnidComp.isEmpty())
        renewUnidComp();
}

QString DataComponent::customCssClasses() const
{
    QString classes;
    // The text starts with a space so that it can be appended to other classes: an animation named
    // fade gives " slfxWow fade".
    if (mAnimation->isEnabled())
        classes = QStringLiteral(" slfxWow ") + mAnimation->name();
    return classes + framedClasses(mCssCustom->classes());
}

void DataComponent::renewId()
{
    mElementId = StringUtils::generateUniqueId(this);
}

QString DataComponent::elementId() const
{
    return mElementId;
}

BootstrapVisibilityProperties *DataComponent::visibilityProperties()
{
    return &mBlocProperties;
}

BlocBootstrapProperties *DataComponent::blocBootstrapProperties()
{
    return &mBlocProperties;
}

void DataComponent::copyComponent()
{
    // Gives the copy its own mUnidComp; the element id is left alone and changes through
    // renewId().
    renewUnidComp();
    SLLOG(LogInfo) << QStringLiteral("DataComponent::copyComponent()") << mUnidComp;
}

void DataComponent::initDefaultContent()
{
}

bool DataComponent::isFullTextIndexed() const
{
    return true;
}

int DataComponent::heightCalculationMode() const
{
    return 0;
}

QSize DataComponent::contentSize(SynchronizationContext *) const
{
    return QSize(0, 0);
}

void DataComponent::writeComponent(CompHtmlWriterContext *)
{
}

void DataComponent::generateHtml(SynchronizationContext *context, LocalizedData *, IndentedTextWriter *writer)
{
    CompHtmlWriterContext component(this, context);
    writeComponent(&component);

    // The CSS goes to the page rather than into the HTML. With kind 1 and order 0, the text a{}
    // has the key 1_a{}_0, so two components with equal CSS share one block.
    if (PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr) {
        CssBlock block;
        block.kind = 1;
        block.text = component.css;
        page->addCssBlock(block);
    }

    const QString classes = component.wrapperClasses().join(QLatin1Char(' '));
    const bool padded = context && HTMLFormatingUtils::hasPadding(context->project(), this);
    // Three cases: a padded component is written between an opening and a closing div that also
    // receive the classes, one with neither padding nor classes is written bare, and one with
    // classes alone gets the plain div at the end.
    if (padded || classes.isEmpty()) {
        if (padded)
            HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::OpenDiv, this, context, writer, classes);
        // An empty write would still indent the line that follows.
        if (!component.html.isEmpty())
            writer->write(component.html);
        if (padded)
            HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::CloseDiv, this, context, writer, classes);
        return;
    }
    writer->write(QStringLiteral("<div class=\"") + classes + QStringLiteral("\">") + component.html
                  + QStringLiteral("</div>"));
}

void DataComponent::generateHtml(SynchronizationContext *context, LocalizedData *langData, TextStreamUTF8 *stream)
{
    QString text;
    {
        // The inner scope ends the writer's life before the text is passed on, so nothing it still
        // does on destruction comes too late.
        IndentedTextWriter writer(&text);
        generateHtml(context, langData, &writer);
    }
    stream->writeRaw(text);
}

QString DataComponent::displayName(int) const
{
    return QStringLiteral("*%1*").arg(QString::fromLatin1(metaObject()->className()));
}

bool DataComponent::needsPlaceholderHeight() const
{
    return true;
}

bool DataComponent::isVisibleOnScreen(int screen)
{
    return mBlocProperties.isVisibleOnScreen(screen);
}

LocalizedData *DataComponent::newLangData() const
{
    // With no data object to offer, getOrCreateLangData() returns null even when asked to create;
    // components with texts override this.
    return nullptr;
}

QString DataComponent::cssClassName() const
{
    // Asked several times for every component of a page, one class after the other.
    thread_local const QMetaObject *lastClass = nullptr;
    thread_local QString lastName;
    const QMetaObject *meta = metaObject();
    // One name is remembered per thread. The meta object is one per class, so comparing pointers
    // is enough, and the null start value makes the first call compute the name.
    if (meta != lastClass) {
        lastName = cssClassNameOf(QString::fromLatin1(meta->className()));
        lastClass = meta;
    }
    return lastName;
}

QString DataComponent::cssClassNameOf(const QString &className)
{
    // DataText becomes sl-text. remove() takes out each occurrence of "data", not just the prefix,
    // so DataDatabase would become sl-base.
    return QStringLiteral("sl-") + className.toLower().remove(QStringLiteral("data"));
}

QString DataComponent::htmlId() const
{
    const QString name = cssClassName();
    const QString id = elementId();
    QString text;
    // Room for both parts and the dash, so the text is built with one allocation: sl-text and x7
    // give sl-text-x7.
    text.reserve(name.size() + id.size() + 1);
    text += name;
    text += QLatin1Char('-');
    text += id;
    return text;
}

QString DataComponent::paddingWrapperCssClass() const
{
    return cssClassName() + QStringLiteral("-padwrapper");
}

QString DataComponent::paddingWrapperHtmlId() const
{
    // For the same component this gives sl-text-padwrapper-x7, distinct from htmlId(), so wrapper
    // and content can both be on the page.
    return paddingWrapperCssClass() + QLatin1Char('-') + elementId();
}

void DataComponent::renewUnidComp()
{
    mUnidComp = StringUtils::generateUniqueId(this);
}

bool DataComponent::isAnchorActive() const
{
    return mAnchor->isActive();
}

LocalizedData *DataComponent::getLangData(const QString &code) const
{
    const QList<LocalizedData *> datas = mLangDatas.list();
    for (LocalizedData *data : datas) {
        if (data->isLang(code))
            return data;
    }
    return nullptr;
}

LocalizedData *DataComponent::getOrCreateLangData(const QString &code, bool create)
{
    // Looking first keeps a second entry for the same language out of the list.
    if (LocalizedData *found = getLangData(code))
        return found;
    if (!create)
        return nullptr;
    LocalizedData *data = newLangData();
    if (!data)
        return nullptr;
    // The code is set before the entry joins the list, because lookups go by it.
    data->setLangCode(code);
    mLangDatas.append(data);
    return data;
}

QList<LocalizedData *> DataComponent::languageDataOfLanguages(const QStringList &codes) const
{
    QList<LocalizedData *> found;
    const QList<LocalizedData *> datas = mLangDatas.list();
    for (LocalizedData *data : datas) {
        // The result follows the stored order, not the order of the codes; codes without data are
        // simply absent.
        if (codes.contains(data->langCode()))
            found << data;
    }
    return found;
}

ComponentMargin *DataComponent::componentMargin() const
{
    // The margin is not a member here but is looked up among the direct children, so the result is
    // null for a component that has none. Margins of deeper objects are not found.
    return findChild<ComponentMargin *>(QString(), Qt::FindDirectChildrenOnly);
}
