#pragma once

#include "src/sitelune_global.h"

#include "WebViewEditorFormatSL.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"

#include <QPoint>
#include <QPointer>
#include <QVector>
#include <QWidget>

class ColorPickerButton;
class ImageAddon;
class ComboTextEditor;
class LineHeightAddon;
class QComboBox;
class QButtonGroup;
class QToolButton;
class TextStyleManager;
class WebViewEditorSL;
namespace Ui {
class EditorToolBar;
}

// The floating tool bar of a text component edited in place. A frameless tool window above the
// editor view; most controls forward to one slot of the view, and every format the view
// reports comes back through refresh(), so the tool bar shows only what the editor says.
class SITELUNE_EXPORT EditorToolBar : public QWidget
{
    Q_OBJECT
public:
    // The parent is the layout editor.
    explicit EditorToolBar(QWidget *parent);
    ~EditorToolBar() override;

    void setEditor(WebViewEditorSL *editor);
    WebViewEditorSL *editor() const { return mEditor; }

    void fillStyleCombo(const QString &name);
    void checkAlignment(const QString &align, bool isList);
    void showImageAlignment(bool image);
    // 1 left, 2 centre, 3 right, 4 justify, 0 none.
    int currentAlignment() const;

    LineHeightAddon *lineHeightAddon() const { return mLineHeightAddon; }
    ColorPickerButton *colorButton() const { return mColorButton; }
    bool isImageSelected() const { return mImageSelected; }
    bool isReady() const { return mReady; }
    bool isDetached() const { return mDetached; }
    QString currentStyleId() const { return mCurrentStyleId; }
    QString lineHeightIcon() const { return mLineHeightIcon; }
    QString pictureIcon() const { return mPictureIcon; }
    const EntityLink &link() const { return mLink; }
    QString linkText() const { return mLinkText; }
    QString linkTooltip() const { return mLinkTooltip; }
    // The text of the last lock tool tip shown.
    QString lastLockMessage() const { return mLastLockMessage; }
    static int handleWidth() { return 20; }

signals:
    void moved(QPoint delta);

public slots:
    void refresh(WebViewEditorFormatSL format);
    void onParentScroll(int dx, int dy);
    void moveAccordingToViewport(QPoint point);
    void moveAccordingToViewport();
    void onImageClicked();
    void onImageManager();
    void onImageSettingsClicked();
    void onImageSettingsClickedDelayedForDoubleClick();
    void onLinkClicked();
    void initCombos(bool stylesOnly);
    void initCombos();
    void handleStyle(int index);
    void createStyle(QString name);
    void applyStyleOnGUI(QString styleId);
    void applyFontOnGUI(QString family);
    void onStyleAddClicked();
    void onStyleManagerClicked();
    void onStylesModifed();
    void onFontFamilyActivated(QString family);
    void showWebFontManager();
    void initFontCombo();
    void resetLineHeight();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Writes what the image's settings keep into the text; removed says the picture left it.
    void takeImageSettings(const ImageAddon &addon, bool &removed);
    // Links the selection as the link dialog keeps it, or unlinks it; nothing for no change.
    void takeLink(EntityLink &chosen, const QString &text, const QString &tooltip);
    void buildForm();
    void setIcon(QToolButton *button, const QString &icon);
    // The x at which the bar stays inside its window.
    int insideWindowX(int x) const;
    // The message when the button may not be used, empty when it may.
    QString lockMessage(QObject *button) const;

    Ui::EditorToolBar *mForm;
    QButtonGroup *mAlignGroup = nullptr;
    QPointer<WebViewEditorSL> mEditor;
    ColorPickerButton *mColorButton = nullptr;
    bool mImageSelected = false;
    bool mBoldFromStyle = false;
    bool mItalicFromStyle = false;
    bool mUnderlineFromStyle = false;
    bool mNoBoldVariant = false;
    bool mNoItalicVariant = false;
    QPointer<TextStyleManager> mStyleManager;
    QPoint mGrabOffset;
    bool mDragging = false;
    bool mDetached = false;
    EntityRefImageTexted mImage;
    QString mImageTitle;
    bool mImagePercentMode = false;
    QVector<int> mImageMargins{0, 0, 0, 0};
    QString mCurrentStyleId;
    EntityLink mLink;
    QString mLinkText;
    QString mLinkTooltip;
    bool mReady = false;
    LineHeightAddon *mLineHeightAddon = nullptr;
    QPoint mLastPosition;
    int mLastFontIndex = 0;
    QString mLineHeightIcon;
    QString mPictureIcon;
    QString mLastLockMessage;
};
