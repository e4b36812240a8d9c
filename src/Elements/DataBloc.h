#pragma once

#include "src/sitelune_global.h"

#include "DataRowElement.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"

class DataContainer;
class Project;

// Base of the blocs of a row: sub-container blocs and components.
class SITELUNE_EXPORT DataBloc : public DataRowElement
{
    Q_OBJECT
public:
    explicit DataBloc(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    BootstrapVisibilityProperties *visibilityProperties() override;
    virtual BlocBootstrapProperties *blocBootstrapProperties() = 0;

    // The container of the row that holds the bloc.
    DataContainer *parentContainer() const;
    // When the bloc's parent link (or else its QObject parent) is a row item: the container
    // item holding that row.
    const QObject *parentContainerItem() const;
    // The column weight (of 12) on screens 0..3; 0 on any other.
    int weight(int screen);

    // Published pixel width of a DataBloc or an ItemBloc on a screen, at least 10.
    static int widthBootstrapPublication_generic(const QObject *bloc, Project *project, int screen);
    // The largest published width of a DataGeneric or an ItemGeneric over the published
    // screens that show it; at least 10.
    static int widthMaxBootstrapPublication(const QObject *element, Project *project);

protected:
    BlocBootstrapProperties mBlocProperties;
};
