#pragma once

#include "src/sitelune_global.h"

#include <QFrame>
#include <QPointer>

class ComboBox;
class ControlSynchronizer;
class EntityLink;
class GalleryObject;
class ImageGallery;
class ImageWidget;
class LineEditSLRC;
class LinkWidget;
namespace BasicControls {
class PlainTextEdit;
}
class QGroupBox;
class QLabel;
class QStackedWidget;

// The properties of the selected photo of an album edition: its preview, file name and size,
// and its caption in the current editing language (title; for the carousel also description,
// custom HTML and the link its caption opens).
class SITELUNE_EXPORT ImagePropertyWidget : public QFrame
{
    Q_OBJECT
public:
    ImagePropertyWidget(QWidget *parent, GalleryObject *album, int context);
    ~ImagePropertyWidget() override;

    // The photo of that file of the album; an empty path shows nothing selected.
    void setImage(const QString &path);
    // The photo being edited, or null.
    ImageGallery *currentPhoto() const { return mPhoto; }

signals:
    void modified();

public slots:
    void onTypeTextContentChanged(int index);
    void onTextTitleOrDescriptionChange();

private slots:
    void writeBack();

private:
    void buildForm();
    void bindControls();
    void showContentPage(int index);

    GalleryObject *mAlbum;
    int mContext;
    QPointer<ImageGallery> mPhoto;
    QString mLang;
    ControlSynchronizer *mSynchronizer;
    // The bound values; written into the photo on every change.
    int mType = 1;
    QString mTitle;
    QString mDescription;
    QString mHtml;
    EntityLink *mPlaceholderLink;

    ImageWidget *mPreview = nullptr;
    QLabel *mNoSelection = nullptr;
    QGroupBox *mGroup = nullptr;
    QLabel *mFileName = nullptr;
    ComboBox *mTypeCombo = nullptr;
    QLabel *mInfos = nullptr;
    QStackedWidget *mStack = nullptr;
    LineEditSLRC *mTitleEdit = nullptr;
    BasicControls::PlainTextEdit *mDescriptionEdit = nullptr;
    BasicControls::PlainTextEdit *mHtmlEdit = nullptr;
    QLabel *mLinkLabel = nullptr;
    LinkWidget *mLinkWidget = nullptr;
    QLabel *mWarning = nullptr;
};
