#pragma once

#include "src/sitelune_global.h"

#include "ItemPropertiesWidget.h"
#include "WidgetPropertyContainer.h"
#include "src/FrameGalleryManager/ItemScrollArea.h"

#include <QPointer>
#include <QWidget>

class ItemViewport;
class ItemWidget;
class QSplitter;

// Body of the item-tree editors: the rows in a scroll area, the add buttons, and the selected
// row's properties pane. The concrete editor builds the layout, loads the rows and saves them.
class SITELUNE_EXPORT CommonEditionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommonEditionWidget(QWidget *parent = nullptr);

    virtual void setReadOnly(bool readOnly);
    // False, the edited object left as it was, when the rows could not all be written back.
    [[nodiscard]] virtual bool saveItems();
    // Whether OK has anything to write: the rows differ from the edited object, or cannot all
    // be written, which saveItems() then says.
    virtual bool hasChanges();
    virtual void cancelEdition();
    virtual QSplitter *mainSplitter();

    ItemViewport *viewport() const;
    ItemPropertiesWidget *propertiesWidget() const { return mPropertiesWidget; }
    WidgetPropertyContainer *propertyContainer() const { return mPropertyContainer; }

public slots:
    virtual void onLangChanged(const QString &lang);
    void setModified(bool modified);
    void setModified() { setModified(true); }
    void onSelectionChanged(ItemWidget *item);
    void refreshText();

protected:
    QPointer<ItemScrollArea> mItemArea;
    QPointer<WidgetPropertyContainer> mPropertyContainer;
    QPointer<ItemPropertiesWidget> mPropertiesWidget;
    bool mReadOnly = false;
    QList<QWidget *> mAddButtons;
};
