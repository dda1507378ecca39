/*
 * Works out which menus stand on the bar and in what order, returning a list of actions that stay
 * their owners'.
 */
#include "app/MenuMerge.h"

#include <algorithm>

std::vector<QAction*> MergeMenus(
    const std::vector<TMenuGroup>& frameMenus, const std::vector<TMenuGroup>& childMenus)
{
    const auto childHasGroup = [&childMenus](int group) {
        return std::any_of(childMenus.begin(), childMenus.end(),
            [group](const TMenuGroup& child) { return child.GroupIndex == group; });
    };
    std::vector<TMenuGroup> merged;
    for (const TMenuGroup& menu : frameMenus) {
        if (!childHasGroup(menu.GroupIndex)) {
            merged.push_back(menu);
        }
    }
    merged.insert(merged.end(), childMenus.begin(), childMenus.end());
    // Frame menus File 0 and Window 9 with child menus Edit 1 and Window 9 give File, Edit and the
    // child's Window. Stability keeps equal indexes in order.
    std::stable_sort(merged.begin(), merged.end(),
        [](const TMenuGroup& a, const TMenuGroup& b) { return a.GroupIndex < b.GroupIndex; });
    std::vector<QAction*> bar;
    for (const TMenuGroup& menu : merged) {
        bar.push_back(menu.Menu);
    }
    return bar;
}
