#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

#include <QStringList>

class ComponentMargin;
class HtmlCode;

// The shop component: kind 0 places the marketplace shop (the page becomes a set of PHP
// stubs and template parts), kind 1 an Ecwid storefront from its pasted code.
class SITELUNE_EXPORT DataCompShop : public DataComponent
{
    Q_OBJECT
public:
    enum ShopType { MarketplaceShop = 0, EmbeddedShop = 1 };
    enum UrlCleaning { NoUrlCleaning = 0, CleaningWithoutHtaccess = 1, CleaningWithHtaccess = 2 };

    explicit DataCompShop(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    void writeComponent(CompHtmlWriterContext *context) override;
    QString displayName(int screen) const override;
    // True while an Ecwid shop has no code yet.
    bool needsPlaceholderHeight() const override;

    int typeShop() const { return mTypeShop; }
    void setTypeShop(int type) { mTypeShop = type; }
    int *typeShopValue() { return &mTypeShop; }
    int typeUrlCleaning() const { return mTypeUrlCleaning; }
    void setTypeUrlCleaning(int type) { mTypeUrlCleaning = type; }
    int *typeUrlCleaningValue() { return &mTypeUrlCleaning; }
    HtmlCode *htmlCode() const { return mHtmlCode; }

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }

    // The .htaccess block sending clean storefront addresses to the per-language content
    // files; empty when a code is not a plain language code (it would change the rules).
    static QString urlRewritingRules(const QStringList &langs);
    // Letters, digits, "-" and "_" only: such a code is safe in file names, rules and PHP.
    static bool isPlainLangCode(const QString &lang);
    // The marketplace page on the product's web site, in the application's language.
    static QString marketplaceUrl();

    static QString storeFolder() { return QStringLiteral("store"); }
    static QString offlinePicture() { return QStringLiteral("sl-market_listing_medium_fr.png"); }
    static QString ecwidPicture() { return QStringLiteral("ecwid_demo.jpg"); }
    static int shopHeight() { return 800; }
    static QString shopMarker() { return QStringLiteral("<!--eshop-->"); }

private:
    void writeEcwid(CompHtmlWriterContext *context);
    void writeOfflinePicture(CompHtmlWriterContext *context);

    int mTypeShop = EmbeddedShop;
    HtmlCode *mHtmlCode;
    ComponentMargin *mExternalMargin;
    int mTypeUrlCleaning = NoUrlCleaning;
};
