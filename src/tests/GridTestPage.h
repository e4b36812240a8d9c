#pragma once

// A page grid for the grid writer tests: stand-in components, a project publishing the four
// screens, and a fixture layout whose ids are fixed so that its output can be compared.

#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRow_nr.h"
#include "src/Elements/DataRowSpacer.h"
#include "src/Elements/DataRowSpacer_nr.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QRegularExpression>

#include <memory>

class ItemCompGridText : public ItemComponent
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
};

// Text stand-in: a paragraph and a CSS rule of its own.
class DataCompGridText : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompGridText; }
    void writeComponent(CompHtmlWriterContext *context) override
    {
        context->html = QStringLiteral("<p>text</p>\n");
        context->css = QStringLiteral(".sl-compgridtext{color:red;}\n");
    }
};
MOBJECT_REGISTER(DataCompGridText)

inline DataComponent *ItemCompGridText::newData() const
{
    return new DataCompGridText;
}

// The row writer knows the horizontal spacer by its class name.
class DataCompSpacer : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
};
MOBJECT_REGISTER(DataCompSpacer)

namespace GridTestPage {

// Every screen published with a layout of its own; no automatic stacking on mobile.
inline void setFourScreens(Project *project, bool autoCascading = false)
{
    project->screenProperties()->setLinks(false, false, false);
    project->screenProperties()->setAutoCascadingOnMobile(autoCascading);
}

inline void setWeights(DataBloc *bloc, int xs, int sm, int md, int lg)
{
    BlocBootstrapProperties *properties = bloc->blocBootstrapProperties();
    properties->setWeight(xs, 0);
    properties->setWeight(sm, 1);
    properties->setWeight(md, 2);
    properties->setWeight(lg, 3);
}

template<typename T>
T *addBloc(DataRow *row, int xs, int sm, int md, int lg)
{
    auto *bloc = new T;
    row->elementList().append(bloc);
    bloc->setParentGeneric(row);
    setWeights(bloc, xs, sm, md, lg);
    return bloc;
}

// Container "c1" (hostile custom class) with three rows:
// "r1": two texts 12 xs / 6 sm, md, lg, spacing 30, a hostile custom class;
// "r2": stacked up to xs, texts 4 / 4, a spacer 2, a text 2 on sm and up, spacing 15;
// a spacer row of height 20 whose id comes from a hostile page file.
// Container "c2": one row holding a sub-container bloc "s1" of 12 with one text inside.
inline void build(DataPageLayout *layout)
{
    auto *first = new DataContainer;
    layout->containerList().append(first);
    first->setParentGeneric(layout);
    first->containerData()->setElementId(QStringLiteral("c1"));
    first->containerData()->cssCustom()->setClasses(QStringLiteral("x\" onclick=\"a()"));
    first->containerData()->rowSpacing()->reset(20, true);

    DataRow *r1 = first->addRow();
    r1->rowData()->setElementId(QStringLiteral("r1"));
    r1->rowData()->cssCustom()->setClasses(QStringLiteral("x\" onclick=\"a()"));
    r1->rowData()->horizontalSpacing()->reset(30, true);
    addBloc<DataCompGridText>(r1, 12, 6, 6, 6);
    addBloc<DataCompGridText>(r1, 12, 6, 6, 6);

    DataRow *r2 = first->addRow();
    r2->rowData()->setElementId(QStringLiteral("r2"));
    r2->rowData()->bootstrapProperties().setCascading(0);
    r2->rowData()->horizontalSpacing()->reset(15, true);
    addBloc<DataCompGridText>(r2, 12, 4, 4, 4);
    addBloc<DataCompGridText>(r2, 12, 4, 4, 4);
    addBloc<DataCompSpacer>(r2, 12, 2, 2, 2);
    addBloc<DataCompGridText>(r2, 12, 2, 2, 2);

    auto *spacer = new DataRowSpacer;
    first->rowList().append(spacer);
    spacer->setParentGeneric(first);
    spacer->spacerData()->setElementId(QStringLiteral("r3\"><b>"));
    spacer->spacerData()->spacerHeight()->reset(20, true);

    auto *second = new DataContainer;
    layout->containerList().append(second);
    second->setParentGeneric(layout);
    second->containerData()->setElementId(QStringLiteral("c2"));
    DataRow *r4 = second->addRow();
    r4->rowData()->setElementId(QStringLiteral("r4"));
    auto *bloc = addBloc<DataBlocContainer>(r4, 12, 12, 12, 12);
    bloc->container()->containerData()->setElementId(QStringLiteral("s1"));
    DataRow *inner = bloc->addRow();
    inner->rowData()->setElementId(QStringLiteral("r5"));
    addBloc<DataCompGridText>(inner, 12, 12, 12, 12);
}

// The fixture read back from its page-file form, component ids renumbered "t1", "t2"...
inline std::unique_ptr<DataPageLayout> load()
{
    DataPageLayout built;
    build(&built);
    QString xml = built.toString();
    int next = 0;
    for (const char *key : {"sl_id", "unid_comp"}) {
        const QRegularExpression generated(QStringLiteral("<%1>([0-9a-z-]{6,})</%1>").arg(QLatin1String(key)));
        QRegularExpressionMatch match;
        while ((match = generated.match(xml)).hasMatch())
            xml.replace(match.capturedStart(1), match.capturedLength(1), QStringLiteral("t%1").arg(++next));
    }
    auto layout = std::make_unique<DataPageLayout>();
    layout->fromString(xml);
    layout->updateChildrenParent(true);
    return layout;
}

struct Output
{
    QString html;
    QString css;
};

inline Output write(DataPageLayout *layout, Project *project)
{
    SynchronizationContext context(project);
    PageSynchroContext page;
    page.lang = QStringLiteral("en");
    context.setPageSynchroContext(&page);
    Output out;
    {
        IndentedTextWriter writer(&out.html);
        const QList<DataContainer *> containers = layout->containers();
        for (DataContainer *container : containers)
            container->writeHtml(&context, &writer);
    }
    for (const CssBlock &block : page.cssBlocks())
        out.css += block.text;
    return out;
}

} // namespace GridTestPage
