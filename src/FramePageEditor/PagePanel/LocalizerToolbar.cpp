/*
 * Shows a project's languages as buttons and passes the chosen one to CurrentPageManager, which
 * holds the current language. A click on a button and a choice in the overflow menu both end in
 * langChanged(code), which the toolbar itself listens to in order to set the language. When the
 * page data is ready the buttons are rebuilt first and the current language is checked afterwards,
 * since setLang() can only find buttons that exist. The two code lists, visible and extended,
 * decide which path a language takes.
 */
#include "LocalizerToolbar.h"

#include "LocalizerButton.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"

#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Marks the overflow button, a plain ButtonSlrc, so that reloadLanguages() can tell it from other
// buttons.
const char *const ExtendedButtonName = "extentd_lang";

ButtonSlrcStyle languageButtonStyle()
{
    ButtonSlrcStyle style;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(-1, 38);
    style.states[ButtonSlrcStyle::Normal].textColor = Qt::white;
    style.states[ButtonSlrcStyle::Hover].background = GuiTheme::colorDarkRed();
    style.fontPixelSize = 11;
    style.deriveDarker = true;
    return style;
}

// "MULTILANG MODE" with the word holding "lang" (the last such word) in bold.
QString titleText(const QString &translated)
{
    QStringList words = translated.toUpper().split(QLatin1Char(' '));
    // Searches from the end and stops at the first hit; a translation without such a word is only
    // upper-cased.
    for (int i = words.size() - 1; i >= 0; --i) {
        if (words.at(i).contains(QLatin1String("lang"), Qt::CaseInsensitive)) {
            words[i] = QStringLiteral("<b>") + words.at(i) + QStringLiteral("</b>");
            break;
        }
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

LocalizerToolbar::LocalizerToolbar(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *title = new QLabel(titleText(tr("Multilang mode")), this);
    QFont titleFont = GuiTheme::defaultFont();
    titleFont.setPixelSize(12);
    title->setFont(titleFont);
    DrawUtils::setWidgetColorText(title, Qt::white);
    layout->addWidget(title);
    layout->addSpacing(20);

    mGroup = new QButtonGroup(this);
    // Exclusive, so checking one language unchecks the previous one, and both changes arrive in
    // onButtonToggled().
    mGroup->setExclusive(true);
    connect(mGroup, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &LocalizerToolbar::onButtonToggled);
    connect(CurrentPageManager::instance(), &CurrentPageManager::bsEditorDatasReady, this,
            &LocalizerToolbar::onProjectDatasReady);
    // Connected in the constructor, ahead of outside listeners, so with direct delivery the page
    // manager already has the new language when they are called.
    connect(this, QOverload<const QString &>::of(&LocalizerToolbar::langChanged), this,
            &LocalizerToolbar::onLangChanged);

    // With a project already open, the strip is filled once control returns to the event loop, not
    // inside the constructor.
    if (Project::instance()->isOpened())
        QTimer::singleShot(0, this, &LocalizerToolbar::onProjectDatasReady);
}

void LocalizerToolbar::onProjectDatasReady()
{
    reloadLanguages(Project::instance());
    setLang(CurrentPageManager::instance()->lang());
}

// Throws away the old buttons and separators, then splits the languages in project order. With
// eight languages and a limit of six, the first six get buttons and the last two go to the menu. A
// null or single-language project leaves both lists empty and hides the strip. The title stays, as
// it is neither a ButtonSlrc nor named as a separator.
void LocalizerToolbar::reloadLanguages(Project *project)
{
    // The list is a snapshot, so deleting children while walking it is fine. A deleted button also
    // leaves mGroup by itself and clears mExtendedButton.
    const QList<ButtonSlrc *> buttons = findChildren<ButtonSlrc *>();
    for (ButtonSlrc *button : buttons) {
        if (button->objectName() == QLatin1String(ExtendedButtonName) || qobject_cast<LocalizerButton *>(button))
            delete button;
    }
    qDeleteAll(findChildren<QWidget *>(QRegularExpression(QStringLiteral("separator_widget_*"))));
    mVisibleLangs.clear();
    mExtendedLangs.clear();

    if (project && project->isMultiLang()) {
        for (const QString &code : project->langs()) {
            if (mVisibleLangs.size() < mMaxButtons)
                mVisibleLangs << code;
            else
                mExtendedLangs << code;
        }
        show();
    } else {
        hide();
    }

    for (const QString &code : qAsConst(mVisibleLangs))
        addLanguageButton(code);

    // Without overflow languages mExtendedButton stays null, which updateExtendedButton() checks
    // for.
    if (mExtendedLangs.isEmpty())
        return;
    auto *extended = new ButtonSlrc(this);
    extended->setObjectName(QLatin1String(ExtendedButtonName));
    connect(extended, &QAbstractButton::clicked, this, &LocalizerToolbar::openExtendedLangMenu);
    layout()->addWidget(makeSeparator());
    layout()->addWidget(extended);
    mExtendedButton = extended;
    updateExtendedButton();
}

void LocalizerToolbar::addLanguageButton(const QString &code)
{
    auto *button = new LocalizerButton(this);
    button->setLanguage(code);
    button->setStyleKeepingIcons(languageButtonStyle());
    layout()->addWidget(makeSeparator());
    layout()->addWidget(button);
    // The button joins the group unchecked, so no language change is sent while the strip is being
    // built.
    mGroup->addButton(button);
}

QWidget *LocalizerToolbar::makeSeparator()
{
    auto *separator = new QWidget(this);
    // The prefix is what reloadLanguages() searches for; the widget's address in hex keeps the
    // names of living separators distinct.
    separator->setObjectName(QStringLiteral("separator_widget_")
                             + QString::number(quintptr(separator), 16));
    separator->setFixedWidth(1);
    QColor color(Qt::white);
    color.setAlphaF(0.2);
    DrawUtils::setWidgetColorBackground(separator, color);
    return separator;
}

void LocalizerToolbar::onButtonToggled(QAbstractButton *button, bool checked)
{
    // Switching from one button to another toggles both; reacting to the checked one alone gives a
    // single language change.
    if (!checked)
        return;
    auto *language = qobject_cast<LocalizerButton *>(button);
    if (!language)
        return;
    // The code is sent before the caption is refreshed: onLangChanged() stores it in the page
    // manager, and updateExtendedButton() reads it back from there.
    emit langChanged(language->language());
    emit langChanged();
    updateExtendedButton();
}

void LocalizerToolbar::onLangChanged(const QString &lng)
{
    CurrentPageManager::instance()->setLang(lng);
}

void LocalizerToolbar::openExtendedLangMenu()
{
    QMenu menu(this);
    for (const QString &code : qAsConst(mExtendedLangs)) {
        QAction *action = menu.addAction(LocalizationHelpers::labelLanguage(code, false));
        // The action carries the code, because its text is only the label; changeCurrentlangMenu()
        // reads it back through sender().
        action->setData(code);
        connect(action, &QAction::triggered, this, &LocalizerToolbar::changeCurrentlangMenu);
    }
    menu.exec(QCursor::pos());
}

void LocalizerToolbar::changeCurrentlangMenu()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString code = action->data().toString();
    // A menu language has no button of its own, so the button of the previous language must not
    // stay checked.
    if (!mVisibleLangs.contains(code)) {
        // An exclusive group keeps one button checked; only a button made non-checkable
        // for a moment lets go of its check mark.
        if (auto *checked = qobject_cast<LocalizerButton *>(mGroup->checkedButton())) {
            checked->setCheckable(false);
            checked->setChecked(false);
            checked->update();
            checked->setCheckable(true);
        }
    }
    emit langChanged(code);
    emit langChanged();
    updateExtendedButton();
}

// Shows the current language between "<" and ">" if it belongs to the menu, otherwise three dots.
// Call it after the page manager's language has changed, or the old one is shown.
void LocalizerToolbar::updateExtendedButton()
{
    if (!mExtendedButton)
        return;
    const QString current = CurrentPageManager::instance()->lang();
    mExtendedButton->setText(mExtendedLangs.contains(current)
                                 ? QStringLiteral(" < ") + LocalizationHelpers::labelLanguage(current, false)
                                       + QStringLiteral(" > ")
                                 : QStringLiteral(" ..."));
    mExtendedButton->setStyleKeepingIcons(languageButtonStyle());
}

// Checking a button that was unchecked runs onButtonToggled() and so sends langChanged as a click
// would; a button already checked sends nothing.
void LocalizerToolbar::setLang(const QString &lng)
{
    for (QAbstractButton *button : mGroup->buttons()) {
        auto *language = qobject_cast<LocalizerButton *>(button);
        if (language && language->language() == lng) {
            language->setChecked(true);
            return;
        }
    }
}
