#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Project/Project.h"

#include <QPointer>
#include <QString>
#include <QTableWidget>


// The site languages of a project, one row per language with its web-message language.
class SITELUNE_EXPORT LanguageTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit LanguageTableWidget(QWidget *parent, Project *project);

    void setProject(Project *project);
    Project *project() const { return mProject; }

    // Lists only the project's current site languages instead of every definition.
    void setSiteLanguagesOnly(bool only) { mSiteLanguagesOnly = only; }
    void setBoldActiveRows(bool bold) { mBoldActiveRows = bold; }
    // Every row active (multilingual) or only the first one.
    void setMultiLangLook(bool multiLang);

    void selectLang(const QString &code);
    // The code of the current row when the project defines it, else empty.
    QString selectedLang() const;

signals:
    void modified();

public slots:
    void refresh();
    void upLang();
    void downLang();

private:
    void moveSelected(bool up);
    void setRowLook(int row, bool active);

    QPointer<Project> mProject;
    bool mSiteLanguagesOnly = false;
    bool mBoldActiveRows = true;
};
