#pragma once

#include "src/sitelune_global.h"

#include "WebViewEditorFormatSL.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVector>
#include <QWebView>

class EntityLink;
class EntityRefImageTexted;
class QMenu;
class QMimeData;
class QWheelEvent;
class WebPageEditorSL;

// The in-place rich-text editor of text components, laid over the layout editor's viewport.
// It is hidden until a text component starts editing. The view drives its page only through
// calls of the page's slEditor object, each made by runScript(); every text argument is passed
// as an escaped JavaScript string literal.
class SITELUNE_EXPORT WebViewEditorSL : public QWebView
{
    Q_OBJECT
public:
    explicit WebViewEditorSL(QWidget *parent = nullptr);

    // Evaluates a script in the page after taking the keyboard focus; the page's result.
    virtual QVariant runScript(const QString &script);

    // Shown and editing.
    bool isActive() const { return mActive; }
    void setMinHeight(int height) { mMinHeight = height; }
    int minHeight() const { return mMinHeight; }
    // Takes effect at the next loadText().
    void setPadding(const QString &padding) { mPadding = padding; }
    int currentHeight() const { return mCurrentHeight; }
    // The page's script object answers (the editor was shown).
    bool isLoaded() const { return mLoaded; }
    const WebViewEditorFormatSL &format() const { return mFormat; }

    // Builds the editor page for the text; the view stays hidden until it is shown.
    void loadText(const QString &html, int height);
    // The edited HTML, cleaned of what the editor adds.
    QString save();
    // The text differs from what save() gave when the editor was shown: the loaded text in the
    // editor's own writing (a line break between paragraphs, among others).
    bool holdsChanges() const;
    void applyFormat(const QVariant &result);

    // The argument of a script call: a double-quoted JavaScript string literal.
    static QString jsString(const QString &text);

    // The road of every paste (keys, menu, middle click), as one undo step: words copied from a
    // text component keep their formatting unless plain; others arrive as they will be saved,
    // the text of HTML-only data, without what no file can hold. Data that brings no words
    // leaves the selected words in place.
    void pasteData(const QMimeData *data, bool plain);

public slots:
    void onRenderPaddingChanged(QString paddingString);
    void focusKeeper(QWidget *old, QWidget *now);
    bool loadWebFonts();
    void loadStyles();
    void reloadStyles();
    void show(bool delayed = false);
    void onShow();
    // Hides the editor and announces activated(false).
    void hide();
    void onContentHeightUpdated(int height);
    // Ends the editing: editFinished, and the focus goes back to the parent widget.
    void editionClose();
    void undo();
    void redo();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void toggleStrikeThrough();
    void toggleSup();
    void toggleSub();
    void clearFormat();
    void setColor(QColor color);
    void toggleAlignLeft();
    void toggleAlignCenter();
    void toggleAlignRight();
    void toggleAlignJustify();
    void toggleUnorderedList();
    void toggleOrderedList();
    void indent();
    void outdent();
    void setLineHeight(int value);
    void setHeading(QString str);
    void setFontFamily(QString str);
    void setFontSize(QString str);
    void createLink(EntityLink *refLink, QString text, QString tooltip);
    void modifyLinkUrl(QString url);
    void modifyLinkText(QString text);
    void unlink();
    void removeSelection();
    void setStyle(QString styleId);
    void addStyle(QString styleId, QString css);
    void removeAllCssStyles();
    void CreateImage(EntityRefImageTexted *refImg, bool percentMode = false, bool noRefresh = false);
    void modifyImageTitle(QString titleText);
    void modifyImageData(EntityRefImageTexted *refImgTexted);
    void modifyImageSize(QSize size);
    void switchImagePercentMode(bool activate);
    void modifyImageMargin(QVector<int> marginList);
    void addWebFont(QString url, QString name, QString replaceName);
    void rebuildFontIndex();
    void refreshFormat();

signals:
    void formatChanged(WebViewEditorFormatSL format);
    void heightChanged(int height);
    void editFinished();
    void wheelEventReceived(QWheelEvent *event);
    // The text now differs from what was loaded.
    void modified();
    void activated(bool active);
    void imageDoubleClicked();
    void cusorPosChanged(QPoint point);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private slots:
    void onPageLoadFinished(bool ok);
    void onTitleChanged(const QString &title);
    void onLoadFinish();
    void onCopy();
    void onCut();
    void onPaste(bool noFormat = false);
    void onSelectAll();
    // modified(), when the text differs from what was loaded.
    void announceChange();

private:
    bool setupPage();
    // Once the page has loaded and its editor has started (or cannot start), onLoadFinish().
    void startWhenReady();
    // Runs the script, then reads the format, announces the change and activates the window.
    void runCommand(const QString &script);
    // The data pasted by the page through the clipboard, which is given back after; takes the
    // data.
    void pasteThroughClipboard(QMimeData *data);
    void fixHeight(int height);
    void placeCaretAtCursor();
    void dumpDebugPage();

    bool mActive = false;
    QString mPageTemplate;
    QString mScriptText;
    WebPageEditorSL *mPage = nullptr;
    WebViewEditorFormatSL mFormat;
    int mCurrentHeight = 0;
    bool mLoaded = false;
    bool mPageLoaded = false;
    bool mEditorStarted = false;
    bool mStartDone = false;
    bool mSelecting = false;
    int mMinHeight = 40;
    QUrl mBaseUrl;
    QString mImageFolder;
    QMenu *mContextMenu = nullptr;
    QString mPadding;
    QString mLoadedText;
    QPointer<QWidget> mFocusReturn;
};
