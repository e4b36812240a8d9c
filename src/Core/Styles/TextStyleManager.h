#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "TextStyle.h"

class Project;

// The text styles of a project, kept in "styles.xml" of its resources folder.
class SITELUNE_EXPORT TextStyleManager : public MObject
{
    Q_OBJECT
public:
    explicit TextStyleManager(Project *project, QObject *parent = nullptr);

    // The manager of the open project, made on first use; it deletes itself when the project
    // is about to close.
    static TextStyleManager *instance();

    void sync(MObjectContext *context) override;

    QList<TextStyle *> styles() const { return mStyles.list(); }
    QStringList styleIds() const;
    QStringList styleNames() const;
    TextStyle *styleById(const QString &id) const;
    // The manager becomes the owner.
    void addStyle(TextStyle *style);
    // Takes the style out of the list without deleting it.
    void removeStyle(TextStyle *style);

    bool loadStyles();
    bool save();
    QString filePath() const { return mPath; }
    // Save counter of the file.
    int version() const { return mVersion; }

signals:
    void modified();

private:
    void createDefaultStyles();

    QString mPath;
    int mVersion = 0;
    MObjectContainer<TextStyle> mStyles;
};
