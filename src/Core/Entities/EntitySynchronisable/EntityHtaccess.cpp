/*
 * Assembles the text of an Apache configuration file from the project's settings and writes it to
 * the output folder. The parts follow a fixed order: marker line, cache block or listing default,
 * shop rewriting rules, then the settings' own value. The whole text is built in memory before the
 * target is opened, so a refusal on the way touches no file.
 */
#include "EntityHtaccess.h"

#include "platform/log/Log.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QFile>

EntityHtaccess::EntityHtaccess(QObject *parent)
    : EntitySynchronisable(parent)
{
}

QString EntityHtaccess::key() const
{
    return QStringLiteral(".htaccess");
}

int EntityHtaccess::version() const
{
    return EntitySynchronisable::version() + 3;
}

QStringList EntityHtaccess::targetFiles(SynchronizationContext *context) const
{
    if (context && context->isPreview())
        return {QLatin1Char('_') + key()};
    return {key()};
}

bool EntityHtaccess::synchronize(SynchronizationContext *context)
{
    Project *project = context ? context->project() : nullptr;
    if (!project || !project->htaccess())
        return false;
    const Htaccess *settings = project->htaccess();

    QString text = QLatin1String(Htaccess::GeneratedMarkerLine) + QLatin1Char('\n');
    // A value made of blanks counts as none. The default that turns directory listings off goes in
    // when there is neither cache optimization nor a value.
    const bool hasValue = !settings->value().trimmed().isEmpty();
    if (settings->cacheServerOptimization())
        text += cacheOptimizationBlock() + QLatin1Char('\n');
    else if (!hasValue)
        text += QStringLiteral("Options -Indexes");
    if (settings->ecwidRewriting()) {
        // A code that is not plain would change what the rules match and where they lead.
        const QString rules = DataCompShop::urlRewritingRules(project->langs());
        if (rules.isEmpty()) {
            SLLOG(LogFailure) << QStringLiteral("htaccess: a site language is not a plain language code");
            return false;
        }
        text += rules;
    }
    if (hasValue)
        text += settings->value();

    OutputFile file;
    if (!openTargetFile(context, file, firstTargetFile(context)))
        return false;
    // The written length is compared with the UTF-8 bytes, since the character count differs once
    // the text holds non-ASCII characters.
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

QString EntityHtaccess::cacheOptimizationBlock()
{
    QFile resource(QStringLiteral(":/WebsiteAnnexFiles/htaccess/htaccess_cache_optimizations.txt"));
    if (!resource.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(resource.readAll());
}
