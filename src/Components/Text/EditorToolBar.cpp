#include "EditorToolBar.h"

#include "FontManagerWidget.h"
#include "ImageAddon.h"
#include "LineHeightAddon.h"
#include "LinkAddon.h"
#include "StyleAddon.h"
#include "StyleManagerWidget.h"
#include "WebViewEditorSL.h"
#include "ui_EditorToolBar.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/FrameProjectManager/SLDialog.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/common/BasicControls/ComboTextEditor.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarncommon/Text/StringUtils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString iconFolder = QStringLiteral(":/Components/Text/icons/");
const int defaultLineHeight = 143;
const QString defaultColor = QStringLiteral("#000000");

int toLineHeightPercent(double lineHeight)
{
    return int(std::round(lineHeight * 100.0));
}

} // namespace

EditorToolBar::EditorToolBar(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , mForm(new Ui::EditorToolBar)
    , mStyleManager(Project::instance() ? TextStyleManager::instance() : nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setAutoFillBackground(true);
    buildForm();

    mLineHeightAddon = new LineHeightAddon(this);
    mLineHeightAddon->setHorizontalOffset(-20);
    connect(this, &EditorToolBar::moved, mLineHeightAddon, &AddonWidget::onDeltaMoveRequest);
    connect(mLineHeightAddon, &LineHeightAddon::resetRequested, this, &EditorToolBar::resetLineHeight);
    mLineHeightAddon->spinBox()->setFixedWidth(55);
    mLineHeightAddon->setRange(50, 500);
    mLineHeightAddon->setValue(defaultLineHeight);
    mLineHeightAddon->spinBox()->setSuffix(QStringLiteral("%"));
    mLineHeightAddon->spinBox()->setButtonSymbols(QAbstractSpinBox::NoButtons);
    mLineHeightAddon->spinBox()->setAlignment(Qt::AlignRight);
    connect(mForm->pbLineHeight, &QToolButton::clicked, mLineHeightAddon, &QWidget::show);

    mColorButton = new ColorPickerButton(this, false, QColor(), nullptr);
    mColorButton->setObjectName(QStringLiteral("colorButton"));
    const int side = mForm->cbFontFamily->height() + 2;
    mColorButton->setFixedSize(side, side);
    mColorButton->setToolTip(tr("Select text color- [from Editor]"));
    mForm->row1->insertWidget(4, mColorButton);

    mForm->cbHeading->addItem(QStringLiteral("--"), QStringLiteral("--"));
    for (int level = 1; level <= 6; ++level) {
        const QString text = QStringLiteral("H%1").arg(level);
        mForm->cbHeading->addItem(text, text);
    }
    initCombos(false);
    setFixedSize(minimumSizeHint());

    installEventFilter(this);
    mForm->pbBold->installEventFilter(this);
    mForm->pbItalic->installEventFilter(this);
    mForm->pbUnderline->installEventFilter(this);
    fillStyleCombo(QString());
    mForm->cbStyles->showStyle(TextStyleManager::stylesPlaceholder());
    QTimer::singleShot(500, this, [this] { mReady = true; });
}

EditorToolBar::~EditorToolBar()
{
    delete mForm;
}

void EditorToolBar::setIcon(QToolButton *button, const QString &icon)
{
    button->setIcon(QIcon(iconFolder + icon));
    button->setProperty("iconName", icon);
}

void EditorToolBar::buildForm()
{
    mForm->setupUi(this);
    Ui::EditorToolBar &f = *mForm;
    f.panel->setMouseTracking(true);
    f.cbFontFamily->setMaxVisibleItems(25);
    f.cbFontFamily->view()->setMinimumWidth(150);
    f.cbHeading->view()->setMinimumWidth(50);
    const struct {
        QToolButton *button;
        const char *icon;
    } icons[] = {{f.pbPicture, "pic.png"},
                 {f.pbUnlink, "unlink.png"},
                 {f.pbLink, "link.png"},
                 {f.pbStyleAdd, "new_style.png"},
                 {f.pbStyleManager, "style_manager.png"},
                 {f.pbBold, "bold.png"},
                 {f.pbItalic, "italic.png"},
                 {f.pbUnderline, "underline.png"},
                 {f.pbClearFormat, "clear_format.png"},
                 {f.pbUnorderedList, "unorderedlist.png"},
                 {f.pbOrderedList, "orderedlist.png"},
                 {f.pbOutdent, "outdent.png"},
                 {f.pbIndent, "indent.png"},
                 {f.pbLineHeight, "lineHeight.png"},
                 {f.pbAL, "al.png"},
                 {f.pbAC, "ac.png"},
                 {f.pbAR, "ar.png"},
                 {f.pbAJ, "aj.png"}};
    for (const auto &entry : icons)
        setIcon(entry.button, QLatin1String(entry.icon));
    mLineHeightIcon = QStringLiteral("lineHeight.png");
    mPictureIcon = QStringLiteral("pic.png");
    f.pbUnlink->setEnabled(false);
    // Hidden for images, the button keeps its place in the row.
    QSizePolicy keep = f.pbAJ->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    f.pbAJ->setSizePolicy(keep);

    // Checking one alignment unchecks the others; none checked is allowed.
    mAlignGroup = new QButtonGroup(this);
    mAlignGroup->setExclusive(false);
    for (QToolButton *button : {f.pbAL, f.pbAC, f.pbAR, f.pbAJ})
        mAlignGroup->addButton(button);
    connect(mAlignGroup, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            [this](QAbstractButton *clicked) {
                if (!clicked->isChecked())
                    return;
                for (QAbstractButton *other : mAlignGroup->buttons()) {
                    if (other != clicked)
                        other->setChecked(false);
                }
            });
}

void EditorToolBar::setEditor(WebViewEditorSL *view)
{
    mEditor = view;
    if (!view)
        return;
    Ui::EditorToolBar &f = *mForm;
    connect(view, &WebViewEditorSL::formatChanged, this, &EditorToolBar::refresh);
    connect(f.cbFontFamily, qOverload<const QString &>(&QComboBox::activated), this,
            &EditorToolBar::onFontFamilyActivated);
    connect(f.cbFontSize, qOverload<const QString &>(&QComboBox::activated), view, &WebViewEditorSL::setFontSize);
    connect(f.cbFontSize, &ComboTextEditor::editActivated, view, &WebViewEditorSL::setFontSize);
    connect(mColorButton, &ColorPickerButton::colorSelected, view, &WebViewEditorSL::setColor);
    connect(f.pbPicture, &QToolButton::clicked, this, &EditorToolBar::onImageClicked);
    connect(f.pbUnlink, &QToolButton::clicked, view, &WebViewEditorSL::unlink);
    connect(f.pbLink, &QToolButton::clicked, this, &EditorToolBar::onLinkClicked);
    connect(f.cbStyles, qOverload<int>(&QComboBox::activated), this, &EditorToolBar::handleStyle);
    connect(f.pbStyleAdd, &QToolButton::clicked, this, &EditorToolBar::onStyleAddClicked);
    connect(f.pbStyleManager, &QToolButton::clicked, this, &EditorToolBar::onStyleManagerClicked);
    connect(f.pbBold, &QToolButton::clicked, view, &WebViewEditorSL::toggleBold);
    connect(f.pbItalic, &QToolButton::clicked, view, &WebViewEditorSL::toggleItalic);
    connect(f.pbUnderline, &QToolButton::clicked, view, &WebViewEditorSL::toggleUnderline);
    connect(f.pbClearFormat, &QToolButton::clicked, view, &WebViewEditorSL::clearFormat);
    connect(f.pbUnorderedList, &QToolButton::clicked, view, &WebViewEditorSL::toggleUnorderedList);
    connect(f.pbOrderedList, &QToolButton::clicked, view, &WebViewEditorSL::toggleOrderedList);
    connect(f.pbOutdent, &QToolButton::clicked, view, &WebViewEditorSL::outdent);
    connect(f.pbIndent, &QToolButton::clicked, view, &WebViewEditorSL::indent);
    connect(f.pbAL, &QToolButton::clicked, view, &WebViewEditorSL::toggleAlignLeft);
    connect(f.pbAC, &QToolButton::clicked, view, &WebViewEditorSL::toggleAlignCenter);
    connect(f.pbAR, &QToolButton::clicked, view, &WebViewEditorSL::toggleAlignRight);
    connect(f.pbAJ, &QToolButton::clicked, view, &WebViewEditorSL::toggleAlignJustify);
    connect(f.cbHeading, qOverload<const QString &>(&QComboBox::activated), view, &WebViewEditorSL::setHeading);
    connect(mLineHeightAddon->spinBox(), qOverload<int>(&QSpinBox::valueChanged), view,
            &WebViewEditorSL::setLineHeight);
    connect(mLineHeightAddon->spinBox(), qOverload<int>(&QSpinBox::valueChanged), mLineHeightAddon,
            [this] { mLineHeightAddon->activateWindow(); });
    if (mStyleManager)
        connect(mStyleManager.data(), &TextStyleManager::modified, this, &EditorToolBar::onStylesModifed);
    connect(view, &WebViewEditorSL::imageDoubleClicked, this,
            &EditorToolBar::onImageSettingsClickedDelayedForDoubleClick);
    connect(view, &QWebView::linkClicked, this, &EditorToolBar::onLinkClicked);
}

void EditorToolBar::refresh(WebViewEditorFormatSL format)
{
    Ui::EditorToolBar &f = *mForm;
    mBoldFromStyle = mItalicFromStyle = mUnderlineFromStyle = false;
    mNoBoldVariant = mNoItalicVariant = false;

    f.pbBold->setChecked(format.bold);
    f.pbItalic->setChecked(format.italic);
    f.pbUnderline->setChecked(format.underline);
    mColorButton->setColor(format.fontColor);
    checkAlignment(format.align, format.isList);

    const int heading = format.heading.isEmpty() ? 0 : f.cbHeading->findText(format.heading.toUpper());
    f.cbHeading->setCurrentIndex(qMax(0, heading));

    const int style = f.cbStyles->findData(format.style, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (style != -1 && !format.style.isEmpty())
        f.cbStyles->setCurrentIndex(style);
    else
        f.cbStyles->showStyle(TextStyleManager::stylesPlaceholder());

    const int family = format.fontFamily.isEmpty()
                           ? -1
                           : f.cbFontFamily->findText(format.fontFamily, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (family == -1) {
        f.cbFontFamily->showStyle(WebFontManager::defaultFontFamily);
    } else {
        f.cbFontFamily->setCurrentIndex(family);
        applyFontOnGUI(format.fontFamily);
    }
    mLastFontIndex = f.cbFontFamily->currentIndex();

    const int size = f.cbFontSize->findText(format.fontSize, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (size != -1)
        f.cbFontSize->setCurrentIndex(size);
    else
        f.cbFontSize->showStyle(format.fontSize);

    int lineHeight = toLineHeightPercent(format.lineHeight);
    const TextStyle *reference = mStyleManager && !mCurrentStyleId.isEmpty()
                                     ? mStyleManager->styleById(mCurrentStyleId)
                                     : nullptr;
    if (reference) {
        if (lineHeight == defaultLineHeight)
            lineHeight = reference->lineHeight();
        mLineHeightIcon = lineHeight == reference->lineHeight() ? QStringLiteral("lineHeight.png")
                                                                : QStringLiteral("lineHeight_mod.png");
    } else if (mCurrentStyleId.isEmpty()) {
        mLineHeightIcon = lineHeight == defaultLineHeight ? QStringLiteral("lineHeight.png")
                                                          : QStringLiteral("lineHeight_mod.png");
    }
    setIcon(f.pbLineHeight, mLineHeightIcon);
    mLineHeightAddon->setValue(lineHeight);

    if (format.hasImage) {
        mImageSelected = true;
        showImageAlignment(true);
        const QString align = format.image.value(QStringLiteral("align"));
        f.pbAL->setChecked(align == QLatin1String("left"));
        f.pbAC->setChecked(align == QLatin1String("center"));
        f.pbAR->setChecked(align == QLatin1String("right"));
        MObject *parsed = MObject::newInstanceFromXmlData(format.image.value(QStringLiteral("entity")));
        if (auto *image = qobject_cast<EntityRefImageTexted *>(parsed)) {
            mImage.copyFrom(image);
            mImage.transformation().setFixedSize(QSize(format.image.value(QStringLiteral("width")).toInt(),
                                                       format.image.value(QStringLiteral("height")).toInt()));
        }
        delete parsed;
        mImageTitle = format.image.value(QStringLiteral("title"));
        mImagePercentMode = format.image.value(QStringLiteral("percentMode")) == QLatin1String("true");
        mImageMargins = {format.margin[0], format.margin[1], format.margin[2], format.margin[3]};
        mPictureIcon = QStringLiteral("pic_settings.png");
    } else {
        mImageSelected = false;
        showImageAlignment(false);
        mImage.setKey(QString());
        mImageTitle.clear();
        mImagePercentMode = false;
        mPictureIcon = QStringLiteral("pic.png");
    }
    setIcon(f.pbPicture, mPictureIcon);

    if (format.hasLink) {
        f.pbUnlink->setEnabled(true);
        const QString xml = format.link.value(QStringLiteral("entity"));
        if (!xml.isEmpty()) {
            MObject *parsed = MObject::newInstanceFromXmlData(xml);
            if (auto *link = qobject_cast<EntityLink *>(parsed))
                mLink.copyFrom(link);
            delete parsed;
        }
        mLinkText = format.link.value(QStringLiteral("text"));
        mLinkTooltip = format.link.value(QStringLiteral("tooltip"));
        if (mLinkText.startsWith(QLatin1String("<img")))
            mImageSelected = true;
    } else {
        f.pbUnlink->setEnabled(false);
        const EntityLink empty;
        mLink.copyFrom(&empty);
        mLinkText = mEditor ? mEditor->selectedText() : QString();
    }

    if (!format.style.isEmpty()) {
        applyStyleOnGUI(format.style);
        mCurrentStyleId = format.style;
    } else {
        mCurrentStyleId.clear();
    }
}

void EditorToolBar::checkAlignment(const QString &align, bool isList)
{
    Ui::EditorToolBar &f = *mForm;
    for (QToolButton *button : {f.pbAL, f.pbAC, f.pbAR, f.pbAJ})
        button->setChecked(false);
    if (isList)
        return;
    f.pbAL->setChecked(align == QLatin1String("left"));
    f.pbAC->setChecked(align == QLatin1String("center"));
    f.pbAR->setChecked(align == QLatin1String("right"));
    f.pbAJ->setChecked(align == QLatin1String("justify"));
}

void EditorToolBar::showImageAlignment(bool image)
{
    Ui::EditorToolBar &f = *mForm;
    setIcon(f.pbAL, image ? QStringLiteral("image_al.png") : QStringLiteral("al.png"));
    setIcon(f.pbAC, image ? QStringLiteral("image_ac.png") : QStringLiteral("ac.png"));
    setIcon(f.pbAR, image ? QStringLiteral("image_ar.png") : QStringLiteral("ar.png"));
    f.pbAJ->setVisible(!image);
}

int EditorToolBar::currentAlignment() const
{
    const Ui::EditorToolBar &f = *mForm;
    if (f.pbAL->isChecked())
        return 1;
    if (f.pbAC->isChecked())
        return 2;
    if (f.pbAR->isChecked())
        return 3;
    if (f.pbAJ->isChecked())
        return 4;
    return 0;
}

void EditorToolBar::applyStyleOnGUI(QString styleId)
{
    const TextStyle *style = mStyleManager ? mStyleManager->styleById(styleId) : nullptr;
    if (!style)
        return;
    Ui::EditorToolBar &f = *mForm;
    bool modified = false;
    const struct {
        QToolButton *button;
        bool *lock;
        bool fromStyle;
    } attributes[] = {{f.pbBold, &mBoldFromStyle, style->isBold()},
                      {f.pbItalic, &mItalicFromStyle, style->isItalic()},
                      {f.pbUnderline, &mUnderlineFromStyle, style->isUnderline()}};
    for (const auto &attribute : attributes) {
        if (attribute.button->isChecked()) {
            modified = true;
            continue;
        }
        *attribute.lock = attribute.fromStyle;
        attribute.button->setChecked(attribute.fromStyle);
    }
    const QString family = f.cbFontFamily->currentStyleName();
    if (family != WebFontManager::defaultFontFamily && family != style->font())
        modified = true;
    const QString size = f.cbFontSize->currentStyleName();
    if (size != WebFontManager::defaultFontSize && size != style->fontSize())
        modified = true;
    if (mLineHeightAddon->spinBox()->value() != style->lineHeight())
        modified = true;
    const QColor color = mColorButton->currentColor();
    if (color != style->color() && color != QColor(defaultColor))
        modified = true;
    if (currentAlignment() != style->align() || modified)
        f.cbStyles->showStyle(QLatin1Char('*') + style->name());
}

void EditorToolBar::applyFontOnGUI(QString family)
{
    const WebFontManager *fonts = Project::instance() ? WebFontManager::instance() : nullptr;
    const WebFont *font = fonts ? fonts->fontByName(family) : nullptr;
    if (!font)
        return;
    mNoBoldVariant = !font->canBeBold();
    mNoItalicVariant = !font->canBeItalic();
}

QString EditorToolBar::lockMessage(QObject *button) const
{
    const Ui::EditorToolBar &f = *mForm;
    bool fromStyle = false;
    bool noVariant = false;
    if (button == f.pbBold) {
        fromStyle = mBoldFromStyle;
        noVariant = mNoBoldVariant;
    } else if (button == f.pbItalic) {
        fromStyle = mItalicFromStyle;
        noVariant = mNoItalicVariant;
    } else if (button == f.pbUnderline) {
        fromStyle = mUnderlineFromStyle;
    }
    if (fromStyle)
        return tr("This is not possible to remove this formatting from a style.");
    if (noVariant) {
        return tr("You cannot apply this formatting with this font. This is a Webfont and there is no bold "
                  "variation of this font.");
    }
    return QString();
}

bool EditorToolBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != this) {
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                           || type == QEvent::MouseButtonDblClick;
        const QString message = mouse ? lockMessage(watched) : QString();
        if (message.isEmpty())
            return QWidget::eventFilter(watched, event);
        if (type == QEvent::MouseButtonRelease) {
            auto *widget = static_cast<QWidget *>(watched);
            mLastLockMessage = message;
            QToolTip::showText(widget->mapToGlobal(static_cast<QMouseEvent *>(event)->pos()), message, widget);
        }
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool forEditor = key->key() == Qt::Key_Escape || key->matches(QKeySequence::SelectAll)
                           || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    if (forEditor && mEditor) {
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(mEditor, &copy);
        return true;
    }
    if (type == QEvent::KeyPress && key->matches(QKeySequence::Save))
        emit GuiSignalHandler::instance()->InspectorWidget_saveRequested();
    return QWidget::eventFilter(watched, event);
}

void EditorToolBar::wheelEvent(QWheelEvent *event)
{
    if (!mEditor)
        return;
    QWheelEvent copy(event->posF(), event->globalPosF(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                     event->modifiers(), event->phase(), event->inverted());
    QApplication::sendEvent(mEditor, &copy);
}

void EditorToolBar::initCombos()
{
    initCombos(false);
}

void EditorToolBar::initCombos(bool stylesOnly)
{
    Ui::EditorToolBar &f = *mForm;
    fillStyleCombo(QString());
    const int current = mCurrentStyleId.isEmpty() ? -1 : f.cbStyles->findData(mCurrentStyleId);
    if (current != -1)
        f.cbStyles->setCurrentIndex(current);
    else
        f.cbStyles->showStyle(TextStyleManager::stylesPlaceholder());
    if (stylesOnly)
        return;
    initFontCombo();
    f.cbFontSize->clear();
    WebFontManager::fillFontSizeCombo(f.cbFontSize);
    f.cbFontSize->setValidator(new QIntValidator(6, 176, f.cbFontSize));
    f.cbFontSize->setInsertPolicy(QComboBox::NoInsert);
}

void EditorToolBar::initFontCombo()
{
    ComboTextEditor *combo = mForm->cbFontFamily;
    combo->clear();
    combo->setMaxVisibleItems(25);
    combo->view()->setMinimumWidth(150);
    const QMap<QString, QString> &safe = WebFontManager::safeFonts();
    for (auto it = safe.cbegin(); it != safe.cend(); ++it)
        combo->addItem(it.key());
    const WebFontManager *fonts = Project::instance() ? WebFontManager::instance() : nullptr;
    if (fonts && !fonts->fonts().isEmpty()) {
        combo->insertSeparator(combo->count());
        for (const WebFont *font : fonts->fonts())
            combo->addItem(font->name(), QStringLiteral("WebFont"));
    }
    combo->insertSeparator(combo->count());
    combo->addItem(tr("Add more fonts") + QStringLiteral("..."), QStringLiteral("help"));
}

void EditorToolBar::fillStyleCombo(const QString &name)
{
    ComboTextEditor *combo = mForm->cbStyles;
    combo->clear();
    if (mStyleManager) {
        for (const TextStyle *style : mStyleManager->styles())
            combo->addItem(style->name(), style->styleId());
    }
    if (!name.isEmpty() && combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) != -1)
        combo->showStyle(name);
}

void EditorToolBar::handleStyle(int)
{
    if (mEditor)
        mEditor->setStyle(mForm->cbStyles->currentData().toString());
}

void EditorToolBar::onFontFamilyActivated(QString family)
{
    ComboTextEditor *combo = mForm->cbFontFamily;
    if (combo->currentData().toString() == QLatin1String("help")) {
        combo->setCurrentIndex(mLastFontIndex);
        showWebFontManager();
    } else if (mEditor) {
        mEditor->setFontFamily(family);
    }
    mLastFontIndex = combo->currentIndex();
}

void EditorToolBar::onStyleAddClicked()
{
    StyleAddon addon(this);
    // One style a name: taken again, the same name makes no second style.
    QStringList taken;
    addon.execThen([this, &addon, &taken] {
        if (taken.contains(addon.styleName()))
            return;
        taken << addon.styleName();
        createStyle(addon.styleName());
    });
}

void EditorToolBar::createStyle(QString name)
{
    if (!mStyleManager)
        return;
    Ui::EditorToolBar &f = *mForm;
    auto *style = new TextStyle;
    style->setName(StringUtils::findNoExistantName(mStyleManager->styleNames(), name, QStringLiteral("%1"), QString()));
    style->setBold(f.pbBold->isChecked());
    style->setItalic(f.pbItalic->isChecked());
    style->setUnderline(f.pbUnderline->isChecked());
    if (f.cbFontFamily->currentIndex() != -1 && f.cbFontFamily->currentText() != WebFontManager::defaultFontFamily) {
        const bool web = f.cbFontFamily->currentData().toString() == QLatin1String("WebFont");
        style->setFont(f.cbFontFamily->currentText(), web ? 1 : 0);
    }
    if (f.cbFontSize->currentIndex() != -1 && f.cbFontSize->currentText() != WebFontManager::defaultFontSize)
        style->setFontSize(f.cbFontSize->currentText());
    const int lineHeight = mLineHeightAddon->spinBox()->value();
    if (lineHeight != defaultLineHeight)
        style->setLineHeight(lineHeight);
    const QColor color = mColorButton->currentColor();
    if (color.isValid() && color != QColor(defaultColor))
        style->setColor(color);
    style->setAlign(currentAlignment());
    QString error;
    if (!mStyleManager->keepChange([this, style] { mStyleManager->addStyle(style); }, &error)) {
        delete style;
        StyleManagerWidget::warnNotSaved(this, error);
        return;
    }
    if (mEditor) {
        mEditor->addStyle(style->styleId(), style->toCss(true));
        mEditor->clearFormat();
        mEditor->setStyle(style->styleId());
    }
    fillStyleCombo(style->name());
}

void EditorToolBar::onStyleManagerClicked()
{
    SLDialog dialog(this);
    WidgetUtils::removeHelpToolBarButtonOnWindows(&dialog);
    dialog.setWindowTitle(tr("Style Manager - Window from editor ToolBar"));
    dialog.setMinimumWidth(800);
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new StyleManagerWidget(&dialog);
    layout->addWidget(list);
    auto *close = new Button(LocalisationTools::trQtMessages(LocalisationTools::MsgClose), &dialog);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::close);
    connect(list, &StyleManagerWidget::requestClosingForShowhingUsage, &dialog, &QDialog::close, Qt::QueuedConnection);
    dialog.exec();
}

void EditorToolBar::onStylesModifed()
{
    if (mEditor)
        mEditor->reloadStyles();
    initCombos(true);
}

void EditorToolBar::showWebFontManager()
{
    SLDialog dialog(this);
    dialog.setWindowTitle(tr("WebFont Manager"));
    WidgetUtils::removeHelpToolBarButtonOnWindows(&dialog);
    auto *layout = new QHBoxLayout(&dialog);
    layout->addWidget(new FontManagerWidget(&dialog));
    dialog.setGeometry(QRect(pos(), QSize(650, 300)));
    dialog.setFixedHeight(dialog.minimumSizeHint().height());
    dialog.setMinimumWidth(600);
    dialog.exec();
    initFontCombo();
    mForm->cbFontFamily->setCurrentIndex(mLastFontIndex);
    if (mEditor)
        mEditor->loadWebFonts();
}

void EditorToolBar::onImageClicked()
{
    if (mImageSelected)
        onImageSettingsClicked();
    else
        onImageManager();
}

void EditorToolBar::onImageSettingsClickedDelayedForDoubleClick()
{
    QTimer::singleShot(0, this, &EditorToolBar::onImageSettingsClicked);
}

void EditorToolBar::onImageManager()
{
    ResourcesDialogExplorer explorer(this, 0, mImage.key());
    explorer.setWindowTitle(tr("Image Manager - Window from editor ToolBar"));
    // Taken again, the same picture is not put in twice.
    QString inserted;
    explorer.execThen([this, &explorer, &inserted] {
        const QString key = explorer.selectedFiles().value(0);
        if (key.isEmpty() || key == inserted)
            return;
        inserted = key;
        mImage.setKey(key);
        if (mEditor)
            mEditor->CreateImage(&mImage, mImagePercentMode);
    });
}

void EditorToolBar::onImageSettingsClicked()
{
    ImageAddon addon(this);
    addon.setTitle(mImageTitle);
    addon.setPercentMode(mImagePercentMode);
    addon.setNaturalSize(mImage.imageSize(Project::instance()));
    const QSize shown = mImage.transformation().fixedSize();
    addon.setImageSize(shown);
    addon.setMargins(mImageMargins);
    addon.setImageRef(&mImage);
    addon.setScalingMode(mImage.transformation().imageScaling());
    bool removed = false;
    addon.execThen([this, &addon, &removed] { takeImageSettings(addon, removed); });
    if (mEditor)
        mEditor->activateWindow();
}

void EditorToolBar::takeImageSettings(const ImageAddon &addon, bool &removed)
{
    if (mEditor && !addon.hasImage()) {
        // The picture was removed in the dialog: so is the selected image from the text.
        if (!removed)
            mEditor->removeSelection();
        removed = true;
    } else if (mEditor) {
        const QSize shown = mImage.transformation().fixedSize();
        // OK with nothing changed leaves the text as it is, unmodified.
        bool changed = false;
        if (addon.imageRef().key() != mImage.key()) {
            mImage.setKey(addon.imageRef().key());
            mImage.setFixedSize(mImage.imageSize(Project::instance()));
            mImageTitle.clear();
            mImagePercentMode = addon.isPercentMode();
            mEditor->CreateImage(&mImage, mImagePercentMode);
            changed = true;
        }
        if (addon.isPercentMode() != mImagePercentMode) {
            mImagePercentMode = addon.isPercentMode();
            mEditor->switchImagePercentMode(mImagePercentMode);
            mImage.transformation().setPercentMode(mImagePercentMode);
            changed = true;
        }
        if (addon.title() != mImageTitle) {
            mImageTitle = addon.title();
            mEditor->modifyImageTitle(mImageTitle);
            mImage.setTooltip(mImageTitle);
            changed = true;
        }
        if (addon.margins() != mImageMargins) {
            mImageMargins = addon.margins();
            mEditor->modifyImageMargin(mImageMargins);
            changed = true;
        }
        if (!addon.isPercentMode() && addon.imageSize() != shown) {
            mImage.setFixedSize(addon.imageSize());
            mEditor->modifyImageSize(addon.imageSize());
            changed = true;
        }
        if (addon.scalingMode() != mImage.transformation().imageScaling()) {
            mImage.transformation().setImageScaling(addon.scalingMode());
            changed = true;
        }
        if (changed)
            mEditor->modifyImageData(&mImage);
        mEditor->refreshFormat();
        QPointer<WebViewEditorSL> view = mEditor;
        QTimer::singleShot(100, this, [view] {
            if (view && view->isActive())
                view->refreshFormat();
        });
    }
}

void EditorToolBar::onLinkClicked()
{
    if (!mReady)
        return;
    LinkAddon addon(this);
    addon.setLink(&mLink);
    addon.setLinkText(mLinkText);
    addon.setLinkTooltip(mLinkTooltip);
    addon.setImageSelected(mImageSelected);
    // Taken again, the same link is not made twice.
    bool made = false;
    EntityLink madeLink;
    QStringList madeTexts;
    addon.execThen([&] {
        EntityLink chosen;
        QString text;
        QString tooltip;
        addon.getLinkData(&chosen, text, tooltip);
        if (!mEditor || (made && chosen.equals(&madeLink) && madeTexts == QStringList{text, tooltip}))
            return;
        made = true;
        madeLink.copyFrom(&chosen);
        madeTexts = QStringList{text, tooltip};
        takeLink(chosen, text, tooltip);
    });
}

void EditorToolBar::takeLink(EntityLink &chosen, const QString &text, const QString &tooltip)
{
    const bool unlinked = chosen.type() == 0 || chosen.isEmpty();
    // OK with nothing changed leaves the text as it is, unmodified. The text keeps a link's
    // tooltip beside it, not in it.
    EntityLink held;
    held.copyFrom(&mLink);
    held.setTooltip(chosen.tooltip());
    if (unlinked ? !mForm->pbUnlink->isEnabled()
                 : chosen.equals(&held) && (mImageSelected || (text == mLinkText && tooltip == mLinkTooltip)))
        return;
    if (unlinked)
        mEditor->unlink();
    else if (mImageSelected)
        mEditor->createLink(&chosen, QString(), QString());
    else if (!text.isEmpty())
        mEditor->createLink(&chosen, text, tooltip);
    else
        mEditor->createLink(&chosen, tr("My link"), tooltip);
}

void EditorToolBar::resetLineHeight()
{
    const TextStyle *style = mStyleManager && !mCurrentStyleId.isEmpty() ? mStyleManager->styleById(mCurrentStyleId)
                                                                          : nullptr;
    const int value = style ? style->lineHeight() : defaultLineHeight;
    mLineHeightAddon->setValue(value);
    if (mEditor)
        mEditor->setLineHeight(value);
}

void EditorToolBar::moveAccordingToViewport(QPoint point)
{
    auto *designer = qobject_cast<PageLayoutEditor *>(parentWidget());
    if (!designer)
        return;
    const QWidget *viewport = designer->viewport();
    const int top = viewport->mapToGlobal(QPoint(0, 0)).y() - height() - 10;
    const int bottom = top + viewport->height();
    if (point.y() < top) {
        mDetached = true;
        move(insideWindowX(point.x()), top);
        return;
    }
    mLastPosition = point;
    if (point.y() > bottom) {
        hide();
        return;
    }
    show();
    move(insideWindowX(point.x()), point.y());
}

int EditorToolBar::insideWindowX(int x) const
{
    // Placed at a text's left edge, the bar would run past the window for a text at the right.
    const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return x;
    const int left = window->mapToGlobal(QPoint(0, 0)).x();
    return qMax(left, qMin(x, left + window->width() - width()));
}

void EditorToolBar::moveAccordingToViewport()
{
    auto *designer = qobject_cast<PageLayoutEditor *>(parentWidget());
    const QWidget *view = designer ? designer->textEditor() : nullptr;
    if (!view)
        return;
    moveAccordingToViewport(view->mapToGlobal(QPoint(0, 0)) - QPoint(0, 10 + height()));
}

void EditorToolBar::onParentScroll(int dx, int dy)
{
    if (!qobject_cast<PageLayoutEditor *>(parentWidget()) || mDetached)
        return;
    mLastPosition += QPoint(dx, dy);
    moveAccordingToViewport(mLastPosition);
}

void EditorToolBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().x() < handleWidth()) {
        mDragging = true;
        setCursor(Qt::ClosedHandCursor);
        mGrabOffset = event->globalPos() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void EditorToolBar::mouseMoveEvent(QMouseEvent *event)
{
    if (mDragging && (event->buttons() & Qt::LeftButton)) {
        const QPoint old = pos();
        move(event->globalPos() - mGrabOffset);
        emit moved(old - pos());
        mDetached = true;
        event->accept();
        return;
    }
    setCursor(event->pos().x() < handleWidth() ? Qt::OpenHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void EditorToolBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().x() < handleWidth()) {
        mDragging = false;
        setCursor(Qt::OpenHandCursor);
    }
    QWidget::mouseReleaseEvent(event);
}

void EditorToolBar::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void EditorToolBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, handleWidth(), height()), QBrush(Qt::gray, Qt::BDiagPattern));
    painter.setPen(QColor(0xb0, 0xb0, 0xb0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QWidget::paintEvent(event);
}
