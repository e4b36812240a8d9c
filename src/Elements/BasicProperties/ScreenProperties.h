#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QList>
#include <QMap>
#include <QStringList>

class Project;
class QPixmap;
class SynchronizationContext;

// The project's choice of published screens: md may share the layout of lg, sm that of md or
// of xs. Maps every screen to the screen whose layout is published for it, and merges
// per-screen CSS classes into the classes of the published screens.
class SITELUNE_EXPORT ScreenProperties : public MObject
{
    Q_OBJECT
public:
    explicit ScreenProperties(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool autoCascadingOnMobile() const { return mAutoCascadingOnMobile; }
    void setAutoCascadingOnMobile(bool on) { mAutoCascadingOnMobile = on; }
    bool link1() const { return mLink1; }
    bool link2() const { return mLink2; }
    bool link3() const { return mLink3; }
    void setLinks(bool link1, bool link2, bool link3);

    int screenCount() const;
    int publishedScreen(int screen) const;
    // Largest first.
    QList<int> publishedScreens() const;
    bool hasLargerScreen(int screen) const;

    static QStringList configurationCodes();
    void setConfiguration(const QString &code);
    // Empty when the links match no configuration code.
    QString configuration() const;
    static QString configurationLabel(const QString &code);
    static QPixmap configurationPreview(const QString &code);

    // The classes (at most one per screen, each naming its screen) of the published screens
    // of the run's project, joined by blanks, with one trailing blank.
    static QString publishedScreenClasses(const QStringList &classes, SynchronizationContext *context);
    QString publishedScreenClasses(const QStringList &classes) const;

    // The screen properties of a project; null without a project.
    static ScreenProperties *ofProject(Project *project);

private:
    void linkScreenClass(QMap<int, QString> &classes, int screen) const;

    bool mLink1 = true;
    bool mLink2 = true;
    bool mLink3 = false;
    bool mAutoCascadingOnMobile = true;
};
