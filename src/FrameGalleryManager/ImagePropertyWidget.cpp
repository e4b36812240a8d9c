/*
 * Shows a photo of an album and edits its texts, text kind and link. setImage() finds the photo by
 * file name and bindControls() copies its values into members, to which the controls are bound. An
 * edit makes the synchronizer emit modified(), on which writeBack() copies the members to the
 * photo and passes the signal on. The link is the exception: the link widget is given the photo's
 * own link object. Without a photo the same controls stay bound to empty values, but disabled.
 */
#include "ImagePropertyWidget.h"

#include "GalleryObject.h"
#include "ImageGallery.h"
#include "LocalizedGalleryImageData.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/ImagePicker/ImageWidget.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/BasicControls/PlainTextEdit.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using BasicControls::PlainTextEdit;

namespace {
// Compared with the context given to the constructor, so creators of the form must pass this value
// to get the full set of controls.
const int CarouselContext = 2;
}

ImagePropertyWidget::ImagePropertyWidget(QWidget *parent, GalleryObject *album, int context)
    : QFrame(parent)
    , mAlbum(album)
    , mContext(context)
    , mSynchronizer(new ControlSynchronizer(this))
    , mPlaceholderLink(new EntityLink(this))
{
    // Comes first, as the rest of the constructor works on the widgets it creates.
    buildForm();
    DrawUtils::setBootstrapColor(mWarning, ColorUtils::Warning);
    mPreview->setFixedSize(200, 150);
    mNoSelection->setMinimumHeight(150);
    mFileName->setMinimumHeight(30);
    setFrameShape(QFrame::StyledPanel);

    mTypeCombo->addItem(tr("Text content standard"), ImageGallery::TemplateText);
    mTypeCombo->addItem(tr("Text content custom HTML"), ImageGallery::CustomHtml);
    connect(mTypeCombo, QOverload<int>::of(&QComboBox::activated), this, &ImagePropertyWidget::onTypeTextContentChanged);
    // Connected once here, whereas the text controls are connected in bindControls(), after their
    // values are bound.
    mSynchronizer->connectControl(mLinkWidget);
    connect(mSynchronizer, &ControlSynchronizer::modified, this, &ImagePropertyWidget::writeBack);
    // Starts the form in its state without photo, with each control already bound to a member.
    setImage(QString());
    // Outside the carousel the text kind, description and link are hidden, leaving the title as
    // the text to edit. The hidden controls still exist and go on being bound.
    if (mContext != CarouselContext) {
        mTypeCombo->hide();
        mDescriptionEdit->hide();
        mLinkLabel->hide();
        mLinkWidget->hide();
        mWarning->hide();
    }
    showContentPage(0);
}

ImagePropertyWidget::~ImagePropertyWidget() = default;

void ImagePropertyWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *previewRow = new QHBoxLayout;
    previewRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    mPreview = new ImageWidget(this);
    mPreview->setObjectName(QStringLiteral("widget_image"));
    mPreview->setFitWholeImage(true);
    previewRow->addStretch(1);
    previewRow->addWidget(mPreview);
    previewRow->addStretch(1);
    layout->addLayout(previewRow);
    mNoSelection = new QLabel(tr("No selected image"), this);
    mNoSelection->setObjectName(QStringLiteral("label_no_selection"));
    mNoSelection->setAlignment(Qt::AlignCenter);
    mNoSelection->setWordWrap(true);
    layout->addWidget(mNoSelection);

    // Everything editable goes into this group, so that bindControls() can enable or disable it in
    // one call.
    mGroup = new QGroupBox(this);
    mGroup->setObjectName(QStringLiteral("groupBox_property"));
    auto *groupLayout = new QVBoxLayout(mGroup);
    auto *nameRow = new QHBoxLayout;
    mFileName = new QLabel(mGroup);
    mFileName->setObjectName(QStringLiteral("label_image_filename"));
    mFileName->setWordWrap(true);
    nameRow->addWidget(mFileName, 1);
    mTypeCombo = new ComboBox(mGroup);
    mTypeCombo->setObjectName(QStringLiteral("cb_type_content_banner"));
    nameRow->addWidget(mTypeCombo, 0, Qt::AlignRight);
    groupLayout->addLayout(nameRow);
    mInfos = new QLabel(mGroup);
    mInfos->setObjectName(QStringLiteral("label_image_infos"));
    mInfos->setWordWrap(true);
    groupLayout->addWidget(mInfos);

    mStack = new QStackedWidget(mGroup);
    mStack->setObjectName(QStringLiteral("stackedWidget"));
    auto *normalPage = new QWidget(mStack);
    normalPage->setObjectName(QStringLiteral("page_content_normal"));
    auto *normalLayout = new QVBoxLayout(normalPage);
    normalLayout->setContentsMargins(0, 0, 0, 0);
    mTitleEdit = new LineEditSLRC(normalPage);
    mTitleEdit->setObjectName(QStringLiteral("edit_title"));
    mTitleEdit->setPlaceholderText(tr("Title"));
    normalLayout->addWidget(mTitleEdit);
    mDescriptionEdit = new PlainTextEdit(normalPage);
    mDescriptionEdit->setObjectName(QStringLiteral("edit_comment"));
    mDescriptionEdit->setPlaceholderText(tr("Description"));
    mDescriptionEdit->setMinimumHeight(30);
    mDescriptionEdit->setMaximumHeight(120);
    normalLayout->addWidget(mDescriptionEdit);
    normalLayout->addStretch(1);
    // The order of insertion matters: this page becomes index 0 and the HTML page index 1, the
    // numbers showContentPage() is called with.
    mStack->addWidget(normalPage);
    auto *htmlPage = new QWidget(mStack);
    htmlPage->setObjectName(QStringLiteral("page_custom_html_content"));
    auto *htmlLayout = new QVBoxLayout(htmlPage);
    htmlLayout->setContentsMargins(0, 0, 0, 0);
    htmlLayout->addWidget(new QLabel(tr("Description custom HTML"), htmlPage));
    mHtmlEdit = new PlainTextEdit(htmlPage);
    mHtmlEdit->setObjectName(QStringLiteral("edit_custom_html"));
    mHtmlEdit->setPlaceholderText(tr("Type html code"));
    htmlLayout->addWidget(mHtmlEdit);
    mStack->addWidget(htmlPage);
    groupLayout->addWidget(mStack);

    mLinkLabel = new QLabel(tr("Image link"), mGroup);
    mLinkLabel->setObjectName(QStringLiteral("label_image_link"));
    groupLayout->addWidget(mLinkLabel);
    mLinkWidget = new LinkWidget(mGroup, {EntityLink::NoAction, EntityLink::MailLink, EntityLink::UrlLink,
                                          EntityLink::PageLink, EntityLink::FileLink});
    mLinkWidget->setObjectName(QStringLiteral("link_widget"));
    groupLayout->addWidget(mLinkWidget);
    mWarning = new QLabel(tr("You have to fill title or comment to activate link"), mGroup);
    mWarning->setObjectName(QStringLiteral("label_warning_link"));
    mWarning->setWordWrap(true);
    groupLayout->addWidget(mWarning);
    layout->addWidget(mGroup);
    layout->addStretch(1);
}

// Takes the full path of the photo, or an empty string for no selection. Preview, name and
// dimensions are read from the file, while the texts come from the album's entry with the same
// file name. Called at each change of selection, so it must bear being repeated.
void ImagePropertyWidget::setImage(const QString &path)
{
    if (path.isEmpty()) {
        mPreview->clearImage();
        mPreview->hide();
        mNoSelection->show();
    } else {
        mPreview->setImagePath(path);
        mPreview->show();
        mNoSelection->hide();
    }
    // Remembered for writeBack(), so that edits go to the language whose texts were loaded even if
    // the current page's language has changed since. Without a page manager it is empty.
    mLang = CurrentPageManager::instance() ? CurrentPageManager::instance()->lang() : QString();
    mFileName->setText(path.isEmpty() ? QString() : QFileInfo(path).fileName());
    const QSize size = path.isEmpty() ? QSize() : ImageUtils::imageSize(path);
    // An image of 800 by 600 shows as "800 x 600", followed by the file size in brackets. If no
    // valid size can be read, the line is cleared.
    if (size.isValid() && size.width() > 0)
        mInfos->setText(QStringLiteral("%1 x %2 (%3)").arg(size.width()).arg(size.height())
                            .arg(FileUtils::fileSizeToString(QFileInfo(path).size())));
    else
        mInfos->clear();

    mSynchronizer->setTopWidget(this);
    // Stays null for an empty path or a form without album, which disables the editing group.
    mPhoto = (!path.isEmpty() && mAlbum) ? mAlbum->imageByFileName(QFileInfo(path).fileName()) : nullptr;
    bindControls();

    // Runs again for each photo; without the unique flag every call would add a connection and the
    // slot would run several times for one change.
    connect(mTitleEdit, &QLineEdit::textChanged, this, &ImagePropertyWidget::onTextTitleOrDescriptionChange, Qt::UniqueConnection);
    connect(mDescriptionEdit, &PlainTextEdit::modified, this, &ImagePropertyWidget::onTextTitleOrDescriptionChange, Qt::UniqueConnection);
    // Called directly because textChanged is not emitted when the new title equals the old one, as
    // between two untitled photos.
    onTextTitleOrDescriptionChange();
}

