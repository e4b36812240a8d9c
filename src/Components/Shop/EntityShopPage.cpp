/*
 * Publishes a page holding the marketplace shop as a set of files. For each variant, writeVariant
 * checks the language code and the shop path, then writes a PHP stub in the page's place, three
 * HTML parts cut from the generated document, the page's CSS and a config file linking site and
 * shop. In a preview the page file is the document itself. targetFiles names the same files
 * without writing them, so a file added to one must be added to the other.
 */
#include "EntityShopPage.h"

#include "DataCompShop.h"
#include "ShopSettings.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// A single-quoted PHP literal: only the backslash and the quote are special there.
QString phpLiteral(const QString &text)
{
    // Backslashes go first: done second, this step would double the one added before a quote, and
    // the quote would end the literal early. The text it's becomes 'it\'s'.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Callers must read ok: a refused path also comes back empty, and shopFolder takes an empty path
// for the site's root.
QString shopPathOf(SynchronizationContext *context, bool *ok)
{
    Project *project = context ? context->project() : nullptr;
    const QString path = project ? project->shopSettings().relativePath() : QString();
    *ok = project && ShopSettings::isSafeRelativePath(path);
    return *ok ? path : QString();
}

} // namespace

EntityShopPage::EntityShopPage(const QList<Variant> &variants, QObject *parent)
    : EntityPage(variants, parent)
{
}

QString EntityShopPage::key() const
{
    QStringList parts;
    for (const Variant &variant : variants())
        parts << variant.first + QLatin1Char('_') + variant.second;
    return QStringLiteral("@shop_") + parts.join(QLatin1Char('/'));
}

QStringList EntityShopPage::targetFiles(SynchronizationContext *context) const
{
    bool pathOk = false;
    const QString path = shopPathOf(context, &pathOk);
    QStringList files;
    for (const Variant &variant : variants()) {
        files << variant.first << EntityFileStatic::publishedFileName(pageCssFileName(pageKey(), variant.second));
        if (!DataCompShop::isPlainLangCode(variant.second))
            continue;
        // The count of 3 goes with the names in partFile and the patterns in extractPart.
        for (int part = 0; part < 3; ++part)
            files << partFile(variant.second, part);
        if (pathOk)
            files << shopFolder(path) + configFileName();
    }
    return files;
}

bool EntityShopPage::writeVariant(SynchronizationContext *context, const Variant &variant)
{
    PageSynchroContext *pageContext = context->pageSynchroContext();
    if (!pageContext)
        return false;
    pageContext->shopContentPass = false;
    // The code lands in file names and in PHP: a code that is not plain writes nothing.
    if (!DataCompShop::isPlainLangCode(variant.second)) {
        SLLOG(LogFailure) << QStringLiteral("shop page: not a plain language code") << variant.second;
        return false;
    }
    bool pathOk = false;
    const QString path = shopPathOf(context, &pathOk);
    if (!pathOk) {
        SLLOG(LogFailure) << QStringLiteral("shop page: the shop path leaves the site's folder");
        return false;
    }
    // Every file is attempted, so one that fails does not hold back the others.
    bool ok = writePageFile(context, path);
    // Each call stands left of the &&: the other way round, a false ok would skip it.
    for (int part = 0; part < 3; ++part)
        ok = writePart(context, part) && ok;
    ok = writePageCss(context) && ok;
    ok = writeConfig(context, path) && ok;
    return ok;
}

// A published page, or one asked about without a context, is always partial; in a preview the
// caller's iframeTest decides.
bool EntityShopPage::isPartialDocument(SynchronizationContext *context, bool iframeTest) const
{
    if (context && context->isPreview())
        return iframeTest;
    return true;
}

QString EntityShopPage::partFile(const QString &lang, int part)
{
    QString name = QStringLiteral("{{name}}.html");
    static const char *const names[] = {"head", "bodyTop", "bodyBottom"};
    if (part >= 0 && part < 3)
        name.replace(QStringLiteral("{{name}}"), QLatin1String(names[part]));
    return QStringLiteral("sl_shop/") + lang + QLatin1Char('/') + name;
}

