#pragma once

#include "src/sitelune_global.h"

#include "CommonPropertyAccordingToScreen.h"
#include "PerScreenValues.h"

#include <QStringList>
#include <QVector>

class Project;

// Integer values per screen: five vectors (global, xs, sm, md, lg) of normally four entries;
// a box uses top, right, bottom, left, a single value entry 0.
class SITELUNE_EXPORT IntPropertyAccordingScreen : public CommonPropertyAccordingToScreen
{
    Q_OBJECT
public:
    explicit IntPropertyAccordingScreen(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    void useScreenAsGlobal(int screen) override;
    void spreadGlobal() override;
    // One declaration "name:<entry 0>px;" when global, else one per screen xs, sm, md, lg.
    virtual QStringList cssDeclarations(const QString &name) const;
    // The four entries as one shorthand: "name:<top>px <right>px <bottom>px <left>px;".
    QString cssShorthand(int screen, const QString &name) const;
    // One shorthand of the global entries when global, else one per screen xs, sm, md, lg.
    QStringList shorthandDeclarations(const QString &name) const;

    // Every vector becomes four copies of the value.
    void reset(int value, bool global);
    void setAll(const QVector<int> &values, bool global);

    // The entry of the screen's vector, or of the global one when the property is global or
    // the screen is outside 0..3; an index outside 0..3 means 0. The vector is extended when
    // it is too short, so the reference is always valid.
    int &value(int screen, int index);
    // The same entry without extending: 0 when the vector is too short.
    int value(int screen, int index) const;

    bool isNullOnPublishedScreens(Project *project) const;
    // Adds the other's entries 0 and 2 (top and bottom) to entry 0, screen by screen.
    void addTopAndBottom(const IntPropertyAccordingScreen *other);

private:
    PerScreenValues<int> mValues;
};