void ImagePropertyWidget::bindControls()
{
    // Filling the controls is not an edit. If the synchronizer's modified() got through,
    // writeBack() would run and create language data for a photo that was only looked at. The
    // block lasts until the function returns.
    const QSignalBlocker blocker(mSynchronizer);
    if (mPhoto) {
        mType = mPhoto->textContentType();
        // Read only: a photo looked at stays as it was, its language's texts made by the first
        // edit (writeBack()).
        auto *data = qobject_cast<LocalizedGalleryImageData *>(mPhoto->getLangData(mLang, false));
        mTitle = data ? data->title() : QString();
        mDescription = data ? data->description() : QString();
        mHtml = data ? data->html() : QString();
    } else {
        // Without a photo the members are reset, so the texts of the previous one do not linger in
        // the disabled form.
        mType = ImageGallery::TemplateText;
        mTitle.clear();
        mDescription.clear();
        mHtml.clear();
    }
    // The controls receive the addresses of the members, which is why these values cannot be local
    // variables.
    mTypeCombo->bindIntValue(&mType, mSynchronizer);
    mTitleEdit->bindValue(&mTitle, mSynchronizer);
    mDescriptionEdit->bindValue(&mDescription);
    mHtmlEdit->bindValue(&mHtml);
    mSynchronizer->connectControl(mDescriptionEdit);
    mSynchronizer->connectControl(mHtmlEdit);
    // The placeholder, owned by this form, gives the link widget an object to work on when there
    // is no photo, and keeps it off the previous photo's link.
    mLinkWidget->setLink(mPhoto ? mPhoto->link() : mPlaceholderLink);
    showContentPage(mType == ImageGallery::CustomHtml ? 1 : 0);
    mGroup->setEnabled(mPhoto != nullptr);
}

// Relies on the members already holding the edited values when the synchronizer emits modified().
// The link needs no copy, as the widget was given the photo's own.
void ImagePropertyWidget::writeBack()
{
    if (mPhoto) {
        mPhoto->setTextContentType(mType);
        // Passing true asks for the language's texts to be created if missing, so they come into
        // being with the first edit.
        if (auto *data = qobject_cast<LocalizedGalleryImageData *>(mPhoto->getLangData(mLang, true))) {
            data->setTitle(mTitle);
            data->setDescription(mDescription);
            data->setHtml(mHtml);
        }
    }
    emit modified();
}

void ImagePropertyWidget::onTextTitleOrDescriptionChange()
{
    // Either text is enough: an empty title with the description "Beach" enables the link, and
    // only two empty texts disable it.
    const bool enabled = !mTitleEdit->text().isEmpty() || !mDescriptionEdit->toPlainText().isEmpty();
    mLinkWidget->setEnabled(enabled);
    // Elsewhere the constructor has hidden the warning, and setVisible(true) would bring it back.
    if (mContext == CarouselContext)
        mWarning->setVisible(!enabled);
}

// Runs on the user's choice only, since activated is not emitted when the combo box is set from
// code; bindControls() therefore picks the page itself. This switches the page, while the type is
// stored through mType and writeBack().
void ImagePropertyWidget::onTypeTextContentChanged(int index)
{
    const int type = mTypeCombo->itemData(index).toInt();
    if (type == ImageGallery::TemplateText)
        showContentPage(0);
    else if (type == ImageGallery::CustomHtml)
        showContentPage(1);
}

// A page whose vertical policy is Ignored does not count in the stack's height, so the hidden
// pages get it and the shown one gets Preferred. The final updateGeometry() tells the parent
// layout that the height may have changed.
void ImagePropertyWidget::showContentPage(int index)
{
    // The stack takes the height of the page shown, not of the tallest one.
    for (int i = 0; i < mStack->count(); ++i)
        mStack->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    mStack->setCurrentIndex(index);
    mStack->updateGeometry();
}