QString EntityShopPage::extractPart(int part, const QString &document)
{
    // Same order as the names in partFile, and the same marker text as DataCompShop::shopMarker().
    // From "<body>A<!--eshop-->B</body>", part 1 is "A" and part 2 is "B". The tags must be bare:
    // a body tag with attributes does not match, and the part comes out empty.
    static const char *const patterns[] = {"<head>(.*?)</head>", "<body>(.*?)<!--eshop-->",
                                           "<!--eshop-->(.*?)</body>"};
    if (part < 0 || part > 2)
        return QString();
    // The dot must match line breaks, as each part usually spans many lines.
    const QRegularExpression expression(QLatin1String(patterns[part]),
                                        QRegularExpression::DotMatchesEverythingOption
                                            | QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(document);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The result goes straight in front of a file name: "shop" and "shop/" both give "shop/", while an
// empty path or "." gives nothing, which means the site's root.
QString EntityShopPage::shopFolder(const QString &relativePath)
{
    const QString path = relativePath.isEmpty() ? QString() : QDir::cleanPath(relativePath);
    return path.isEmpty() || path == QLatin1String(".") ? QString() : path + QLatin1Char('/');
}

QString EntityShopPage::stubText(const QString &lang, const QString &relativePath, const QString &message)
{
    // The stub sets the language, puts "home" in place of its own file name in the requested
    // address, so "/index.php" becomes "/home", and includes the shop. The @ silences a failed
    // include, and the message is shown instead. Both literals go through one arg() call, so a
    // "%2" inside the path is not replaced.
    return QStringLiteral("<?php\n")
           + QStringLiteral("$GLOBALS['SLRC_LINKER']['SLRC_REQUESTED_LANGUAGE'] = %1;\n").arg(phpLiteral(lang))
           + QStringLiteral("$_SERVER['REQUEST_URI'] = str_replace(basename(__FILE__),'home', "
                            "$_SERVER['REQUEST_URI']);\n")
           + QStringLiteral("if(!@include(%1)) echo %2;\n")
                 .arg(phpLiteral(shopFolder(relativePath) + QStringLiteral("shop_index.php")), phpLiteral(message));
}

QString EntityShopPage::configText(const QString &relativePath, const QString &defaultLang)
{
    const QString shopPath = relativePath.isEmpty() ? QString() : QDir::cleanPath(relativePath);
    // The way back is worked out from an absolute path, independent of the current folder:
    // "shop/web" gives "../..". A shop at the root gives ".", stored as an empty string.
    QString back = QDir(QLatin1Char('/') + shopPath).relativeFilePath(QStringLiteral("/"));
    back = back == QLatin1String(".") ? QString() : QDir::cleanPath(back);
    return QStringLiteral("<?php\n//SLRC LINKER\n")
           + QStringLiteral("$GLOBALS['SLRC_LINKER']['SHOP_PATH_RELATIVE_TO_SLRC'] = %1;\n").arg(phpLiteral(shopPath))
           + QStringLiteral("$GLOBALS['SLRC_LINKER']['SLRC_PATH_RELATIVE_TO_SHOP'] = %1;\n").arg(phpLiteral(back))
           + QStringLiteral("$GLOBALS['SLRC_LINKER']['DEFAULT_LANG'] = %1;\n").arg(phpLiteral(defaultLang));
}

bool EntityShopPage::writePageFile(SynchronizationContext *context, const QString &relativePath)
{
    // The preview gets the real document in place of the PHP stub.
    if (context->isPreview())
        return writeDocument(context);
    const PageSynchroContext *pageContext = context->pageSynchroContext();
    const QString message = context->translate(QStringLiteral("shop_loading_error"), pageContext->webMessagesLang);
    return writeText(context, pageContext->targetFile, stubText(pageContext->lang, relativePath, message));
}

bool EntityShopPage::writePart(SynchronizationContext *context, int part)
{
    const PageSynchroContext *pageContext = context->pageSynchroContext();
    QString document;
    {
        // The document is generated anew for each part. The flush and the end of the writer's
        // scope come before the cut, so no text is still waiting in the writer.
        IndentedTextWriter writer(&document);
        writeDocumentContent(context, &writer);
        writer.flush();
    }
    return writeText(context, partFile(pageContext->lang, part), extractPart(part, document));
}

bool EntityShopPage::writeConfig(SynchronizationContext *context, const QString &relativePath)
{
    Project *project = context->project();
    // The text depends on the path and default language alone, so each variant writes the same
    // content to this one file.
    return writeText(context, shopFolder(relativePath) + configFileName(),
                     configText(relativePath, project ? project->defaultLang() : QString()));
}

bool EntityShopPage::writeText(SynchronizationContext *context, const QString &file, const QString &text) const
{
    OutputFile output;
    if (!openTargetFile(context, output, file)) {
        SLLOG(LogFailure) << QStringLiteral("shop page: can't open for writing") << file << output.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    // The length is compared in UTF-8 bytes, not characters, since an accented letter takes more
    // than one. An empty part passes with 0 bytes and still gives a file.
    if (output.write(bytes) != bytes.size() || !output.commit()) {
        SLLOG(LogFailure) << QStringLiteral("shop page: can't write") << file << output.errorString();
        return false;
    }
    return true;
}
