/*
 * Declares a row bloc that wraps one inner container and answers for it: the id calls and addRow()
 * go to that container, which is created with the bloc and deleted by it.
 */
#pragma once

#include "src/sitelune_global.h"

#include "DataBloc.h"

class DataRow;

// A bloc that holds one more container.
class SITELUNE_EXPORT DataBlocContainer : public DataBloc
{
    Q_OBJECT
public:
    explicit DataBlocContainer(QObject *parent = nullptr);
    ~DataBlocContainer() override;

    void sync(MObjectContext *context) override;
    void updateChildrenParent(bool recursive) override;
    void renewId() override;
    DataGeneric_nr *dataNr() const override;
    BlocBootstrapProperties *blocBootstrapProperties() override;

    DataContainer *container() const { return mContainer; }
    DataRow *addRow();

private:
    DataContainer *mContainer;
    bool mOwnsContainer = true;
};
