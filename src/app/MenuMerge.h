#pragma once

#include <vector>

class QAction;

// A menu of a menu bar with its group index.
struct TMenuGroup {
    QAction* Menu;
    int GroupIndex;
};

// The menu bar of a frame with a child's menus merged in: a child's menu
// replaces the frame's menus of its group; the others go in by group index,
// keeping their order within a group.
std::vector<QAction*> MergeMenus(
    const std::vector<TMenuGroup>& frameMenus, const std::vector<TMenuGroup>& childMenus);
