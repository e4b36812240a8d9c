#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class Button;
namespace BasicControls {
class CheckBox;
}
class LanguageTableWidget;
class Project;
class QTableWidgetItem;

// The site's languages in the project settings: the multilingual switch, the languages with
// their web-message language, and buttons to add, remove, move and edit them. It changes only
// the project it is given, the settings' private copy.
class SITELUNE_EXPORT WidgetLangEdition : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetLangEdition(QWidget *parent = nullptr);

    void setProject(Project *project);
    LanguageTableWidget *table() const;
    BasicControls::CheckBox *multiLangSwitch() const;
    Button *removeButton() const;
    Button *upButton() const;
    Button *downButton() const;
    Button *editButton() const;

public slots:
    void updateToolbarButtons();
    void editCurrentLang();
    void onItemDoubleClicked(QTableWidgetItem *item);
    void onToggledMultilang(bool checked);
    void addLang();
    void removeLang();

signals:
    void modified();

private:
    QWidget *buildButtons();

    QPointer<LanguageTableWidget> mTable;
    QPointer<BasicControls::CheckBox> mSwitch;
    QPointer<QWidget> mButtons;
    QPointer<Button> mRemove;
    QPointer<Button> mUp;
    QPointer<Button> mDown;
    QPointer<Button> mEdit;
    QPointer<Project> mProject;
};
