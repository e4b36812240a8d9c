#pragma once

#include "src/sitelune_global.h"

#include "src/Core/WebFonts/FontFamilyRenamer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"

#include <QList>
#include <QPointer>
#include <QUrl>

class DataCompText;
class EditorToolBar;
class ItemContainerPainterHelper;
class PageLayoutEditor;
class WebViewEditorSL;

// The layout-designer item of the text component. It shows its text of the scene's language in
// its own web view and is edited in place: the layout editor's rich-text view is laid over it
// and a floating tool bar above, until the view reports the end of the edit. A changed text is
// one undo step of the page.
class SITELUNE_EXPORT ItemCompText : public ItemComponentWebView
{
    Q_OBJECT
public:
    explicit ItemCompText(QGraphicsItem *parent = nullptr);
    ~ItemCompText() override;

    double highlightPenWidth() const override;
    double selectionPenWidth() const override;
    Qt::PenStyle framePenStyle() const override;
    QColor frameColor() const override;
    bool needsPlaceholder() const override;
    RefreshReasons refreshReasons() const override;
    void onReturnPressed() override;
    void onClicked() override;
    void onDoubleClicked() override;
    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    void rebuildHtml() override;

    // Reloads the text from the language data unless kept, then shows the display page; true
    // when the web view loads a new page.
    bool refreshHtml(bool keepHtml);
    // The display page of the current text, styles, web fonts and padding filled in.
    QString displayHtml();
    // "<top>px <right>px <bottom>px <left>px " on the scene's screen: border, external and
    // internal margin added side by side.
    QString renderPadding() const;
    void placeEditor();

    bool isEditing() const { return mEditing; }
    // A web font renamed or deleted during the edit: the edited text follows when the edit ends.
    void followFontAtEditEnd(const FontFamilyRenamer &renamer);
    // The text in editor form (links and images expanded).
    QString editorText() const { return mText; }
    QString renderedHtml() const { return mRenderedHtml; }
    QString displayTemplate() const { return mDisplayTemplate; }
    EditorToolBar *toolBar() const;
    DataCompText *textData() const;

signals:
    void renderPaddingChanged(QString paddingString);

public slots:
    void onEditModeRequested();
    void editModeOn();
    void editModeOff();
    void setWebViewAndToolbarPostion();
    void setToolbarPostion();
    void onWidthChanged();
    void onHeightChanged(int height);
    void onCursorPosChanged(QPoint point);
    void onBackgroundChanged();
    void paintWebView(QPainter *painter, QRectF rect);

private:
    WebViewEditorSL *editor() const;

    QString mDisplayTemplate;
    QString mText;
    QString mRenderedHtml;
    QUrl mBaseUrl;
    bool mEditing = false;
    // False while a link or picture of the text could not be written for the editor: an edit
    // would lose it.
    bool mEditable = true;
    QList<FontFamilyRenamer> mFontChangesDuringEdit;
    // A QWidget pointer: the tool bar class stays out of this header.
    QPointer<QWidget> mToolBar;
    QPointer<WebViewEditorSL> mEditor;
    ItemContainerPainterHelper *mBackgroundPainter;
};
