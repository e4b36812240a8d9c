#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <initializer_list>

class DataComponent;
class GenericPropertiesCompWidget;
class ItemComponent;
class LocalizedData;
class PageLayoutEditor;
class PageLayoutScene;
class QVBoxLayout;

// Base of the component inspectors. Controls are bound to the selected item's own data; each
// change first rebuilds the item, then is reported as modifiedLowPriority() (typing: one undo
// step per selection) or modified() (anything else: an undo step at once).
class SITELUNE_EXPORT InspectorComponent : public QWidget
{
    Q_OBJECT
public:
    explicit InspectorComponent(QWidget *parent = nullptr);
    ~InspectorComponent() override;

    // Binds the controls to the item's data, then its data of the scene's language.
    void setItem(ItemComponent *item);
    // The controls keep their values but no longer belong to a live item.
    void clearItem();
    void setLayoutEditor(PageLayoutEditor *editor);
    void enterCurrentLangData();

    ItemComponent *item() const { return mItem; }
    DataComponent *dataComponent() const;
    // The item's data as the component class T; null without item or for another class.
    template<typename T>
    T *dataAs() const
    {
        return qobject_cast<T *>(dataComponent());
    }
    PageLayoutEditor *layoutEditor() const;
    PageLayoutScene *scene() const;
    ControlSynchronizer *synchronizer() { return &mSynchronizer; }
    GenericPropertiesCompWidget *propertiesBox() const;
    QVBoxLayout *contentLayout() const;

    void addTitle(const QString &text);
    // Each control reports its changes through the inspector's synchronizer.
    void connectControls(std::initializer_list<QObject *> controls);
    int addSpinBoxProperty(const QString &label, int *value, const QVariantMap &options = QVariantMap());

signals:
    void modified();
    void modifiedLowPriority();

public slots:
    virtual void onDatasModified();
    void updateComponentInScene();

protected:
    virtual void enterDatas() = 0;
    virtual void enterLangData(LocalizedData *data);

private:
    QPointer<PageLayoutEditor> mLayoutEditor;
    ControlSynchronizer mSynchronizer;
    QPointer<ItemComponent> mItem;
    QPointer<GenericPropertiesCompWidget> mPropertiesBox;
};
