/*
 * Runs the dialog that edits one text style. It works on mEditedStyle, a copy, and does not write
 * to the style passed in. The constructor builds the widgets, fills their choices, loads the copy
 * into them and then records what they show in mShown; that order matters, because the record is
 * the base for later comparison. On OK, accept() checks the name and updateStyle() carries the
 * controls over to the copy: everything for a new style, only what differs from mShown for a
 * stored one.
 */
#include "StyleEditorWidget.h"

#include "TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Text/StringUtils.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using InspectorControls::SpinBox;

namespace {

// Item data marking a web font in the family list. Safe fonts carry their value from safeFonts()
// there instead, and updateStyle() tells the two kinds apart by it.
const char *const webFontData = "WebFont";

} // namespace

StyleEditorWidget::StyleEditorWidget(QWidget *parent, TextStyle *style)
    : SLDialog(parent)
{
    buildForm();
    // Without a style, the copy keeps the values of a fresh TextStyle and the dialog describes a
    // new one.
    if (style)
        mEditedStyle.copyFrom(style);
    const TextStyleManager *manager = TextStyleManager::instance();
    // Tested by pointer, not by name: no style, no manager or a style absent from the manager's
    // list all count as new.
    mStored = style && manager && manager->styles().contains(style);
    initControls();
    loadStyle();
    // Read back from the controls, not from the style, because a control may be unable to show a
    // value, such as a font missing from the list. Such a value then does not look changed and
    // survives an OK.
    mShown = controls();
    resize(minimumSizeHint());
}

QToolButton *StyleEditorWidget::toolButton(const QString &name, const QString &text, const QString &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setCheckable(true);
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(18, 18));
    return button;
}

void StyleEditorWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name"), this));
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("leStyleName"));
    mName->setPlaceholderText(QCoreApplication::translate("StyleManagerWidget", "Type name of New Style"));
    nameRow->addWidget(mName);
    layout->addLayout(nameRow);

    auto *general = new QGroupBox(tr("General"), this);
    auto *form = new QFormLayout(general);
    mFontFamily = new QComboBox(general);
    mFontFamily->setObjectName(QStringLiteral("cbFontFamily"));
    form->addRow(tr("Font Family"), mFontFamily);
    auto *pageSettings = new QWidget(general);
    pageSettings->setObjectName(QStringLiteral("widget_according_page_settings"));
    pageSettings->setMinimumSize(100, 30);
    pageSettings->hide();
    form->addRow(pageSettings);
    mFontSize = new QComboBox(general);
    mFontSize->setObjectName(QStringLiteral("cbFontSize"));
    mFontSize->setEditable(true);
    mFontSize->setMaximumWidth(100);
    form->addRow(tr("Font size"), mFontSize);
    mLineHeight = new SpinBox(general);
    mLineHeight->setObjectName(QStringLiteral("spLineHeight"));
    mLineHeight->setMaximumWidth(100);
    form->addRow(tr("Line Height"), mLineHeight);
    mColor = new ColorPickerButton(general, false, QColor());
    mColor->setFixedSize(26, 26);
    mColor->setColor(QColor(Qt::black));
    form->addRow(tr("Text Color"), mColor);
    layout->addWidget(general);

    auto *weight = new QGroupBox(tr("Weight"), this);
    auto *weightRow = new QHBoxLayout(weight);
    weightRow->setSpacing(2);
    mBold = toolButton(QStringLiteral("pbBold"), QStringLiteral("B"), QStringLiteral(":/Components/Text/icons/bold.png"));
    mItalic = toolButton(QStringLiteral("pbItalic"), QStringLiteral("I"), QStringLiteral(":/Components/Text/icons/italic.png"));
    mUnderline = toolButton(QStringLiteral("pbUnderline"), QStringLiteral("U"),
                            QStringLiteral(":/Components/Text/icons/underline.png"));
    for (QToolButton *button : {mBold, mItalic, mUnderline})
        weightRow->addWidget(button);
    weightRow->addStretch();
    layout->addWidget(weight);

    auto *alignment = new QGroupBox(tr("Alignment"), this);
    auto *alignRow = new QHBoxLayout(alignment);
    alignRow->setSpacing(2);
    mAlignGroup = new QButtonGroup(this);
    // An exclusive group would not let the user click the checked button off again. Here no
    // alignment can be chosen, and onAlignToggled() keeps at most one button down.
    mAlignGroup->setExclusive(false);
    // The order fixes the stored numbers: AL is 1, AC 2, AR 3 and AJ 4. loadStyle() and controls()
    // convert by position in mAlignButtons, so reordering would change the meaning of saved
    // styles.
    for (const char *code : {"AL", "AC", "AR", "AJ"}) {
        const QString text = QString::fromLatin1(code);
        QToolButton *button = toolButton(QStringLiteral("pb") + text, text,
                                         QStringLiteral(":/Components/Text/icons/%1.png").arg(text.toLower()));
        mAlignGroup->addButton(button);
        mAlignButtons << button;
        alignRow->addWidget(button);
    }
    alignRow->addStretch();
    layout->addWidget(alignment);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &StyleEditorWidget::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StyleEditorWidget::reject);
    layout->addWidget(buttons);
}

