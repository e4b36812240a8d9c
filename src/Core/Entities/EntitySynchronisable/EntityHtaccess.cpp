#include "EntityHtaccess.h"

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
    const bool hasValue = !settings->value().trimmed().isEmpty();
    if (settings->cacheServerOptimization())
        text += cacheOptimizationBlock() + QLatin1Char('\n');
    else if (!hasValue)
        text += QStringLiteral("Options -Indexes");
    if (settings->ecwidRewriting())
        text += ecwidRewritingRules(project->langs());
    if (hasValue)
        text += settings->value();

    OutputFile file;
    if (!openTargetFile(context, file, firstTargetFile(context)))
        return false;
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

QString EntityHtaccess::ecwidRewritingRules(const QStringList &langs)
{
    const QString store = QStringLiteral("store");
    const QString contentFile = QStringLiteral(".shop_content_%1.php");
    QString rules = QStringLiteral("\n# Url rewriting for ECWID and Sitelune Grid\nRewriteEngine On\n");
    if (langs.size() == 1) {
        rules += QStringLiteral("RewriteCond %{REQUEST_URI} (.*)\\/") + store + QStringLiteral("\\/(.*)$ [NC]\n");
        rules += QStringLiteral("RewriteRule ^ %1/") + contentFile.arg(langs.first()) + QLatin1Char('\n');
        return rules;
    }
    for (const QString &lang : langs) {
        rules += QStringLiteral("RewriteCond %{REQUEST_URI} (.*)\\/") + lang + QLatin1Char('/') + store
                 + QStringLiteral("\\/(.*)$ [NC]\n");
        rules += QStringLiteral("RewriteRule ^ %1/") + contentFile.arg(lang) + QLatin1Char('\n');
    }
    return rules;
}
