/*
 * Builds the sitemap from a resource template and writes it as one file. The template is first
 * split into an outer text, an entry block and, inside that, a block for one language; the blocks
 * are then filled from the inside out, languages into entries and entries into the document. The
 * same builder serves the written file and the modification id, so whatever changes an entry also
 * changes the id. Both paths need a context with a project, which buildSitemap itself takes for
 * granted.
 */
#include "EntitySitemap.h"

#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/StringUtils.h"

#include <QFile>

namespace {

// Cuts the text between the two markers out of text, leaving placeholder where the whole marked
// block was; the cut text is trimmed and ends with a line end. Without both markers the text
// stays as it is and the result is empty.
QString cutBlock(QString &text, const QString &begin, const QString &end, const QString &placeholder)
{
    // With markers B and E and placeholder P, the text "aBxEb" has start 1 and stop 3: the result
    // is "x" plus a line end, and the text becomes "aPb". The end marker is searched for only
    // after the begin marker, so an earlier stray one is ignored.
    const int start = text.indexOf(begin);
    if (start < 0)
        return QString();
    const int stop = text.indexOf(end, start + begin.size());
    if (stop < 0)
        return QString();
    const QString block = text.mid(start + begin.size(), stop - start - begin.size()).trimmed() + QLatin1Char('\n');
    text.replace(start, stop + end.size() - start, placeholder);
    return block;
}

QString readTemplate()
{
    QFile resource(QStringLiteral(":/WebsiteAnnexFiles/sitemap/sitemap.xml"));
    if (!resource.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(resource.readAll());
}

QString xmlText(const QString &text)
{
    // An ampersand or angle bracket in an address or language would otherwise break the XML.
    return text.toHtmlEscaped();
}

} // namespace

EntitySitemap::EntitySitemap(QObject *parent)
    : EntitySynchronisable(parent)
{
}

QString EntitySitemap::key() const
{
    return QStringLiteral("sitemap.xml");
}

int EntitySitemap::version() const
{
    // Counted on top of the base version, now 14 + 2 = 16, so that raising the base regenerates
    // the sitemap too.
    return EntitySynchronisable::version() + 2;
}

bool EntitySitemap::synchronize(SynchronizationContext *context)
{
    if (!context || !context->project())
        return false;
    OutputFile file;
    if (!openTargetFile(context, file, key()))
        return false;
    const QByteArray bytes = buildSitemap(context, QDateTime::currentDateTime()).toUtf8();
    // A short write returns before the commit, so an incomplete sitemap is reported as a failure
    // and is not committed.
    return file.write(bytes) == bytes.size() && file.commit();
}

void EntitySitemap::setModificationIdFrom(SynchronizationContext *context)
{
    if (!context || !context->project())
        return;
    // A fixed time: the file's own time stamp says nothing of what it lists.
    setModificationId(modificationIdOf({buildSitemap(context, QDateTime::fromSecsSinceEpoch(0, Qt::UTC))}));
}

QString EntitySitemap::formatDate(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+00:00");
}

QString EntitySitemap::buildSitemap(SynchronizationContext *context, const QDateTime &now)
{
    Project *project = context->project();
    QString text = readTemplate();
    QString entryTemplate = cutBlock(text, QStringLiteral("<$SL_LOOP_ENTRY_BEGIN>"),
                                     QStringLiteral("<$SL_LOOP_ENTRY_END>"), QStringLiteral("<$SL_ENTRIES>"));
    // This cut works on the entry block, not on the document, so it must come after the first one.
    // It leaves a placeholder in the entry that each page fills with its own languages.
    const QString alternateTemplate =
        cutBlock(entryTemplate, QStringLiteral("<$SL_LOOP_LOC_ALTERNATE_LANG_BEGIN>"),
                 QStringLiteral("<$SL_LOOP_LOC_ALTERNATE_LANG_END>"), QStringLiteral("<$SL_ALTERNATE_LANGS_BLOC>"));

    const QString base = PublicationSettingsMgr(project).serverSettings().ftpSettings().publicFullAdress();
    const QString defaultLang = project->defaultLang();
    const QStringList langs = project->langs();
    const bool multiLang = project->isMultiLang();
    const bool preview = context->isPreview();

    QString entries;
    for (const QString &pageKey : project->pageKeys()) {
        const SnapshotElement *summary = context->pageSnapshot(pageKey);
        // Pages without a snapshot, under construction or closed to search engines get no entry,
        // neither in the file nor in the modification id.
        if (!summary || summary->underConstruction() || summary->ignoreSearchEngine())
            continue;
        QString alternates;
        if (multiLang) {
            // The default language is among the alternates as well, so a page in three languages
            // gets three of them.
            for (const QString &lang : langs) {
                alternates += StringUtils::fillTemplate(
                    alternateTemplate,
                    {{QStringLiteral("<$SL_ENTRY_ALTERNATE_LNG>"), xmlText(lang)},
                     {QStringLiteral("<$SL_ENTRY_ALTERNATE_LOC>"),
                      xmlText(base + summary->htmlFilename(project, lang, preview))}});
            }
        }
        // The alternates go in as they are, because their values were escaped when each was
        // filled; escaping them again would damage their tags.
        entries += StringUtils::fillTemplate(
            entryTemplate, {{QStringLiteral("<$SL_ENTRY_MOD>"), formatDate(summary->modification())},
                            {QStringLiteral("<$SL_ENTRY_LOC>"),
                             xmlText(base + summary->htmlFilename(project, defaultLang, preview))},
                            {QStringLiteral("<$SL_ALTERNATE_LANGS_BLOC>"), alternates}});
    }
    return StringUtils::fillTemplate(
        text, {{QStringLiteral("$DATE_TIME"), formatDate(now)}, {QStringLiteral("<$SL_ENTRIES>"), entries}});
}