void StyleEditorWidget::initControls()
{
    // A letter followed by at least one more letter, digit, hyphen or space: "H1" matches, while
    // "1H" is refused at its first character.
    mName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]{1}[0-9A-Za-z-\\s]{1,}")), mName));

    const QMap<QString, QString> &safeFonts = WebFontManager::safeFonts();
    for (auto it = safeFonts.constBegin(); it != safeFonts.constEnd(); ++it)
        mFontFamily->addItem(it.key(), it.value());
    const QList<WebFont *> webFonts = WebFontManager::instance()->fonts();
    if (!webFonts.isEmpty()) {
        // The separator takes an index of its own, so a combo index does not translate directly
        // into a position in the web font list; the item's text and data are read instead.
        mFontFamily->insertSeparator(mFontFamily->count());
        for (const WebFont *font : webFonts)
            mFontFamily->addItem(font->name(), QString::fromLatin1(webFontData));
    }
    mFontFamily->setCurrentText(WebFontManager::defaultFontFamily);
    mFontFamily->setMinimumWidth(2 * mFontFamily->minimumSizeHint().width());

    for (const int size : WebFontManager::presetFontSizes())
        mFontSize->addItem(QString::number(size));
    // No item is current: a style left at the default size keeps it as typed text.
    mFontSize->setCurrentIndex(-1);
    mFontSize->setEditText(WebFontManager::defaultFontSize);

    // The range comes before the value, since a spin box clamps a value to the range it has at
    // that moment.
    mLineHeight->setRange(TextStyle::lineHeightRange().first, TextStyle::lineHeightRange().second);
    mLineHeight->setSuffix(QStringLiteral("%"));
    mLineHeight->setButtonSymbols(QAbstractSpinBox::NoButtons);
    mLineHeight->mutedSetValue(TextStyle::defaultLineHeight);

    connect(mAlignGroup, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &StyleEditorWidget::onAlignToggled);
}

void StyleEditorWidget::onAlignToggled(QAbstractButton *button, bool checked)
{
    // Unchecking the others below raises this signal again with checked false; returning here ends
    // that chain. It also lets the user leave every button up.
    if (!checked)
        return;
    for (QToolButton *other : qAsConst(mAlignButtons)) {
        if (other != button)
            other->setChecked(false);
    }
}

