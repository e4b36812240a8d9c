/*
 * Lets the user type a font name, checks it against the catalogue and writes the result into a
 * private copy of the font. Each edit of the name runs refreshLabel(), which shows a verdict and,
 * for a usable family, refills the subset menu. accept() settles the spelling of the name, then
 * updateStyle() copies name, variants and subsets into the edited font before the dialog closes.
 * The name and subsets shown at the start are kept, so that an untouched font can be recognised
 * and left as it is.
 */
#include "WebFontEditorWidget.h"

#include "FontFamilyRenamer.h"
#include "WebFontManager.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/common/BasicControls/CustomMenu.h"
#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggest.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const char *const fontsWebSite = "https://fonts.google.com";
const char *const iconInvalid = ":/misc/check_ko.png";

} // namespace

WebFontEditorWidget::WebFontEditorWidget(QWidget *parent, WebFont *font, bool adding)
    : SLDialog(parent)
    , mAdding(adding)
{
    if (font)
        mEditedFont.copyFrom(font);
    mOtherNames = WebFontManager::instance()->fontNames();
    // The font's own name is taken out, or editing it would report that it already exists.
    mOtherNames.removeOne(mEditedFont.name());
    mCatalogue = new GFontInfos(this);
    mCatalogue->load();
    mSubsetMenu = new CustomMenu(this);

    auto *layout = new QVBoxLayout(this);
    auto *description = new QLabel(webFontSiteDescription(), this);
    description->setTextFormat(Qt::RichText);
    description->setWordWrap(true);
    description->setOpenExternalLinks(true);
    layout->addWidget(description);

    auto *nameRow = new QHBoxLayout;
    mName = new QLineEdit(this);
    mName->setPlaceholderText(tr("Type the name of the Google Font"));
    mName->setMinimumWidth(250);
    nameRow->addWidget(mName);
    mSubsets = new QToolButton(this);
    mSubsets->setText(tr("Script subset"));
    nameRow->addWidget(mSubsets);
    layout->addLayout(nameRow);

    auto *statusRow = new QHBoxLayout;
    mIcon = new QLabel(this);
    mIcon->setFixedSize(20, 20);
    mIcon->setScaledContents(true);
    statusRow->addWidget(mIcon);
    mStatus = new QLabel(this);
    mStatus->setWordWrap(true);
    statusRow->addWidget(mStatus, 1);
    layout->addLayout(statusRow);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    mOk = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    setMinimumSize(470, 190);
    setWindowTitle(adding ? tr("Add Webfont") : tr("Webfont edition"));

    mName->setText(mEditedFont.name());
    mName->setFocus();
    const QString name = mEditedFont.name();
    mSubsets->setVisible(!name.isEmpty() && !mCatalogue->findFamily(name).isEmpty()
                         && mCatalogue->subsets(name).size() >= 2);

    connect(buttons, &QDialogButtonBox::accepted, this, &WebFontEditorWidget::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WebFontEditorWidget::reject);
    // textEdited reports the user's typing only, so the setText() calls here and in accept() do
    // not run the check; the constructor calls refreshLabel() itself.
    connect(mName, &QLineEdit::textEdited, this, &WebFontEditorWidget::refreshLabel);
    connect(mSubsets, &QToolButton::clicked, this, &WebFontEditorWidget::onSubsetsClicked);
    mOk->setEnabled(false);
    auto *suggest = new LineEditAutoSuggest(mName);
    suggest->setPredefinedSuggests(mCatalogue->families());
    refreshLabel();
    // Taken after refreshLabel(), which may have filled the subset menu; taken earlier, the list
    // would be empty and an untouched font would look changed in updateStyle().
    mShownName = mName->text();
    mShownSubsets = checkedSubsets();
}

