#pragma once

// What the tests of a component's inspector share: a page editor beside the inspector, with
// the component on the page, in English, selected.

#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QWidget>

// A page editor beside an inspector, with the component on the page selected.
template<class Inspector, class Item, class Data>
struct ComponentOnPage
{
    QWidget window;
    PageLayoutEditor *editor = new PageLayoutEditor(&window);
    Inspector *inspector = new Inspector(&window);
    Item *item = new Item;
    Data *data = new Data;
    QSignalSpy modified{inspector, &InspectorComponent::modified};

    ComponentOnPage()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(editor);
        layout->addWidget(inspector);
        data->initDefaultContent();
        item->setDataComponent(data);
        editor->scene()->setBScreen(BScreenDefinition::Lg);
        editor->scene()->setSceneLang(QStringLiteral("en"), false);
        editor->scene()->addItem(item);
        item->setWidth(600);
        inspector->setLayoutEditor(editor);
        inspector->setItem(item);
    }
};

