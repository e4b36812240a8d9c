#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class ButtonSlrc;
class Project;
class QAbstractButton;
class QButtonGroup;

// The strip of language buttons of a multilingual site: the first six languages as checkable
// buttons, the others in a menu behind one more button. Choosing one sets the editing
// language of the open page. Hidden while the site is not multilingual.
class SITELUNE_EXPORT LocalizerToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit LocalizerToolbar(QWidget *parent = nullptr);

    // Rebuilds the buttons from the project's languages.
    void reloadLanguages(Project *project);

    QStringList visibleLanguages() const { return mVisibleLangs; }
    QStringList extendedLanguages() const { return mExtendedLangs; }

signals:
    void langChanged(const QString &lng);
    void langChanged();

public slots:
    // Checks the button of that language; nothing when none has it.
    void setLang(const QString &lng);

protected slots:
    void changeCurrentlangMenu();
    void openExtendedLangMenu();
    void onLangChanged(const QString &lng);
    void onProjectDatasReady();
    void onButtonToggled(QAbstractButton *button, bool checked);

private:
    void addLanguageButton(const QString &code);
    QWidget *makeSeparator();
    void updateExtendedButton();

    QPointer<QButtonGroup> mGroup;
    QPointer<ButtonSlrc> mExtendedButton;
    int mMaxButtons = 6;
    QStringList mVisibleLangs;
    QStringList mExtendedLangs;
};
