#pragma once

#include "zarnkit/zarnkit_global.h"

#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarnkit/DialogGeometry/DialogGeometryManager.h"

#include <QSize>

class QSplitter;
class QVBoxLayout;
class UserCustomPropertyDialog;

// Modal dialog base that can remember its size, place, main splitter and custom view data
// between runs. Without enableAutoSaveGeometry() it behaves as a DialogBase.
class ZARNKIT_EXPORT Dialog : public DialogBase
{
    Q_OBJECT
public:
    explicit Dialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Dialog() override;

    // Restores the saved geometry, then runs the dialog.
    int exec() override;

protected:
    // Every way of closing ends here: saves the geometry first.
    void done(int result) override;

    // The splitter whose sizes are saved with the geometry; none by default.
    virtual QSplitter *mainSplitterForGeometrySaving();
    // The size of a dialog that has no saved geometry yet.
    virtual QSize firstSize() const;
    // Starts saving under the class name followed by the key (usually empty).
    virtual void enableAutoSaveGeometry(const QString &key);
    // The same, saving the data object with the geometry; the dialog owns the object.
    virtual void enableAutoSaveGeometry(UserCustomPropertyDialog *data, const QString &key);

    // An outer layout without margins holding a top layout without margins (returned through
    // the argument, for a banner) above a content layout with the style's margins (returned).
    QVBoxLayout *setVerticaleNullMarginLayout(QVBoxLayout *&top);
    UserCustomPropertyDialog *userCustomPropertyData() const;

protected slots:
    // With keepLargerSize the dialog only grows.
    void resizeDialogToMinimumSizeHint(bool keepLargerSize = false);

private:
    friend class DialogGeometryManager;

    DialogGeometryManager mGeometryManager;
};
