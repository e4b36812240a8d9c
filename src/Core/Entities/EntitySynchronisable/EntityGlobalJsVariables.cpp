/*
 * Writes one script per site language with settings, translated messages and CSS selectors for the
 * site's scripts. langs() feeds the key, the target list and the loop in synchronize(), so all
 * three follow the project's current languages. writeLanguageFile() opens its target, builds the
 * whole text in memory, writes it in one go and commits it.
 */
#include "EntityGlobalJsVariables.h"

#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/WebSynchronization/OutputFile.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/TextStreamUTF8.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

namespace {

// The quotes are added here, so callers pass plain text.
QString jsString(const QString &text)
{
    return QLatin1Char('"') + HTMLUtils::encodeToJavascriptText(text) + QLatin1Char('"');
}

QString selectorLine(const char *name, const QString &value)
{
    return QStringLiteral("var ") + QLatin1String(name) + QStringLiteral(" = ") + jsString(value)
           + QStringLiteral(";\n");
}

// Keys must be lower case to be found, since SlTranslator.tr() lower-cases the key it looks up.
QString messagesTable(const QString &webMessagesLang)
{
    QString table = QStringLiteral("SlTranslator.messages={\n");
    const QStringList keys = LocalizedMessage::keys();
    for (const QString &key : keys) {
        QString text = LocalizedMessage::translate(key, webMessagesLang);
        // A message without a translation shows its key, so the script finds an entry for it and
        // not an empty text.
        if (text.isEmpty())
            text = key;
        // JavaScript accepts the comma left after the last entry.
        table += jsString(key) + QLatin1Char(':') + jsString(text) + QStringLiteral(",\n");
    }
    return table + QStringLiteral("};");
}

} // namespace

EntityGlobalJsVariables::EntityGlobalJsVariables(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mProject(project)
{
}

QStringList EntityGlobalJsVariables::langs() const
{
    // The QPointer becomes null when the project is deleted, and the list is then empty.
    return mProject ? mProject->localizationProperties()->langs() : QStringList();
}

QString EntityGlobalJsVariables::key() const
{
    // Languages "en" and "fr" give "sl_js/slVariables_en-fr", so adding, removing or reordering a
    // language changes the key. It names the whole set, while the files have names of their own.
    return QStringLiteral("sl_js/slVariables_") + langs().join(QLatin1Char('-'));
}

int EntityGlobalJsVariables::version() const
{
    return EntitySynchronisable::version() + 17;
}

QString EntityGlobalJsVariables::fileName(const QString &lang)
{
    return QStringLiteral("sl_js/slVariables_") + lang + QStringLiteral(".js");
}

QStringList EntityGlobalJsVariables::targetFiles(SynchronizationContext *) const
{
    QStringList files;
    for (const QString &lang : langs())
        files << fileName(lang);
    return files;
}

bool EntityGlobalJsVariables::synchronize(SynchronizationContext *context)
{
    // Without this test the loop would run over no languages and report success with nothing
    // written.
    if (!mProject)
        return false;
    for (const QString &lang : langs()) {
        // The first failure ends the run, and later languages are not written.
        if (!writeLanguageFile(context, lang))
            return false;
    }
    return true;
}

bool EntityGlobalJsVariables::writeLanguageFile(SynchronizationContext *context, const QString &lang) const
{
    if (!mProject)
        return false;
    OutputFile file;
    if (!openTargetFile(context, file, fileName(lang)))
        return false;

    const QString carouselClass = DataComponent::cssClassNameOf(QStringLiteral("DataCompCarousel"));
    QString text;
    text += QStringLiteral("var SlJsVariable = {};\n");
    // Nothing here fills {{slId}}, nor {{lang}} below: both are part of the values handed to the
    // scripts.
    text += QStringLiteral("SlJsVariable.form_post_url=") + jsString(QStringLiteral("sl_php/comp/{{slId}}/form_post.php"))
            + QStringLiteral(";\n");
    text += QStringLiteral("SlJsVariable.search_index_filename=")
            + jsString(QStringLiteral("sl_js/slSearchIndex_{{lang}}.js")) + QStringLiteral(";\n");
    text += QStringLiteral("var SlTranslator = {};\n");
    // The function reads the messages only when it is called, so the table may be assigned after
    // it. An unknown key "Foo" comes back as "*foo*".
    text += QStringLiteral("SlTranslator.tr = function(key) \n"
                           "{ \n"
                           "key = key.toLowerCase();\n"
                           "    return (this.messages[key]!=undefined)?this.messages[key]:'*'+key+'*';\n"
                           "}; \n");
    // The language of the messages is asked of the project, while lang itself names the file.
    text += messagesTable(mProject->localizationProperties()->webMessagesLang(lang));
    text += QStringLiteral("\n\n//Selectors\n");
    text += selectorLine("slImageGalleryClassSelector", QStringLiteral("sl-image-gallery-tobind"));
    text += selectorLine("slImageGalleryNoIndicatior", QStringLiteral("sl-image-gallery-no-thumbs"));
    text += selectorLine("slImageGalleryIdLinkSelectorPattern", EntityRefGallery::linkCssClass());
    text += selectorLine("slCarouselIdLinkSelectorPattern", carouselClass + QStringLiteral("-link"));
    text += selectorLine("slCarouselIdSelectorPattern", carouselClass);
    {
        // The inner scope destroys the stream before commit(), so it cannot write to the file
        // afterwards.
        TextStreamUTF8 stream(&file);
        stream.writeRaw(text);
    }
    return file.commit();
}