void StyleEditorWidget::loadStyle()
{
    mName->setText(mEditedStyle.name());
    mBold->setChecked(mEditedStyle.isBold());
    mItalic->setChecked(mEditedStyle.isItalic());
    mUnderline->setChecked(mEditedStyle.isUnderline());

    // A font that is not listed gives -1 and a field without a current item; updateStyle() leaves
    // the font alone while the index stays negative.
    const int font = mFontFamily->findText(mEditedStyle.font(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    mFontFamily->setCurrentIndex(font);

    const QString size = mEditedStyle.fontSize();
    const int sizeItem = mFontSize->findText(size, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A preset size selects its item. The default size and sizes outside the presets are shown as
    // typed text with no current item.
    if (sizeItem >= 0 && size != WebFontManager::defaultFontSize) {
        mFontSize->setCurrentIndex(sizeItem);
    } else {
        // The index is reset before the text is set, because changing it rewrites the edit field.
        mFontSize->setCurrentIndex(-1);
        mFontSize->setEditText(size);
    }

    mLineHeight->mutedSetValue(mEditedStyle.lineHeight());
    mColor->setColor(mEditedStyle.color());
    const int align = mEditedStyle.align();
    // An alignment of 2 checks the second button; 0 matches none and leaves them all up.
    if (align >= 1 && align <= mAlignButtons.size())
        mAlignButtons.at(align - 1)->setChecked(true);
}

void StyleEditorWidget::accept()
{
    if (!InputValidatorUtils::validateNoEmpty(mName, QString()))
        return;
    // Spaces are trimmed and collapsed for the comparison: "  Big   title " is checked as "Big
    // title".
    const QString name = mName->text().simplified();
    const QStringList names = TextStyleManager::instance()->styleNames();
    // The style's own name passes in any letter case, so "title" can become "Title"; another
    // style's name is refused whatever its case, and the dialog stays open.
    if (name.compare(mEditedStyle.name(), Qt::CaseInsensitive) != 0 && names.contains(name, Qt::CaseInsensitive)) {
        MessageBoxZarn::information(this, QString(),
                                    QCoreApplication::translate("StyleManagerWidget", "Style name already exists !"),
                                    QMessageBox::Ok);
        return;
    }
    // The copy is updated before the base class closes the dialog, so the result is ready when the
    // caller learns of the acceptance.
    updateStyle();
    SLDialog::accept();
}

StyleEditorWidget::Controls StyleEditorWidget::controls() const
{
    Controls shown;
    shown.name = mName->text();
    shown.bold = mBold->isChecked();
    shown.italic = mItalic->isChecked();
    shown.underline = mUnderline->isChecked();
    shown.fontItem = mFontFamily->currentIndex();
    shown.sizeItem = mFontSize->currentIndex();
    shown.sizeText = mFontSize->currentText();
    shown.lineHeight = mLineHeight->value();
    shown.color = mColor->currentColor();
    for (int i = 0; i < mAlignButtons.size(); ++i) {
        if (mAlignButtons.at(i)->isChecked()) {
            // Position plus one, the reverse of loadStyle(): the third button gives 3.
            shown.align = i + 1;
            break;
        }
    }
    return shown;
}

void StyleEditorWidget::updateStyle()
{
    // Taken once, so that all the tests below compare the same state with mShown, one member at a
    // time.
    const Controls now = controls();
    // A new style takes everything the dialog shows.
    const auto changed = [this, &now](auto member) { return !mStored || now.*member != mShown.*member; };

    if (changed(&Controls::name)) {
        QStringList others = TextStyleManager::instance()->styleNames();
        // The style's present name is taken out of the list first, or it would count as already
        // used by another style.
        others.removeOne(mEditedStyle.name());
        mEditedStyle.setName(StringUtils::findNoExistantName(others, now.name, QStringLiteral("%1"), QString()));
    }
    if (changed(&Controls::bold))
        mEditedStyle.setBold(now.bold);
    if (changed(&Controls::italic))
        mEditedStyle.setItalic(now.italic);
    if (changed(&Controls::underline))
        mEditedStyle.setUnderline(now.underline);

    if (changed(&Controls::fontItem) && now.fontItem >= 0) {
        const QString font = mFontFamily->itemText(now.fontItem);
        // 1 for a web font and 0 for a safe one, the same numbers that
        // EntityGlobalTextStyle::styleCss() tests.
        const int kind = mFontFamily->itemData(now.fontItem).toString() == QLatin1String(webFontData) ? 1 : 0;
        // The default family is stored as an empty name rather than under its own.
        mEditedStyle.setFont(font == WebFontManager::defaultFontFamily ? QString() : font, kind);
    }

    // An item counts only while the field still shows it; a size typed over a chosen item is
    // a typed size.
    if (changed(&Controls::sizeItem) || changed(&Controls::sizeText)) {
        if (now.sizeItem >= 0 && mFontSize->itemText(now.sizeItem) == now.sizeText) {
            // As with the family, the default size is stored as an empty string.
            mEditedStyle.setFontSize(now.sizeText == WebFontManager::defaultFontSize ? QString() : now.sizeText);
        } else {
            bool ok = false;
            // A typed size must be a whole number: " 18 " is stored as "18", while "18px" or "1.5"
            // fails to convert and the former size stays.
            const int size = now.sizeText.trimmed().toInt(&ok);
            if (ok)
                mEditedStyle.setFontSize(QString::number(size));
        }
    }

    if (changed(&Controls::lineHeight))
        mEditedStyle.setLineHeight(now.lineHeight);
    if (changed(&Controls::color)) {
        // Opaque black is stored as an invalid colour, for which styleCss() writes no color line.
        // name() leaves out the alpha, so it is tested apart: half-transparent black remains a
        // colour of its own.
        const bool black = now.color.name() == QLatin1String("#000000") && now.color.alpha() == 255;
        mEditedStyle.setColor(black ? QColor() : now.color);
    }
    if (changed(&Controls::align))
        mEditedStyle.setAlign(now.align);
}
