/*
 * Holds each layout key's custom colour in the order AddKey received the keys, plus a list of item
 * indexes that PaintSelection colours. Clear empties both lists, and SelectItems and SelectKeys
 * each replace the selection rather than add to it.
 */
#include "app/key_colours.h"

#include <algorithm>

namespace qx {

void KeyColours::Clear() {
    items_.clear();
    selected_.clear();
}

void KeyColours::AddKey(uint32_t keyValue) { items_.push_back({keyValue, 0}); }

void KeyColours::ClearColours() {
    for (KeyItemColour& item : items_) item.color = 0;
}

void KeyColours::SetColours(const std::vector<KeyItemColour>& stored) {
    for (KeyItemColour& item : items_) {
        item.color = 0;
        // The last stored row of a key wins, as it would when read back one by one.
        for (const KeyItemColour& row : stored)
            if (row.keyValue == item.keyValue) item.color = row.color;
    }
}

// An index listed twice is kept once, and indexes past the loaded layout are dropped, so
// PaintSelection can index items_ without a check.
void KeyColours::SelectItems(const std::vector<int>& items) {
    selected_.clear();
    for (int index : items)
        if (index >= 0 && index < static_cast<int>(items_.size()) &&
            std::find(selected_.begin(), selected_.end(), index) == selected_.end())
            selected_.push_back(index);
}

void KeyColours::SelectKeys(const std::vector<uint32_t>& keyValues) {
    selected_.clear();
    // Every item carrying a listed value joins, so two items sharing one value are both selected.
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (std::find(keyValues.begin(), keyValues.end(), items_[static_cast<size_t>(i)].keyValue) != keyValues.end())
            selected_.push_back(i);
}

void KeyColours::PaintSelection(uint32_t colour) {
    for (int index : selected_) items_[static_cast<size_t>(index)].color = colour;
}

}  // namespace qx
