#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"

// The page unit of a shop page holding the marketplace shop: per language a PHP stub that
// runs the shop, three template parts cut out of the page, and the configuration file in the
// shop's folder telling the shop where the site is. In a preview it is an ordinary page.
class SITELUNE_EXPORT EntityShopPage : public EntityPage
{
    Q_OBJECT
public:
    explicit EntityShopPage(const QList<Variant> &variants, QObject *parent = nullptr);

    QString key() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    // Writes every file of the variant; false when one of them could not be written.
    [[nodiscard]] bool writeVariant(SynchronizationContext *context, const Variant &variant) override;
    bool isPartialDocument(SynchronizationContext *context, bool iframeTest) const override;

    // "sl_shop/<lang>/head.html", "bodyTop.html" or "bodyBottom.html" for the parts 0 to 2.
    static QString partFile(const QString &lang, int part);
    // Part 0 the head's content, 1 the body before the shop, 2 the body after it.
    static QString extractPart(int part, const QString &document);
    // The cleaned shop path with a trailing "/", or empty.
    static QString shopFolder(const QString &relativePath);
    // The PHP stub of a language: it runs the shop's entry script, or prints the message.
    static QString stubText(const QString &lang, const QString &relativePath, const QString &message);
    // The shop's configuration file.
    static QString configText(const QString &relativePath, const QString &defaultLang);
    static QString configFileName() { return QStringLiteral("slrc_int_config.php"); }

private:
    [[nodiscard]] bool writePageFile(SynchronizationContext *context, const QString &relativePath);
    [[nodiscard]] bool writePart(SynchronizationContext *context, int part);
    [[nodiscard]] bool writeConfig(SynchronizationContext *context, const QString &relativePath);
    [[nodiscard]] bool writeText(SynchronizationContext *context, const QString &file, const QString &text) const;
};
