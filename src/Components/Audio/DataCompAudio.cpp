/*
 * Stores an audio component's file reference and writes it as an HTML player inside a div.
 * generateHtml writes the div with its id and classes and calls audioHtml for the player only when
 * a file key is set, so an empty component still yields its div.
 */
#include "DataCompAudio.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompAudio)

DataCompAudio::DataCompAudio(QObject *parent)
    : DataComponent(parent)
    , mFile(new EntityRefFile(this))
{
}

void DataCompAudio::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("file"), mFile);
}

QString DataCompAudio::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Audio");
}

bool DataCompAudio::needsPlaceholderHeight() const
{
    // Without a file the div has no content to give it a height.
    return mFile->key().isEmpty();
}

QString DataCompAudio::audioHtml(SynchronizationContext *context) const
{
    // A null context counts as a normal, non-preview run.
    const bool preview = context && context->isPreview();
    // The key comes from the page file: encoded, it stays one attribute value.
    const QString url = HTMLUtils::encodeSrcUrl(EntitySynchronisable::shortenFileName(mFile->key(), preview));
    return QStringLiteral("<audio controls >\n\t<source src=\"") + url + QStringLiteral("\" />\n</audio>\n");
}

void DataCompAudio::generateHtml(SynchronizationContext *context, LocalizedData *, IndentedTextWriter *writer)
{
    if (!writer)
        return;
    QString opening = QStringLiteral("<div id=\"%1\" ").arg(htmlId());
    const QString classes = customCssClasses();
    // Without classes the attribute is left out rather than written empty.
    if (!classes.isEmpty())
        opening += QStringLiteral("class=\"") + classes + QLatin1Char('"');
    writer->write(opening + QLatin1Char('>'));
    writer->newLine();
    writer->indent();
    if (!mFile->key().isEmpty())
        writer->write(audioHtml(context));
    // Undoes the indent above whether or not a player was written, so the closing tag returns to
    // the opening level.
    writer->unindent();
    writer->write(QStringLiteral("</div>"));
    writer->newLine();
}