QString WebFontEditorWidget::webFontSiteDescription()
{
    const QString site = QString::fromLatin1(fontsWebSite);
    const QString link = QStringLiteral("<a href='%1'>%1</a>").arg(site);
    return tr("Description web font site=%1").arg(link).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString WebFontEditorWidget::unsafeNameMessage()
{
    QStringList characters;
    for (const QChar c : FontFamilyRenamer::unsafeCharacters())
        characters << c;
    return tr("The name of a web font cannot hold any of the characters %1").arg(characters.join(QLatin1Char(' ')));
}

void WebFontEditorWidget::refreshLabel()
{
    // Outer blanks are dropped and inner runs become one, as in accept(), so both judge the same
    // text.
    const QString name = mName->text().simplified();
    // The pages' font family declarations could not carry such a name.
    const bool unsafe = !name.isEmpty() && !FontFamilyRenamer::isWritableName(name);
    const QString family = unsafe ? QString() : mCatalogue->findFamily(name);
    QString message;
    QString icon;
    bool subsets = false;
    // The order of the cases matters: a name that cannot be written is refused before any lookup,
    // and a duplicate is reported before the regular style is checked. The duplicate test uses the
    // catalogue's spelling, so typing "roboto" finds an existing "Roboto".
    if (name.isEmpty()) {
        // No verdict on nothing.
    } else if (unsafe) {
        message = unsafeNameMessage();
        icon = QString::fromLatin1(iconInvalid);
    } else if (family.isEmpty()) {
        message = tr("The name of the Google Font is invalid");
        icon = QString::fromLatin1(iconInvalid);
    } else if (mOtherNames.contains(family)) {
        message = tr("Google Font already exist");
        icon = QString::fromLatin1(iconInvalid);
    } else if (mCatalogue->hasRegular(family)) {
        message = tr("Google Font name OK");
        icon = WidgetryFileResources::iconCheck(true);
        // Only this case refills the menu. In the others it keeps the entries of an earlier
        // family, hidden with the button, which is why mMenuFamily is compared in updateStyle().
        fillSubsetMenu(family);
        subsets = mCatalogue->subsets(family).size() > 1;
    } else {
        message = tr("Google Font not compatible with Sitelune");
        icon = WidgetryFileResources::iconCheck(false);
    }
    // Only an unwritable name disables the button. An empty name leaves it enabled, and accept()
    // then does nothing.
    mOk->setEnabled(!unsafe);
    mSubsets->setVisible(subsets);
    mStatus->setText(message);
    mIcon->setPixmap(icon.isEmpty() ? QPixmap() : QPixmap(icon));
}

void WebFontEditorWidget::fillSubsetMenu(const QString &family)
{
    mSubsetMenu->clear();
    mMenuFamily = family;
    const QStringList chosen = mEditedFont.subsets();
    for (const QString &subset : mCatalogue->subsets(family)) {
        auto *action = new QWidgetAction(mSubsetMenu);
        action->setText(subset);
        action->setCheckable(true);
        // An empty stored list stands for all subsets, so every entry starts checked.
        action->setChecked(chosen.isEmpty() || chosen.contains(subset));
        auto *box = new QCheckBox(subset, mSubsetMenu);
        box->setStyleSheet(QStringLiteral("QCheckBox{margin: 5px 10px;}"));
        box->setChecked(action->isChecked());
        // The user clicks the box, but checkedSubsets() and updateStyle() read the action, so the
        // state has to be passed on.
        connect(box, &QCheckBox::clicked, action, &QAction::setChecked);
        action->setDefaultWidget(box);
        mSubsetMenu->addAction(action);
    }
}

void WebFontEditorWidget::onSubsetsClicked()
{
    mSubsetMenu->exec(mSubsets->mapToGlobal(QPoint(0, mSubsets->height() + 2)));
}

void WebFontEditorWidget::accept()
{
    const QString name = mName->text().simplified();
    if (name.isEmpty())
        return;
    if (!FontFamilyRenamer::isWritableName(name)) {
        refreshLabel();
        return;
    }
    // An unchanged name gets back its exact first spelling, even one with doubled blanks or a
    // different case from the catalogue's, so that updateStyle() does not take it for a rename.
    // Another name takes the catalogue's spelling, "roboto" becoming "Roboto", or stays as typed
    // when the catalogue has no match.
    if (name == mShownName.simplified()) {
        mName->setText(mShownName);
    } else {
        const QString family = mCatalogue->findFamily(name);
        mName->setText(family.isEmpty() ? name : family);
    }
    // The edited font is whole before its owner takes it.
    updateStyle();
    SLDialog::accept();
}

QStringList WebFontEditorWidget::checkedSubsets() const
{
    QStringList subsets;
    for (const QAction *action : mSubsetMenu->actions()) {
        if (action->isChecked())
            subsets << action->text();
    }
    return subsets;
}

void WebFontEditorWidget::updateStyle()
{
    const QString name = mName->text();
    // The variants follow a new name only.
    const bool renamed = mAdding || name != mShownName;
    // Leaving here keeps the stored variants and subsets, including those of a font that the
    // catalogue does not know.
    if (!renamed && checkedSubsets() == mShownSubsets)
        return;
    if (renamed) {
        mEditedFont.setName(name);
        // The lookup needs the exact name that accept() has put in the field. A family missing
        // from the catalogue gets neither bold nor italic.
        const QPair<bool, bool> variants = mCatalogue->boldItalicVariants(name);
        mEditedFont.setVariants(variants.first, variants.second);
    }
    // Emptied first for two reasons: a family with fewer than two subsets keeps no list, and a
    // refill of the menu below then starts with everything checked instead of the previous
    // family's choice.
    mEditedFont.setSubsets({});
    if (mCatalogue->subsets(name).size() < 2)
        return;
    // The menu may still offer a family typed before.
    if (mMenuFamily != name)
        fillSubsetMenu(name);
    // With latin, greek and cyrillic offered and greek unchecked, the list becomes latin,
    // cyrillic. With all three checked, an empty list is stored and cssUrl() adds no subset
    // parameter.
    QStringList subsets;
    bool allChecked = true;
    for (QAction *action : mSubsetMenu->actions()) {
        if (action->isChecked())
            subsets << action->text();
        else
            allChecked = false;
    }
    // Every subset chosen is the service's default.
    mEditedFont.setSubsets(allChecked ? QStringList() : subsets);
}
