/*
 * Builds a combo box of interface languages with a hidden warning below it, and preselects the
 * language held in the shared settings object. An entry carries its locale name as item data, the
 * system default an empty string; the preselection searches that data and save() stores it.
 * Picking an entry shows the warning and changes nothing else until save() is called.
 */
#include "ApplicationLanguageWidget.h"

#include "UserApplicationSettings.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

ApplicationLanguageWidget::ApplicationLanguageWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("Application language"), this);
    outer->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);

    mComboLanguage = new QComboBox(group);
    auto *comboRow = new QHBoxLayout;
    comboRow->addWidget(mComboLanguage);
    comboRow->addStretch();
    groupLayout->addLayout(comboRow);

    mLabelWarning = new QLabel(tr("label_warning_restart_after_change"), group);
    mLabelWarning->setWordWrap(true);
    DrawUtils::setWidgetColorText(mLabelWarning, QColor(QStringLiteral("#d72f32")));
    mLabelWarning->hide();
    groupLayout->addWidget(mLabelWarning);

    mComboLanguage->addItem(QStringLiteral(" - ") + tr("Default system language") + QStringLiteral(" - "),
                            QString());
    const QList<QLocale> locales = LocalisationTools::applicationLanguages();
    for (const QLocale &locale : locales) {
        const QString name = locale.name();
        mComboLanguage->addItem(QIcon(LangChooserDialog::pixmapFlagFromLang(name)),
                                LocalizationHelpers::labelLanguage(name, false), name);
    }

    const QString prefered = UserApplicationSettings::settings()->preferedLang();
    if (!prefered.isEmpty()) {
        // A saved language that is no longer among the entries gives -1, and the combo box then
        // stays on its first entry, the system default.
        const int index = mComboLanguage->findData(prefered, Qt::UserRole, Qt::MatchExactly);
        if (index >= 0)
            mComboLanguage->setCurrentIndex(index);
    }

    // activated() is emitted for choices made by the user, not for the setCurrentIndex() above, so
    // the warning stays hidden while the widget is filled.
    connect(mComboLanguage, QOverload<int>::of(&QComboBox::activated), this,
            &ApplicationLanguageWidget::showWarningAfterChange);
}

ApplicationLanguageWidget::~ApplicationLanguageWidget() = default;

bool ApplicationLanguageWidget::save(QString *error)
{
    UserApplicationSettings *settings = UserApplicationSettings::settings();
    // The system default entry yields an empty string, which the constructor reads back as no
    // preference.
    settings->setPreferedLang(mComboLanguage->currentData().toString());
    return settings->saveSettings(error);
}

void ApplicationLanguageWidget::showWarningAfterChange()
{
    mLabelWarning->show();
}
