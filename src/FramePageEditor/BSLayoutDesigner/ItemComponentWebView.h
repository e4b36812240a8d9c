#pragma once

#include "src/sitelune_global.h"

#include "ItemComponent.h"

#include <QTimer>
#include <QUrl>

class GraphicWebView;

// A component item shown as the HTML its component publishes: the component writes into an
// editor writing context, the result fills one of two templates, a web view child renders it
// and the item takes the height measured by script (never less than its default height).
class SITELUNE_EXPORT ItemComponentWebView : public ItemComponent
{
    Q_OBJECT
public:
    enum TemplateKind { BasicTemplate = 0, BootstrapTemplate = 1 };

    explicit ItemComponentWebView(QGraphicsItem *parent = nullptr);

    void updateSize() override;
    void setWidth(double width) override;
    RefreshReasons refreshReasons() const override;
    // Loads the document again, even when unchanged.
    void refreshContent() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The script expression whose integer value is the content height.
    virtual QString heightScript() const;
    // Builds the document from the component's editor HTML and loads it.
    virtual void rebuildHtml();

    // False, nothing done, when the document is the one already given.
    bool setHtml(const QString &document, const QUrl &baseUrl);
    // Reads both templates once for all items.
    static void loadTemplateHtml();
    // The template of the kind, its placeholders for fonts and screen filled.
    QString filledTemplate(int kind) const;

    GraphicWebView *webView() const { return mWebView; }
    QString html() const { return mHtml; }
    bool isLoaded() const { return mIsLoaded; }
    bool hasNoHtmlYet() const { return mNoHtmlYet; }
    QUrl baseUrl() const { return mBaseUrl; }
    int templateKind() const { return mTemplateKind; }
    void setTemplateKind(int kind) { mTemplateKind = kind; }
    void setShowLoading(bool show) { mShowLoading = show; }
    bool isHeightRetryPending() const { return mHeightTimer.isActive(); }

public slots:
    void checkHeight();
    void setWebViewBlankRender(bool blank);
    void onGeometryChange();
    void onLoadFinish(bool ok);
    void computeWebViewHeight();

signals:
    void loaded();
    void widthHasChanged();

private:
    // The body inside the component's padding on the current screen, when it has one.
    QString marginWrapped(const QString &body);

    GraphicWebView *mWebView = nullptr;
    bool mIsLoaded = false;
    bool mShowLoading = true;
    double mLastWidth = 0;
    bool mNoHtmlYet = true;
    QString mHtml;
    bool mBlank = false;
    QUrl mBaseUrl;
    int mTemplateKind = BootstrapTemplate;
    QTimer mHeightTimer;

    static QString sBasicTemplate;
    static QString sBootstrapTemplate;
};
