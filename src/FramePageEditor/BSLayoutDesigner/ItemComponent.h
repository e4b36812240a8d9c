#pragma once

#include "src/sitelune_global.h"

#include "ItemBloc.h"

class DataComponent;

// The item of one page component; it owns the component's data. Each component kind derives
// its own item from it.
class SITELUNE_EXPORT ItemComponent : public ItemBloc
{
    Q_OBJECT
public:
    explicit ItemComponent(QGraphicsItem *parent = nullptr);
    ~ItemComponent() override;

    void loadBootstrapFromData(DataGeneric *data) override;
    QString xmlDump(const char *rootTag = nullptr, bool pretty = true, bool asDocument = false) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    bool isVisibleOnScreen(int screen) override;
    QColor frameColor() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    BlocBootstrapProperties *blocProperties() override;

    // True when the item shows the empty placeholder at its default height.
    virtual bool needsPlaceholder() const;
    // Called before the item's data is written into the page file.
    virtual void prepareForSave();
    virtual void refreshContent();

    DataComponent *dataComponent() const { return mDataComponent; }
    // Takes ownership; the previous object is deleted.
    void setDataComponent(DataComponent *data);

public slots:
    // Refreshes the content, the size and the layout above.
    void refreshComponent();

private:
    DataComponent *mDataComponent = nullptr;
};
