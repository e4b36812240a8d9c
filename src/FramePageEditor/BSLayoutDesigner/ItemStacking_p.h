#pragma once

class ItemGeneric;

// The vertical stack shared by the page layout and container items.
namespace ItemStacking {

// Places the children shown on the current screen one under the other and takes their total
// height (at least twice the default height); asks the parents to follow when it changed.
bool stackVertically(ItemGeneric *item);
// Gives every shown child the item's width, lets it lay out, then stacks.
void layoutVertically(ItemGeneric *item);

} // namespace ItemStacking
